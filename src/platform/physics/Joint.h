#pragma once
// The base of every joint: ties the Rigidbody on its own object to `connectedBody` (or to a fixed point in
// the world when that is empty) at `anchor`. The joint takes the poses both bodies have when it comes into
// force as its rest pose, and it is in force only while at least one of the two bodies is simulated: a
// joint between two kinematic bodies (a ragdoll that still follows its animation) costs nothing, and goes
// slack the moment the bodies are let go. Bodies that a joint ties never collide with each other.
//
// The bodies are taken when the joint is switched on; a joint whose object has no Rigidbody, or whose
// connected body is switched off, holds nothing.
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Rigidbody;

class Joint : public Component {
    GRIM_COMPONENT(Joint, Component)
public:
    ComponentRef<Rigidbody> connectedBody; // the other body; empty ties this one to the world
    Vec3 anchor;                           // the pivot, in the object's own axes
    Vec3 axis = Vec3::right();             // the main axis, in the object's own axes

    // This object's own body, or nullptr.
    Rigidbody* body() const;

protected:
    Joint() = default;
    void onEnable() override;
    void onDisable() override;
};

} // namespace grim
