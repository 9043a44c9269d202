#include "app/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/render/WorldShaders.h"

namespace grim {
namespace {

Vec3 rgb(Color c, float scale = 1) { return {c.r * scale, c.g * scale, c.b * scale}; }

// The inverse transpose of the upper 3 x 3, column-major: turns normals the way the matrix turns surfaces.
std::array<float, 9> normalMatrix(const Matrix4& m) {
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const float s = std::fabs(det) > 1e-12f ? 1 / det : 0;
    // The cofactor matrix over the determinant is the inverse transpose.
    const float cof[3][3] = {{e * i - f * h, -(d * i - f * g), d * h - e * g},
                             {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                             {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    std::array<float, 9> out{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row][col] * s;
    return out;
}

// Round shapes carry texture coordinates 0..1 around and along; this many metres each.
Vec2 roundUvScale(const RenderMesh& m) {
    const float width = std::max(std::fabs(m.size.x), std::fabs(m.size.z));
    return {width * 3.14159265f, std::fabs(m.size.y)};
}

bool boxMapped(MeshShape shape) { return shape == MeshShape::cube || shape == MeshShape::plane; }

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
    if (!error.empty()) return nullptr;
    glGenVertexArrays(1, &r->emptyVao_);
    return r;
}

void Renderer::choosePointLights(const RenderList& list, Vec3 eye) {
    points_.clear();
    for (const RenderLight& l : list.lights)
        if (l.type == LightType::point && l.range > 0 && l.intensity > 0) points_.push_back(&l);
    // Nearest reach first: a big fire far away can matter more than a small flare beside it.
    auto reach = [&](const RenderLight* l) { return distance(l->position, eye) - l->range; };
    std::stable_sort(points_.begin(), points_.end(), [&](auto* a, auto* b) { return reach(a) < reach(b); });
    const std::size_t limit = static_cast<std::size_t>(std::clamp(quality_.pointLights, 0, shaders::kMaxPointLights));
    if (points_.size() > limit) points_.resize(limit);
}

void Renderer::render(const RenderList& list, int width, int height) {
    stats_ = {};
    if (!shadowMap_ || shadowMap_->size() != quality_.shadowMapSize)
        shadowMap_ = std::make_unique<ShadowMap>(quality_.shadowMapSize);
    const ScaledSize world = scaledSize(width, height, quality_.renderScale);
    stats_.worldWidth = world.width, stats_.worldHeight = world.height;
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
    if (!eye || width <= 0 || height <= 0) return;

    const RenderLight* sun = nullptr;
    for (const RenderLight& l : list.lights)
        if (l.type == LightType::directional) {
            sun = &l;
            break;
        }
    const bool shadows = sun && sun->shadows;
    if (shadows) drawShadows(list, *sun, *eye);
    choosePointLights(list, eye->position);
    stats_.pointLights = static_cast<int>(points_.size());

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (const RenderCamera& camera : list.cameras) {
        const Matrix4 viewProjection = camera.projection(aspect) * camera.view();
        glClear(GL_DEPTH_BUFFER_BIT);
        if (camera.clear == CameraClear::sky) drawSky(list, viewProjection, sun);
        drawMeshes(list, camera, viewProjection, sun, shadows);
        billboards_->draw(list.billboards, camera, viewProjection, env);
        stats_.drawCalls += billboards_->drawCalls();
    }
    glBindVertexArray(0);
}

void Renderer::drawShadows(const RenderList& list, const RenderLight& sun, const RenderCamera& eye) {
    shadowMap_->aim(sun.direction, eye.position, eye.rotation * Vec3::forward());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    shadowMap_->beginPass();
    depth_->use();
    depth_->set("uLightViewProjection", shadowMap_->lightViewProjection());
    // Both faces cast: thin slabs and open shapes shadow from either side.
    glDisable(GL_CULL_FACE);
    for (const RenderMesh& m : list.meshes) {
        if (!m.castShadows || m.decal || m.color.a < 0.5f) continue;
        depth_->set("uModel", m.world);
        meshes_.get(m.shape, m.size).draw();
        ++stats_.drawCalls;
    }
    glEnable(GL_CULL_FACE);
    shadowMap_->endPass(viewport[2], viewport[3]);
}

void Renderer::drawSky(const RenderList& list, const Matrix4& viewProjection, const RenderLight* sun) {
    const RenderEnvironment& env = list.environment;
    sky_->use();
    sky_->set("uInverseViewProjection", viewProjection.inverse());
    sky_->set("uSkyColor", rgb(env.skyColor));
    sky_->set("uGroundColor", rgb(env.groundSkyColor));
    sky_->set("uHorizonColor", rgb(env.fog ? env.fogColor : env.skyColor));
    sky_->set("uSunDirection", sun ? sun->direction : Vec3{0, -1, 0});
    sky_->set("uSunColor", sun ? rgb(sun->color, sun->intensity) : Vec3{});
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    ++stats_.drawCalls;
}

void Renderer::drawMeshes(const RenderList& list, const RenderCamera& camera, const Matrix4& viewProjection,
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
    for (std::size_t i = 0; i < points_.size(); ++i) {
        positions[i] = points_[i]->position;
        colors[i] = rgb(points_[i]->color, points_[i]->intensity);
        ranges[i] = points_[i]->range;
    }
    const int count = static_cast<int>(points_.size());
    lit_->set("uPointCount", count);
    lit_->setArray("uPointPosition[0]", positions.data(), count);
    lit_->setArray("uPointColor[0]", colors.data(), count);
    lit_->setArray("uPointRange[0]", ranges.data(), count);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    glActiveTexture(GL_TEXTURE0);

    std::vector<const RenderMesh*> decals, seeThrough;
    for (const RenderMesh& m : list.meshes) {
        if (!camera.layers.contains(m.layer) || m.color.a <= 0) continue;
        if (m.decal) decals.push_back(&m);
        else if (m.color.a < 0.999f) seeThrough.push_back(&m);
        else drawMesh(m);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!decals.empty()) {
        // Pulled towards the eye in depth, so the surface under a decal never shows through it.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -2.f);
        for (const RenderMesh* m : decals) drawMesh(*m);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (seeThrough.empty()) return;
    auto distanceSq = [&](const RenderMesh* m) { return (m->world.translation() - camera.position).lengthSquared(); };
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [&](auto* a, auto* b) { return distanceSq(a) > distanceSq(b); });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const RenderMesh* m : seeThrough) drawMesh(*m);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::drawMesh(const RenderMesh& m) {
    GLuint texture = textures_.get(m.texture);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : textures_.white());
    lit_->set("uModel", m.world);
    const auto normals = normalMatrix(m.world);
    lit_->setMatrix3("uNormalMatrix", normals.data());
    lit_->set("uColor", m.color);
    lit_->set("uSize", m.size);
    // Decals show their picture once across; level surfaces repeat theirs by the metre.
    lit_->set("uBoxMapping", !m.decal && boxMapped(m.shape) ? 1 : 0);
    lit_->set("uUvScale", m.decal ? Vec2{1, 1} : roundUvScale(m));
    lit_->set("uTextureScale", m.decal ? 1.f : m.textureScale);
    // A mirroring matrix turns the triangles inside out.
    glFrontFace(m.world.determinant3() < 0 ? GL_CCW : GL_CW);
    meshes_.get(m.shape, m.size).draw();
    glFrontFace(GL_CW);
    ++stats_.drawCalls;
    ++stats_.meshesDrawn;
}

} // namespace grim
