#pragma once
// Poses one limb of a zombie figure from its animator's state, for looks only (no collider moves): the arm
// swings while the zombie walks or runs and reaches forward with every blow of an attack.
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
