#pragma once
// A physics body: moves its object under gravity, forces and contacts (or follows the object when
// kinematic: forces, torques and velocities asked of a kinematic body are dropped). Its shape is every
// collider on its object and below it that has no nearer Rigidbody.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/Physics.h"

namespace grim {

class PhysicsWorld;

class Rigidbody : public Component {
    GRIM_COMPONENT(Rigidbody, Component)
public:
    float mass = 1;
    float drag = 0;           // linear damping
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool freezeRotation = false; // contacts never turn it (the player's body)

    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A force in the body's own axes.
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    // A push away from `center` that falls off linearly to nothing at `radius` (nothing beyond it);
    // `upwardsModifier` lifts the apparent centre below the body by that much.
    void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    bool isKinematic_ = false;
    // Kept here so the body reads the same with or without a physics world; the world pushes what was
    // asked before each step and writes back the velocities after it.
    Vec3 velocity_, angularVelocity_;
    bool velocityDirty_ = false;
    Vec3 pendingForce_, pendingTorque_, pendingImpulse_, pendingTorqueImpulse_;
    Vec3 pendingVelocityChange_, pendingAngularVelocityChange_;
    void dropPushes(); // forgets what was asked since the last step
};

} // namespace grim
