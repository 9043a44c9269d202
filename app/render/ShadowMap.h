#pragma once
// The sun's shadow map: the depth of everything that casts shadows, seen along the sunlight over a square
// region around where the eye looks. The region moves in whole texels, so shadow edges do not crawl as the
// player turns and walks.
#include "app/render/Gl.h"
#include "platform/render/Matrix4.h"

namespace grim {

class ShadowMap {
public:
    explicit ShadowMap(int size = 2048, float radius = 28);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Aims the map for a sun shining along `sunDirection` and an eye at `eye` looking along `forward`.
    void aim(Vec3 sunDirection, Vec3 eye, Vec3 forward);
    const Matrix4& lightViewProjection() const { return lightViewProjection_; }

    // Renders into the map between these two (the caller draws the casters with its depth shader); the
    // target drawn into before (the screen or the world's smaller picture) is drawn into again after.
    void beginPass();
    void endPass(int viewportWidth, int viewportHeight);

    GLuint texture() const { return depth_; }
    float texelSize() const { return 1.f / size_; }
    int size() const { return size_; }

private:
    int size_;
    float radius_;
    GLuint framebuffer_ = 0, depth_ = 0;
    GLint previousFramebuffer_ = 0;
    Matrix4 lightViewProjection_;
};

} // namespace grim
