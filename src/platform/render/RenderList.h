#pragma once
// What the front end draws of the world this frame, taken from a scene in one pass so that the renderer
// never walks objects or components itself: every visible mesh with its world matrix, the lights, the
// cameras in drawing order, and the level's sky and fog. Everything is copied out: the list stays valid
// after the scene changes.
#include <string>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/render/LayerSet.h"
#include "platform/render/Light.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/Camera.h"

namespace grim {

class Scene;

struct RenderMesh {
    MeshShape shape = MeshShape::cube;
    Matrix4 world;    // unit shape to world
    Vec3 size;        // the world extent of the unit box along its own axes (the object's scale in the world)
    Color color;
    std::string texture; // empty: plain colour
    float textureScale = 1;
    bool castShadows = true;
    int layer = kLayerDefault;
    bool decal = false; // a picture on a surface (a plane, texture 0..1): drawn over the solid surfaces
};

struct RenderLight {
    LightType type = LightType::point;
    Vec3 position;
    Vec3 direction{0, 0, 1}; // directional: where the light travels
    Color color;
    float intensity = 1;
    float range = 10;
    bool shadows = false;
};

struct RenderCamera {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;
    float nearClip = 0.05f;
    float farClip = 500;
    float depth = 0;
    CameraClear clear = CameraClear::sky;
    LayerSet layers;
    bool isMain = false; // tagged "MainCamera": the listener's and the overlay's point of view

    Matrix4 view() const { return Matrix4::view(position, rotation); }
    Matrix4 projection(float aspect) const { return Matrix4::perspective(fieldOfView, aspect, nearClip, farClip); }
};

// A camera-facing square: one particle of an effect (ParticleEmitter).
struct RenderBillboard {
    Vec3 position;
    float size = 1;     // edge length, metres
    float rotation = 0; // degrees about the view axis
    Color color;
    std::string texture; // empty: a soft round spot
    bool additive = false; // adds light (sparks, flames) instead of covering (smoke, blood)
};

struct RenderEnvironment {
    Color skyColor, groundSkyColor, ambientColor, fogColor;
    bool fog = true;
    float fogStart = 15, fogEnd = 140;
};

struct RenderList {
    std::vector<RenderMesh> meshes;      // MeshRenderers and Decals, in hierarchy order
    std::vector<RenderLight> lights;     // directional ones first, then points, each in hierarchy order
    std::vector<RenderCamera> cameras;   // in drawing order (rising depth; ties keep hierarchy order)
    std::vector<RenderBillboard> billboards;
    RenderEnvironment environment;

    const RenderCamera* mainCamera() const;
};

// Every enabled MeshRenderer, Decal, Light, Camera and ParticleEmitter of the scene's active objects, and
// its RenderSettings.
RenderList buildRenderList(const Scene& scene);

// The world matrix of an object: its own scale, rotation and position, then its parents'.
Matrix4 worldMatrix(const GameObject& object);

} // namespace grim
