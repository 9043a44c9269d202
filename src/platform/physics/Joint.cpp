/*
 * Registers the fields of the joint types and ties a joint's time in the PhysicsWorld to its
 * enabled state. Enabling adds the joint to the scene's world and disabling removes it. The world
 * is looked up on each call rather than kept, and without one both calls do nothing.
 */
#include "platform/physics/Joint.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace grim {

GRIM_REGISTER(Joint) {
    t.field("connectedBody", &Joint::connectedBody,
            "the body this one is tied to; empty ties it to the world");
    t.field("anchor", &Joint::anchor, "the pivot, in the object's own axes");
    t.field("axis", &Joint::axis, "the main axis, in the object's own axes");
}
// The two angles are in degrees and apply only while useLimits is set.
GRIM_REGISTER(HingeJoint) {
    t.field("useLimits", &HingeJoint::useLimits, "keep the angle within minAngle..maxAngle");
    t.field("minAngle", &HingeJoint::minAngle, "degrees about the axis from the rest pose");
    t.field("maxAngle", &HingeJoint::maxAngle, "degrees about the axis from the rest pose");
}
GRIM_REGISTER(CharacterJoint) {
    t.field("swingAxis", &CharacterJoint::swingAxis, "the first swing axis, in the object's own axes");
    t.field("twistLimit", &CharacterJoint::twistLimit, "degrees either way about the axis");
    t.field("swingLimit", &CharacterJoint::swingLimit, "degrees either way about the swing axis");
    t.field("swingLimit2", &CharacterJoint::swingLimit2, "degrees either way about the third axis");
}

// Asks for the body on the joint's own object, whereas a collider also accepts one further up.
Rigidbody* Joint::body() const { return getComponent<Rigidbody>(); }

// A subclass that overrides this must call it, or add itself to the world.
void Joint::onEnable() {
    if (auto* world = scene().system<PhysicsWorld>()) world->addJoint(*this);
}

void Joint::onDisable() {
    if (auto* world = scene().system<PhysicsWorld>()) world->removeJoint(*this);
}

} // namespace grim
