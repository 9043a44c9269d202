/*
 * Builds each primitive mesh the first time its key is asked for and keeps it, so the returned
 * reference holds as long as this object lives.
 */
#include "app/render/PrimitiveMeshes.h"

#include "platform/render/MeshBatches.h"

namespace grim {

const GpuMesh& PrimitiveMeshes::get(MeshShape shape, int meshKey) {
    // The key alone finds the mesh; shape only matters while building, so two shapes must never
    // share a key.
    auto& slot = meshes_[meshKey];
    if (!slot) {
        // The coarse versions have half the rings and segments: a quarter of the triangles.
        const bool coarse = coarseMeshKey(meshKey);
        // For a sphere, 16 x 24 x 2 = 768 triangles become 8 x 12 x 2 = 192.
        const int segments = coarse ? 12 : 24;
        switch (shape) {
        case MeshShape::cube: slot = std::make_unique<GpuMesh>(MeshBuilder::cube()); break;
        case MeshShape::sphere: slot = std::make_unique<GpuMesh>(MeshBuilder::sphere(coarse ? 8 : 16, segments)); break;
        case MeshShape::capsule:
            slot = std::make_unique<GpuMesh>(MeshBuilder::capsule(capsuleCapHeightOf(meshKey), coarse ? 4 : 8, segments));
            break;
        case MeshShape::cylinder: slot = std::make_unique<GpuMesh>(MeshBuilder::cylinder(segments)); break;
        case MeshShape::plane: slot = std::make_unique<GpuMesh>(MeshBuilder::plane()); break;
        }
    }
    return *slot;
}

} // namespace grim
