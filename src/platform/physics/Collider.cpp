/*
 * Links colliders to the scene's PhysicsWorld and answers queries made through them. Enabling a
 * collider hands it to the world and disabling takes it out; in a scene without that system both
 * do nothing. Bounds are measured on the triangles each shape supplies, and raycastPast filters
 * what raycastAll returns.
 */
#include "platform/physics/Collider.h"

#include <limits>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace grim {

GRIM_REGISTER(Collider) {
    t.field("isTrigger", &Collider::isTrigger, "a trigger volume reports who enters and leaves; nothing bumps it");
    t.field("center", &Collider::center, "offset of the shape in the object's own axes");
    t.field("contactLayers", &Collider::contactLayers,
            "the layers whose colliders may touch this one (default: all); both sides must let the other in");
}

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

std::optional<RaycastHit> Physics::raycastPast(const GameObject& self, Vec3 origin, Vec3 direction,
                                               float maxDistance, LayerMask mask) const {
    // The first hit that passes the filter wins, so the order of raycastAll decides the answer.
    for (const RaycastHit& hit : raycastAll(origin, direction, maxDistance, mask)) {
        const GameObject* o = hit.gameObject();
        if (o && o != &self && !o->isDescendantOf(self)) return hit;
    }
    return std::nullopt;
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(true); }

void Collider::worldBounds(Vec3& min, Vec3& max) const {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    appendWorldTriangles(vertices, indices);
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starting inside out lets the first vertex set both corners. A shape without vertices leaves
    // min at +inf and max at -inf, so callers must expect an inverted box.
    min = {inf, inf, inf};
    max = {-inf, -inf, -inf};
    for (Vec3 v : vertices) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
    }
}

void Collider::onEnable() {
    if (auto* world = scene().system<PhysicsWorld>()) world->addCollider(*this);
}

void Collider::onDisable() {
    if (auto* world = scene().system<PhysicsWorld>()) world->removeCollider(*this);
}

} // namespace grim
