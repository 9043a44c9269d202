#pragma once
// Draws a frame's camera-facing sprites (effect particles): covering ones back to front with alpha
// blending, then glowing ones added on top, each run of one texture in one draw call. Depth is tested
// against the world but not written, so sprites never hide each other's edges.
#include <memory>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/ShaderProgram.h"
#include "app/render/TextureLibrary.h"
#include "platform/render/RenderList.h"

namespace grim {

class BillboardBatch {
public:
    BillboardBatch(TextureLibrary& textures, std::string& error);
    ~BillboardBatch();
    BillboardBatch(const BillboardBatch&) = delete;
    BillboardBatch& operator=(const BillboardBatch&) = delete;

    void draw(const std::vector<RenderBillboard>& billboards, const RenderCamera& camera, const Matrix4& viewProjection,
              const RenderEnvironment& environment);
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Color color;
    };
    void flush(const std::string& texture);

    TextureLibrary& textures_;
    std::unique_ptr<ShaderProgram> shader_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

} // namespace grim
