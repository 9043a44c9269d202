#pragma once
// A triangle mesh uploaded to the graphics card: position (attribute 0), normal (1), texture coordinate (2).
// It is drawn in copies, their data read from an InstanceBuffer.
#include "app/render/Gl.h"
#include "app/render/InstanceBuffer.h"
#include "app/render/MeshBuilder.h"

namespace grim {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // `count` copies, those of `instances` from `first` on.
    void drawCopies(const InstanceBuffer& instances, int first, int count) const;
    GLsizei indexCount() const { return count_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

} // namespace grim
