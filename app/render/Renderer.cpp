/*
 * Draws a frame from a render list: the sun's shadow map when it is due, then each camera in list
 * order with solid meshes, sky, decals, see-through meshes and billboards. The world goes straight
 * to the screen, or through a smaller target that is scaled up afterwards. The batches, the
 * instance buffer and the chosen point lights are shared by the passes and overwritten as the
 * frame goes on, so each pass builds, uploads and draws before the next begins. Depth writing,
 * blending, culling and winding are put back after each step that changes them, because later
 * steps count on them.
 */
#include "app/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/render/WorldShaders.h"

namespace grim {
namespace {

// Drops alpha; a light's intensity comes in as the scale, so the parts may exceed 1.
Vec3 rgb(Color c, float scale = 1) { return {c.r * scale, c.g * scale, c.b * scale}; }

} // namespace

std::unique_ptr<Renderer> Renderer::create(TextureLibrary& textures, Logger& log, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(textures, log));
    r->lit_ = std::make_unique<ShaderProgram>("lit", shaders::litVertex, shaders::litFragment, error);
    if (!r->lit_->valid()) return nullptr;
    r->depth_ = std::make_unique<ShaderProgram>("shadow", shaders::shadowVertex, shaders::shadowFragment, error);
    if (!r->depth_->valid()) return nullptr;
    r->sky_ = std::make_unique<ShaderProgram>("sky", shaders::skyVertex, shaders::skyFragment, error);
    if (!r->sky_->valid()) return nullptr;
    r->billboards_ = std::make_unique<BillboardBatch>(textures, error);
    // The text is the only sign of failure looked at here, so error should come in empty.
    if (!error.empty()) return nullptr;
    glGenVertexArrays(1, &r->emptyVao_);
    r->instances_ = std::make_unique<InstanceBuffer>();
    return r;
}

// Fills points_ with pointers into list.lights, which hold only as long as the list does. It runs
// once a frame from the main camera's position, and every camera then shares the choice.
void Renderer::choosePointLights(const RenderList& list, Vec3 eye) {
    points_.clear();
    for (const RenderLight& l : list.lights)
        if (l.type == LightType::point && l.range > 0 && l.intensity > 0) points_.push_back(&l);
    // Nearest reach first: a big fire far away can matter more than a small flare beside it.
    auto reach = [&](const RenderLight* l) { return distance(l->position, eye) - l->range; };
    // A fire 30 away with range 25 reaches to within 5 of the eye and goes before a flare 8 away
    // with range 2, which leaves 6. Equal reaches keep the list's order, so the cut below does not
    // depend on how the sort treats ties.
    std::stable_sort(points_.begin(), points_.end(), [&](auto* a, auto* b) { return reach(a) < reach(b); });
    if (points_.size() > static_cast<std::size_t>(shaders::kMaxPointLights)) points_.resize(shaders::kMaxPointLights);
}

void Renderer::render(const RenderList& list, int width, int height) {
    stats_ = {};
    if (!shadowMap_ || shadowMap_->size() != quality_.shadowMapSize) {
        shadowMap_ = std::make_unique<ShadowMap>(quality_.shadowMapSize);
        // The new map has nothing drawn in it yet, so the schedule must not go on counting on the
        // old one.
        shadowSchedule_.forget();
    }
    const ScaledSize world = scaledSize(width, height, quality_.renderScale);
    stats_.worldWidth = world.width, stats_.worldHeight = world.height;
    // At scale 1 the detour through the scaled target is skipped; at 0.75 a 1920 x 1080 screen is
    // drawn at 1440 x 810.
    if (world.width == width && world.height == height) {
        renderWorld(list, width, height);
        return;
    }
    scaledTarget_.bind(world.width, world.height);
    renderWorld(list, world.width, world.height);
    scaledTarget_.presentTo(width, height);
}

void Renderer::renderWorld(const RenderList& list, int width, int height) {
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    // Equal depth must pass, since the sky is drawn against the cleared far depth.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The game's views look along +z with x right: outward faces wound counter-clockwise in the world
    // turn clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // The sky's colour wherever no camera paints (a level without cameras, one that only clears depth).
    const RenderEnvironment& env = list.environment;
    glClearColor(env.skyColor.r, env.skyColor.g, env.skyColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const RenderCamera* eye = list.mainCamera();
    // Comes after the clear, so a list without a main camera still gives a plain picture, and
    // before the aspect ratio is divided by height.
    if (!eye || width <= 0 || height <= 0) return;

    const RenderLight* sun = nullptr;
    // The first directional light in the list is the sun; further ones light nothing here.
    for (const RenderLight& l : list.lights)
        if (l.type == LightType::directional) {
            sun = &l;
            break;
        }
    const bool shadows = sun && sun->shadows;
    // When the schedule skips a redraw, the earlier map stays in use together with the matrix it
    // was aimed with, because only drawShadows aims it.
    if (!shadows) shadowSchedule_.forget();
    else if (shadowSchedule_.drawNow(eye->position, eye->rotation * Vec3::forward(), sun->direction))
        drawShadows(list, *sun, *eye);
    choosePointLights(list, eye->position);
    stats_.pointLights = static_cast<int>(points_.size());

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (const RenderCamera& camera : list.cameras) {
        const Matrix4 viewProjection = camera.projection(aspect) * camera.view();
        // Only depth is cleared between cameras, so a later camera paints over the picture of the
        // earlier ones. A later camera that clears to sky covers whatever its own meshes leave
        // open.
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCamera(list, camera, viewProjection, sun, shadows);
        billboards_->draw(list.billboards, camera, viewProjection, env);
        stats_.drawCalls += billboards_->drawCalls();
    }
    glBindVertexArray(0);
}

void Renderer::drawShadows(const RenderList& list, const RenderLight& sun, const RenderCamera& eye) {
    stats_.shadowMapDrawn = true;
    // Aiming comes first: the casters are chosen with the matrix it sets, and the shader draws
    // with the same one.
    shadowMap_->aim(sun.direction, eye.position, eye.rotation * Vec3::forward());
    GLint viewport[4];
    // The pass needs its own viewport; entries 2 and 3, the width and height, are handed to
    // endPass.
    glGetIntegerv(GL_VIEWPORT, viewport);
    batcher_.buildCasters(list, shadowMap_->lightViewProjection(), batches_);
    instances_->upload(batches_.instances);
    shadowMap_->beginPass();
    depth_->use();
    depth_->set("uLightViewProjection", shadowMap_->lightViewProjection());
    // Closed shapes cast with the faces turned from the sun only: half the pixels, and the lit faces
    // never shadow themselves. Planes are open and cast with both faces, from either side.
    glCullFace(GL_FRONT);
    for (const MeshBatch& b : batches_.solid) {
        if (b.shape == MeshShape::plane) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        drawBatch(b, false);
    }
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    shadowMap_->endPass(viewport[2], viewport[3]);
}

void Renderer::drawSky(const RenderList& list, const Matrix4& viewProjection, const RenderLight* sun) {
    const RenderEnvironment& env = list.environment;
    sky_->use();
    sky_->set("uInverseViewProjection", viewProjection.inverse());
    sky_->set("uSkyColor", rgb(env.skyColor));
    sky_->set("uGroundColor", rgb(env.groundSkyColor));
    // With fog on, the horizon takes the fog's colour, so distant fogged meshes fade into the sky
    // behind them.
    sky_->set("uHorizonColor", rgb(env.fog ? env.fogColor : env.skyColor));
    sky_->set("uSunDirection", sun ? sun->direction : Vec3{0, -1, 0});
    // Without a sun the colour is black, which leaves the placeholder direction above without
    // effect.
    sky_->set("uSunColor", sun ? rgb(sun->color, sun->intensity) : Vec3{});
    // Only where the depth is still the cleared far plane's: the world's pixels are not shaded twice.
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    // No vertex data is bound: the three corners come from the vertex shader, yet a vertex array
    // must still be bound to draw.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void Renderer::useLitShader(const RenderList& list, const RenderCamera& camera, const Matrix4& viewProjection,
                            const RenderLight* sun, bool shadows) {
    const RenderEnvironment& env = list.environment;
    lit_->use();
    lit_->set("uViewProjection", viewProjection);
    lit_->set("uLightViewProjection", shadowMap_->lightViewProjection());
    lit_->set("uEye", camera.position);
    lit_->set("uTexture", 0);
    lit_->set("uShadowMap", 1);
    lit_->set("uShadows", shadows ? 1 : 0);
    lit_->set("uShadowTexel", shadowMap_->texelSize());
    lit_->set("uSunDirection", sun ? sun->direction : Vec3{0, -1, 0});
    lit_->set("uSunColor", sun ? rgb(sun->color, sun->intensity) : Vec3{});
    lit_->set("uAmbientSky", rgb(env.ambientColor));
    // Light bouncing off the ground is dimmer and takes some of its colour.
    lit_->set("uAmbientGround", Vec3{env.ambientColor.r * 0.55f, env.ambientColor.g * 0.5f, env.ambientColor.b * 0.45f});
    lit_->set("uFogColor", rgb(env.fogColor));
    lit_->set("uFog", env.fog ? Vec2{env.fogStart, env.fogEnd} : Vec2{0, 0});

    std::array<Vec3, shaders::kMaxPointLights> positions{}, colors{};
    std::array<float, shaders::kMaxPointLights> ranges{};
    // Stays within the arrays because choosePointLights cuts points_ to kMaxPointLights. The order
    // is that of the list given to buildView, so points_ must not change between the two.
    for (std::size_t i = 0; i < points_.size(); ++i) {
        positions[i] = points_[i]->position;
        colors[i] = rgb(points_[i]->color, points_[i]->intensity);
        ranges[i] = points_[i]->range;
    }
    const int count = static_cast<int>(points_.size());
    lit_->setArray("uPointPosition[0]", positions.data(), count);
    lit_->setArray("uPointColor[0]", colors.data(), count);
    lit_->setArray("uPointRange[0]", ranges.data(), count);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    // drawBatch binds mesh textures to whichever unit is active; left on unit 1, they would
    // replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::drawCamera(const RenderList& list, const RenderCamera& camera, const Matrix4& viewProjection,
                          const RenderLight* sun, bool shadows) {
    // Overwrites the batches of the shadow pass or of the camera before, whose draws have been
    // issued by now.
    batcher_.buildView(list, camera, viewProjection, points_, quality_.pointLights, batches_);
    stats_.meshesCulled += batches_.culled;
    instances_->upload(batches_.instances);
    useLitShader(list, camera, viewProjection, sun, shadows);
    drawBatches(batches_.solid, true);
    // The sky comes after the solid meshes, so it fills only what they leave open, and before the
    // blended ones, which write no depth and would be painted over by it.
    if (camera.clear == CameraClear::sky) {
        drawSky(list, viewProjection, sun);
        lit_->use();
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by solid ones in front but do not hide each other, so the
    // order of their batches decides how they mix.
    glDepthMask(GL_FALSE);
    if (!batches_.decals.empty()) {
        // Pulled towards the eye in depth, so the surface under a decal never shows through it.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -2.f);
        drawBatches(batches_.decals, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    drawBatches(batches_.seeThrough, true);
    // Clearing depth obeys this mask too: left off, the next camera's clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::drawBatches(const std::vector<MeshBatch>& batches, bool textured) {
    for (const MeshBatch& b : batches) drawBatch(b, textured);
}

void Renderer::drawBatch(const MeshBatch& b, bool textured) {
    if (textured) {
        GLuint texture = textures_.get(b.texture);
        // A texture that yields 0 is replaced by plain white.
        glBindTexture(GL_TEXTURE_2D, texture ? texture : textures_.white());
    }
    // A mirroring matrix turns the triangles inside out.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    meshes_.get(b.shape, b.meshKey).drawCopies(*instances_, b.first, b.count);
    glFrontFace(GL_CW);
    ++stats_.drawCalls;
    // The shadow pass draws untextured, so its copies count as draw calls but not as meshes drawn.
    if (textured) stats_.meshesDrawn += b.count;
}

} // namespace grim
