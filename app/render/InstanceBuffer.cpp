/*
 * Keeps one pass's mesh copies in a single buffer and feeds them to the shaders one step per copy.
 * An upload replaces the whole content, so a pass must issue its draws before the next upload.
 * Attaching then aims the attributes at one batch's slice of it.
 */
#include "app/render/InstanceBuffer.h"

#include <algorithm>
#include <cstddef>

namespace grim {

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &buffer_);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::upload(const std::vector<MeshInstance>& instances) {
    const std::size_t bytes = instances.size() * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store when it grows, else the old one orphaned: the driver need not wait for draws still
    // reading last pass's copies.
    if (bytes > capacity_) capacity_ = std::max<std::size_t>(bytes * 2, 64 * sizeof(MeshInstance));
    // Runs on every upload with the full capacity, not just the bytes in use: 10 copies make a
    // store for 64, a later 65 one for 130.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void InstanceBuffer::attachFrom(int first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // The batch's start is part of each byte offset, so the attributes must be attached again for
    // a batch that starts elsewhere.
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
    auto attach = [&](GLuint index, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offset));
        glVertexAttribDivisor(index, 1);
    };
    for (GLuint column = 0; column < 4; ++column)
        attach(kFirstAttribute + column, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    attach(kFirstAttribute + 4, offsetof(MeshInstance, color));
    attach(kFirstAttribute + 5, offsetof(MeshInstance, sizeAndRepeats));
    attach(kFirstAttribute + 6, offsetof(MeshInstance, mapping));
    attach(kFirstAttribute + 7, offsetof(MeshInstance, lights));
    attach(kFirstAttribute + 8, offsetof(MeshInstance, lights) + 4 * sizeof(float));
}

} // namespace grim
