#pragma once
// The scene's physics on Bullet: bodies and colliders of the scene's objects, the fixed step, contact
// steps and queries. Add one to a scene with scene.addSystem<PhysicsWorld>(scene) and put it in the
// scene's services as `physics`; colliders and bodies find it themselves when they are enabled.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Scene.h"
#include "platform/physics/Physics.h"

namespace grim {

class Collider;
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

    // ---- used by Collider and Rigidbody ----
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body); // kinematic flag switched

    std::vector<PhysicsDebugShape> debugShapes() const;
    std::size_t colliderCount() const;

    struct Impl; // the Bullet side, only in the .cpp

private:
    std::unique_ptr<Impl> impl_;
    Scene& scene_;
    Vec3 gravity_;
};

} // namespace grim
