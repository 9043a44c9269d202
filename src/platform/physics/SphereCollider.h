#pragma once
#include "platform/physics/Collider.h"

namespace grim {

// A sphere of `radius` around `center`, scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
    GRIM_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;
    void appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

} // namespace grim
