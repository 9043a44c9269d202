/*
 * Turns a frame's sprites into textured quads and streams them through one vertex buffer. draw
 * sorts pointers to the sprites, appends six vertices for each to vertices_, and calls flush
 * whenever the blend mode or texture changes and once more at the end. flush relies on draw having
 * bound vao_ and vbo_; it uploads what has gathered, draws it and empties the list for the next
 * run. A current GL context is needed from construction to destruction.
 */
#include "app/render/BillboardBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/render/WorldShaders.h"

namespace grim {

BillboardBatch::BillboardBatch(TextureLibrary& textures, std::string& error) : textures_(textures) {
    shader_ = std::make_unique<ShaderProgram>("billboard", shaders::billboardVertex, shaders::billboardFragment, error);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound at that moment in vao_, so vbo_ has to be bound
    // first. Later uploads refill the same buffer and need no new pointers.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

BillboardBatch::~BillboardBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void BillboardBatch::flush(const std::string& texture) {
    if (vertices_.empty()) return;
    GLuint t = textures_.get(texture.empty() ? "spot" : texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t ? t : textures_.white());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    ++drawCalls_;
}

void BillboardBatch::draw(const std::vector<RenderBillboard>& billboards, const RenderCamera& camera,
                          const Matrix4& viewProjection, const RenderEnvironment& environment) {
    // Reset before the early return, so a frame without sprites reports 0 calls.
    drawCalls_ = 0;
    if (billboards.empty() || !shader_->valid()) return;
    std::vector<const RenderBillboard*> order;
    order.reserve(billboards.size());
    for (const RenderBillboard& b : billboards) order.push_back(&b);
    // Covering sprites first and farthest first; glowing ones after, grouped by texture.
    auto distance = [&](const RenderBillboard* b) { return (b->position - camera.position).lengthSquared(); };
    // Adding gives the same sum in either order, so glowing sprites may be sorted by texture: b,
    // a, b becomes a, b, b and takes two draws, not three. Covering ones must keep their depth
    // order even if that splits a texture into several runs.
    std::stable_sort(order.begin(), order.end(), [&](const RenderBillboard* a, const RenderBillboard* b) {
        if (a->additive != b->additive) return !a->additive;
        if (a->additive) return a->texture < b->texture;
        return distance(a) > distance(b);
    });

    const Vec3 right = camera.rotation * Vec3::right(), up = camera.rotation * Vec3::up();
    shader_->use();
    shader_->set("uViewProjection", viewProjection);
    shader_->set("uTexture", 0);
    shader_->set("uEye", camera.position);
    shader_->set("uFogColor", Vec3{environment.fogColor.r, environment.fogColor.g, environment.fogColor.b});
    shader_->set("uFog", environment.fog ? Vec2{environment.fogStart, environment.fogEnd} : Vec2{0, 0});
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, and glBufferData in flush writes
    // to whichever buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    const RenderBillboard* runStart = nullptr;
    for (const RenderBillboard* b : order) {
        if (runStart && (runStart->additive != b->additive || runStart->texture != b->texture)) {
            flush(runStart->texture);
            runStart = nullptr;
        }
        if (!runStart) {
            runStart = b;
            shader_->set("uAdditive", b->additive ? 1 : 0);
            if (b->additive) glBlendFunc(GL_ONE, GL_ONE);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        const float radians = b->rotation * 3.14159265f / 180;
        const float c = std::cos(radians) * b->size * 0.5f, s = std::sin(radians) * b->size * 0.5f;
        // The quad's half axes, turned in the camera's plane. With size 2 and rotation 90, c is 0
        // and s is 1, so du is up and dv is minus right.
        const Vec3 du = right * c + up * s, dv = up * c - right * s;
        const Vertex corners[4] = {{b->position - du - dv, {0, 1}, b->color}, {b->position + du - dv, {1, 1}, b->color},
                                   {b->position + du + dv, {1, 0}, b->color}, {b->position - du + dv, {0, 0}, b->color}};
        for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
    }
    if (runStart) flush(runStart->texture);

    // The depth mask also governs glClear, so leaving it off would keep the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

} // namespace grim
