#pragma once
#include "platform/physics/Collider.h"

namespace grim {

// A static triangle mesh in the object's own space: `vertices` and `triangles` (three indices each).
// Only for level geometry: a mesh collider under a Rigidbody takes part as a static shape of that body.
class MeshCollider : public Collider {
    GRIM_COMPONENT(MeshCollider, Collider)
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    void appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

} // namespace grim
