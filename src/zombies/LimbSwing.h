#pragma once
// Poses one limb of a zombie figure from its animator's state: the arm swings about its object's origin (the
// shoulder) while the zombie walks or runs and reaches forward with every blow of an attack. On a ragdoll
// part the limb's kinematic body, and so its hit zone, follows the pose. Once the animator is switched off
// (a corpse) the limb is left to the physics.
// Put on a part's looks instead (a child without a body), it poses only what is seen: `pivot` moves the
// point it turns about off its origin (a leg's look turning at the hip, a torso's at the waist) and `reach`
// carries it forward at the height of a blow (the lunge), while the hit zones stay where the physics has
// them.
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
    Vec3 pivot;              // where it turns, from its origin, in its parent's space (0: about the origin)
    float reach = 0;         // metres it moves along its forward axis at the height of a blow

  protected:
    void start() override;
    void update() override;

  private:
    Quat rest_;
    Vec3 restPosition_;
};

} // namespace grim
