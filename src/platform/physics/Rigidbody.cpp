/*
 * Collects what is asked of a body between physics steps, summing pushes into separate totals by
 * how they act, and enters the body in the scene's PhysicsWorld while it is enabled. Kinematic
 * bodies take no pushes, and turning kinematic clears those already waiting. Everything except the
 * world's own step works without a world in the scene.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace grim {

GRIM_REGISTER(Rigidbody) {
    t.field("mass", &Rigidbody::mass, "kilograms");
    t.field("drag", &Rigidbody::drag, "slows the body's motion, per second");
    t.field("angularDrag", &Rigidbody::angularDrag, "slows the body's turning, per second");
    t.field("useGravity", &Rigidbody::useGravity);
    // Binds the flag itself, not setKinematic, so this entry alone names no call that clears
    // pushes or tells the world.
    t.field("isKinematic", &Rigidbody::isKinematic_, "moved by its object, not by forces (a ragdoll before death)");
    t.field("freezeRotation", &Rigidbody::freezeRotation, "contacts and torques never turn it");
}

void Rigidbody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Otherwise pushes queued while dynamic would still be waiting when the body turns dynamic
    // again.
    if (kinematic) dropPushes();
    // A disabled body has nothing to report; onEnable hands it over later with the flag as it then
    // stands.
    if (isActiveAndEnabled())
        if (auto* world = scene().system<PhysicsWorld>()) world->bodyChanged(*this);
}

void Rigidbody::dropPushes() {
    // The stored velocities stay readable; only the request to apply them is withdrawn.
    velocityDirty_ = false;
    pendingForce_ = pendingTorque_ = pendingImpulse_ = pendingTorqueImpulse_ = Vec3{};
    pendingVelocityChange_ = pendingAngularVelocityChange_ = Vec3{};
}

Vec3 Rigidbody::velocity() const { return velocity_; }
void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    // A kinematic body keeps the value for reading but does not mark it to be applied.
    velocityDirty_ = !isKinematic_;
}
Vec3 Rigidbody::angularVelocity() const { return angularVelocity_; }
void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    // The flag is shared with setVelocity, so setting either velocity marks both.
    velocityDirty_ = !isKinematic_;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // Mass is read at the call: 3 on a body of mass 2 adds a force of 6, whatever the mass becomes
    // before the step.
    case ForceMode::Acceleration: pendingForce_ += force * mass; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

void Rigidbody::addRelativeForce(Vec3 localForce, ForceMode mode) {
    // Turned by the rotation at the time of the call, not at the step.
    addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration: pendingTorque_ += torque * mass; break;
    case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
    case ForceMode::VelocityChange: pendingAngularVelocityChange_ += torque; break;
    }
}

void Rigidbody::addRelativeTorque(Vec3 localTorque, ForceMode mode) {
    addTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
    Vec3 at = transform().position();
    Vec3 from = center - Vec3{0, upwardsModifier, 0};
    Vec3 away = at - from;
    // Distance is measured from the true centre, while the direction comes from the lowered one,
    // so the lift tilts the push without weakening it.
    float d = (at - center).length();
    // Rejecting a radius of zero or less first keeps the division below sound.
    if (radius <= 0 || d >= radius) return;
    // A body sitting on the lowered centre has no direction of its own and goes straight up.
    Vec3 dir = away.lengthSquared() > 1e-12f ? away.normalized() : Vec3::up();
    // Force 100 with radius 5 at distance 2 pushes with 60.
    addForce(dir * (force * (1.f - d / radius)), mode);
}

void Rigidbody::onEnable() {
    if (auto* world = scene().system<PhysicsWorld>()) world->addBody(*this);
}

void Rigidbody::onDisable() {
    if (auto* world = scene().system<PhysicsWorld>()) world->removeBody(*this);
}

} // namespace grim
