#pragma once
#include "platform/physics/Collider.h"

namespace grim {

// A capsule of total `height` and `radius` along the object's axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
    GRIM_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;
    void appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

} // namespace grim
