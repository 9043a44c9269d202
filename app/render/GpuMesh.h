#pragma once
// A triangle mesh uploaded to the graphics card: position (attribute 0), normal (1), texture coordinate (2).
#include "app/render/Gl.h"
#include "app/render/MeshBuilder.h"

namespace grim {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    GLsizei indexCount() const { return count_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

} // namespace grim
