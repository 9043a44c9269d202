#include "app/render/ShadowMap.h"

#include <cmath>

namespace grim {

ShadowMap::ShadowMap(int size, float radius) : size_(size), radius_(radius) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampled through a comparison: the hardware filters the lit/shadowed answers of neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

void ShadowMap::aim(Vec3 sunDirection, Vec3 eye, Vec3 forward) {
    Vec3 dir = sunDirection.normalized();
    if (dir.lengthSquared() == 0) dir = {0, -1, 0};
    // The region's centre lies ahead of the eye, where most of what is seen is.
    Vec3 centre = eye + Vec3{forward.x, 0, forward.z}.normalized() * (radius_ * 0.5f);
    Quat rotation = Quat::lookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::up());
    // Snap the centre to whole texels across the light's view.
    const float texel = 2 * radius_ / size_;
    Vec3 local = rotation.inverse() * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rotation * local;
    // From far enough up the sunlight to catch casters outside the region (a tall wall behind the eye).
    const float back = radius_ + 60;
    Matrix4 view = Matrix4::view(centre - dir * back, rotation);
    Matrix4 projection = Matrix4::orthographic(-radius_, radius_, -radius_, radius_, 0.1f, back + radius_ + 20);
    lightViewProjection_ = projection * view;
}

void ShadowMap::beginPass() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
}

void ShadowMap::endPass(int viewportWidth, int viewportHeight) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(0, 0, viewportWidth, viewportHeight);
}

} // namespace grim
