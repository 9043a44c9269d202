#pragma once
// The meshes of one pass grouped for instanced drawing: every solid mesh of the same shape, texture and
// handedness goes to the graphics card as one draw, each copy carrying its own placement, colour, texture
// repeats and the few point lights that reach it. What the pass cannot see (outside the camera's or the
// sun's view) is left out. Built on the processor from a RenderList, so it can be measured and tested
// without a graphics card.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/RenderList.h"

namespace grim {

// Point lights one copy may name: the quality levels ask for at most this many per surface.
inline constexpr int kInstanceLightSlots = 8;

// One copy's data as the vertex shader reads it (attributes advancing once per copy), all floats.
struct MeshInstance {
    std::array<float, 16> model; // unit shape to world, column-major
    std::array<float, 4> color;
    std::array<float, 4> sizeAndRepeats; // the world extent (x, y, z), texture repeats per metre
    std::array<float, 4> mapping;        // round shapes' metres around and along, 1 for box mapping, unused
    std::array<float, kInstanceLightSlots> lights; // indices into the frame's point lights; -1 past the last
};
static_assert(sizeof(MeshInstance) == 36 * sizeof(float));

// The mesh a shape needs on an object of world extent `size`: capsules keep round caps, so their cap
// height (to a 64th of the height) is part of the key; round shapes come in a coarse version for what is
// small in the picture (`coarse`); cubes and planes have one mesh each.
int primitiveMeshKey(MeshShape shape, Vec3 size, bool coarse = false);
// The cap height (a share of the unit box's height) a capsule key stands for.
float capsuleCapHeightOf(int meshKey);
// Whether the key stands for a round shape's coarse version.
bool coarseMeshKey(int meshKey);
// Round shapes whose bounding sphere's radius is below this share of its distance from the eye are drawn
// coarse (under about 35 pixels at 720 pixels high and 60 degrees).
inline constexpr float kCoarseBelowAngle = 0.05f;

struct MeshBatch {
    int meshKey = 0;
    MeshShape shape = MeshShape::cube;
    std::string_view texture; // into the render list's meshes
    bool mirrored = false;    // the matrices turn triangles inside out
    int first = 0, count = 0; // the copies in BatchedMeshes::instances
};

struct BatchedMeshes {
    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> solid;  // nearest first, its copies nearest first: hidden pixels are not shaded
    std::vector<MeshBatch> decals; // one copy each, in the list's order
    std::vector<MeshBatch> seeThrough; // one copy each, farthest first
    int culled = 0;                    // meshes left out as unseen

    void clear();
};

class MeshBatcher {
  public:
    // A camera's pass: the meshes of its layers that its view (`viewProjection`) can see. `pointLights`
    // are the frame's lights in the order the shader gets them; each copy names the ones that reach it,
    // nearest first, at most `lightsPerObject`.
    void buildView(const RenderList& list, const RenderCamera& camera, const Matrix4& viewProjection,
                   std::span<const RenderLight* const> pointLights, int lightsPerObject, BatchedMeshes& out);
    // The sun's shadow pass: the solid shadow casters inside its box, grouped by shape and handedness only.
    void buildCasters(const RenderList& list, const Matrix4& lightViewProjection, BatchedMeshes& out);

  private:
    struct Entry {
        const RenderMesh* mesh;
        int meshKey;
        bool mirrored;
        float distanceSq;
    };
    void group(std::vector<Entry>& entries, bool byTexture, std::span<const RenderLight* const> lights,
               int lightsPerObject, BatchedMeshes& out);
    std::vector<Entry> entries_, decals_, seeThrough_;
};

// A sphere round everything of the mesh, whatever its matrix (centre and radius).
struct MeshBounds {
    Vec3 centre;
    float radius;
};
MeshBounds boundsOf(const RenderMesh& mesh);

// The copy's data, lights named by index (fewer than kInstanceLightSlots: the rest -1).
MeshInstance instanceOf(const RenderMesh& mesh, std::span<const int> lights = {});

} // namespace grim
