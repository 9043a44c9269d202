#include "app/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace grim {

const GpuMesh& PrimitiveMeshes::get(MeshShape shape, Vec3 size) {
    int key = static_cast<int>(shape) * 1000;
    float capHeight = 0.5f;
    if (shape == MeshShape::capsule) {
        // Caps as round as the width: half the width, as a part of the height.
        float width = std::max(std::fabs(size.x), std::fabs(size.z));
        float height = std::max(std::fabs(size.y), 1e-4f);
        int steps = static_cast<int>(std::lround(std::clamp(0.5f * width / height, 0.f, 0.5f) * 64));
        capHeight = std::max(steps, 1) / 64.f;
        key += steps;
    }
    auto& slot = meshes_[key];
    if (!slot) {
        switch (shape) {
        case MeshShape::cube: slot = std::make_unique<GpuMesh>(MeshBuilder::cube()); break;
        case MeshShape::sphere: slot = std::make_unique<GpuMesh>(MeshBuilder::sphere()); break;
        case MeshShape::capsule: slot = std::make_unique<GpuMesh>(MeshBuilder::capsule(capHeight)); break;
        case MeshShape::cylinder: slot = std::make_unique<GpuMesh>(MeshBuilder::cylinder()); break;
        case MeshShape::plane: slot = std::make_unique<GpuMesh>(MeshBuilder::plane()); break;
        }
    }
    return *slot;
}

} // namespace grim
