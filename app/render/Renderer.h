#pragma once
// Draws a frame's render list into the window: the sun's shadow map, then each camera in order (the solid
// meshes of its layers that it can see, in copies grouped by shape and texture, nearest first; the sky
// where they left the picture empty; decals; see-through meshes back to front; effect sprites), leaving the
// picture for the interface to go on top. The quality level sets the shadow map's size, how many point
// lights reach each surface and the share of the screen's pixels the world is drawn at (then stretched
// over the screen).
#include <memory>
#include <string>

#include "app/render/BillboardBatch.h"
#include "app/render/InstanceBuffer.h"
#include "app/render/PrimitiveMeshes.h"
#include "app/render/RenderQuality.h"
#include "app/render/SceneTarget.h"
#include "app/render/ShaderProgram.h"
#include "app/render/ShadowMap.h"
#include "app/render/TextureLibrary.h"
#include "platform/Log.h"
#include "app/render/ShadowSchedule.h"
#include "platform/render/MeshBatches.h"
#include "platform/render/RenderList.h"

namespace grim {

class Renderer {
public:
    // Builds the shaders; nullptr with the reason in `error` when the graphics driver refuses one.
    static std::unique_ptr<Renderer> create(TextureLibrary& textures, Logger& log, std::string& error);

    // Takes effect from the next frame (a new shadow map size is made then).
    void setQuality(const RenderQuality& quality) { quality_ = quality; }
    const RenderQuality& quality() const { return quality_; }

    void render(const RenderList& list, int width, int height);

    struct Stats {
        int drawCalls = 0;
        int meshesDrawn = 0;
        int meshesCulled = 0; // out of a camera's view
        int pointLights = 0;
        int worldWidth = 0, worldHeight = 0; // the size the world was drawn at
        bool shadowMapDrawn = false;         // this frame drew the sun's shadow map (ShadowSchedule)
    };
    const Stats& stats() const { return stats_; }

private:
    Renderer(TextureLibrary& textures, Logger& log) : textures_(textures), log_(log) {}

    // The point lights that reach nearest the eye, as many as the shader holds; each surface then takes
    // the quality's number of those that reach it.
    void choosePointLights(const RenderList& list, Vec3 eye);
    void renderWorld(const RenderList& list, int width, int height);
    void drawShadows(const RenderList& list, const RenderLight& sun, const RenderCamera& eye);
    void drawSky(const RenderList& list, const Matrix4& viewProjection, const RenderLight* sun);
    void useLitShader(const RenderList& list, const RenderCamera& camera, const Matrix4& viewProjection,
                      const RenderLight* sun, bool shadows);
    void drawCamera(const RenderList& list, const RenderCamera& camera, const Matrix4& viewProjection,
                    const RenderLight* sun, bool shadows);
    // Each batch of batches_ as one draw of its copies; `textured` binds each batch's texture.
    void drawBatches(const std::vector<MeshBatch>& batches, bool textured);
    void drawBatch(const MeshBatch& batch, bool textured);

    TextureLibrary& textures_;
    Logger& log_;
    std::unique_ptr<ShaderProgram> lit_, depth_, sky_;
    std::unique_ptr<ShadowMap> shadowMap_;
    ShadowSchedule shadowSchedule_;
    SceneTarget scaledTarget_;
    RenderQuality quality_ = renderQuality(kDefaultRenderQuality);
    std::unique_ptr<BillboardBatch> billboards_;
    PrimitiveMeshes meshes_;
    MeshBatcher batcher_;
    BatchedMeshes batches_;
    std::unique_ptr<InstanceBuffer> instances_;
    GLuint emptyVao_ = 0; // the sky's triangle has no vertex data, but core profiles want an array bound
    std::vector<const RenderLight*> points_;
    Stats stats_;
};

} // namespace grim
