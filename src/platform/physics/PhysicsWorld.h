#pragma once
// The scene's physics on Bullet: bodies, colliders and joints of the scene's objects, the fixed step, contact
// steps and queries. Add one to a scene with scene.addSystem<PhysicsWorld>(scene) and put it in the
// scene's services as `physics`; colliders, bodies and joints find it themselves when they are enabled.
//
// Contacts end with an exit step to both sides whether the two part or one of them is switched off,
// deactivated or removed; a side that never heard a pair begin hears no end of it either.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Scene.h"
#include "platform/physics/Physics.h"

namespace grim {

class Collider;
class Joint;
class Rigidbody;

// What the front end draws in its debug view: every collider's surface, and which kind it is.
struct PhysicsDebugShape {
    enum class Kind { Static, Dynamic, Kinematic, Trigger };
    Kind kind;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

class PhysicsWorld final : public SceneSystem, public Physics {
public:
    explicit PhysicsWorld(Scene& scene, Vec3 gravity = {0, -9.81f, 0});
    ~PhysicsWorld() override;

    // ---- Physics ----
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const override;
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const override;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask) const override;
    Vec3 gravity() const override { return gravity_; }

    // ---- SceneSystem ----
    void fixedStep(float dt) override;
    void contactReaderEnabled(Component& reader) override;

    // ---- used by Collider, Rigidbody and Joint ----
    void addCollider(Collider& collider);
    // Tells the exits of the collider's contacts at once, while it is still whole.
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body); // kinematic flag switched
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);

    std::vector<PhysicsDebugShape> debugShapes() const;
    std::size_t colliderCount() const;
    // Pairs of Bullet objects whose bounds meet and that the pair rule lets through: what the narrow phase
    // looks at every step.
    std::size_t pairCount() const;
    // Joints in force now (at least one of their bodies simulated).
    std::size_t activeJointCount() const;

    struct Impl; // the Bullet side, only in the .cpp

private:
    std::unique_ptr<Impl> impl_;
    Scene& scene_;
    Vec3 gravity_;
};

} // namespace grim
