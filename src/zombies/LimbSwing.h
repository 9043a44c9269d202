#pragma once
// Poses one limb of a zombie figure from its animator's state: the arm swings about its object's origin (the
// shoulder) while the zombie walks or runs and reaches forward with every blow of an attack. On a ragdoll
// part the limb's kinematic body, and so its hit zone, follows the pose. Once the animator is switched off
// (a corpse) the limb is left to the physics.
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Animator;

class LimbSwing : public Component {
    GRIM_COMPONENT(LimbSwing, Component)
public:
    ComponentRef<Animator> animator;
    float walkAngle = 20;    // degrees each way about the limb's x axis while walking or running
    float attackAngle = -60; // degrees at the height of a blow (negative raises it forward)
    float phase = 0;         // fraction of a cycle: 0.5 swings opposite to a limb at 0

protected:
    void start() override;
    void update() override;

private:
    Quat rest_;
};

} // namespace grim
