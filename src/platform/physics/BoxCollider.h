#pragma once
#include "platform/physics/Collider.h"

namespace grim {

// A box of `size` (before the object's scale) around `center`.
class BoxCollider : public Collider {
    GRIM_COMPONENT(BoxCollider, Collider)
public:
    Vec3 size = Vec3::one();
    void appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

} // namespace grim
