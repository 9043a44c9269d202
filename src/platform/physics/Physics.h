#pragma once
// What the game asks of physics: queries, and the contact records its components receive.
// PhysicsWorld (Bullet) implements it; NullPhysics answers every query with nothing.
#include <optional>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"

namespace grim {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
    GameObject* gameObject() const;
};

struct ContactPoint {
    Vec3 point;
    Vec3 normal; // pointing from the other collider towards the receiver
    float separation = 0;
};

// Handed to onCollisionEnter / onCollisionStay / onCollisionExit: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts; // empty on exit
};

enum class ForceMode {
    Force,          // continuous, for this physics step, scaled by mass (N)
    Impulse,        // at once, scaled by mass (N·s)
    VelocityChange, // at once, ignoring mass
    Acceleration,   // continuous, ignoring mass
};

// Queries never stop at trigger volumes. Masks choose layers; the default leaves out "IgnoreRays".
class Physics {
public:
    virtual ~Physics() = default;
    // The first collider hit along the ray within maxDistance.
    virtual std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                              LayerMask mask = kDefaultQueryMask) const = 0;
    // Every collider hit along the ray, nearest first.
    virtual std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                               LayerMask mask = kDefaultQueryMask) const = 0;
    // The first collider between two points.
    std::optional<RaycastHit> linecast(Vec3 from, Vec3 to, LayerMask mask = kDefaultQueryMask) const {
        Vec3 d = to - from;
        float len = d.length();
        if (len <= 0) return std::nullopt;
        return raycast(from, d / len, len, mask);
    }
    // The first collider hit along the ray that is not on `self` or below it: a view that rides inside its
    // own body (the player's camera in its capsule) sees past that body whatever layers the mask takes.
    std::optional<RaycastHit> raycastPast(const GameObject& self, Vec3 origin, Vec3 direction,
                                          float maxDistance, LayerMask mask = kDefaultQueryMask) const;
    // Every collider whose volume meets the sphere, in a stable order (the order they came to life).
    virtual std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kDefaultQueryMask) const = 0;
    virtual Vec3 gravity() const = 0;
};

class NullPhysics final : public Physics {
public:
    std::optional<RaycastHit> raycast(Vec3, Vec3, float, LayerMask) const override { return std::nullopt; }
    std::vector<RaycastHit> raycastAll(Vec3, Vec3, float, LayerMask) const override { return {}; }
    std::vector<Collider*> overlapSphere(Vec3, float, LayerMask) const override { return {}; }
    Vec3 gravity() const override { return {0, -9.81f, 0}; }
};

} // namespace grim
