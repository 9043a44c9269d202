#pragma once
// The base of every collider: a shape on its object, solid or a trigger volume. A collider belongs to the
// nearest Rigidbody on its object or above it; without one it is static level geometry (and part of the
// navigation mesh when it is not a trigger).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/LayerSet.h"

namespace grim {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
    GRIM_COMPONENT(Collider, Component)
public:
    bool isTrigger = false;
    Vec3 center; // offset of the shape in the object's own axes
    // The layers whose colliders may touch this one (all by default). A pair is made only when each side's
    // layer is in the other's set: a strike volume that only the player's body should feel names the player.
    LayerSet contactLayers;

    // The body this collider moves with, or nullptr for static geometry.
    Rigidbody* attachedRigidbody() const;
    // The surface as triangles in world space, appended (navigation mesh input, debug view).
    virtual void appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;
    // The shape's extent in world space.
    void worldBounds(Vec3& min, Vec3& max) const;
    // Registration order, which fixes the order of query results.
    std::uint64_t sequence() const { return sequence_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    std::uint64_t sequence_ = 0;
};

} // namespace grim
