/*
 * Rewrites a limb's local pose every frame as an offset from the rest pose recorded in start.
 * update turns the animator's state and time into an angle and a forward distance and applies them
 * to the rest pose, not to the last frame's result, so nothing accumulates. In a state it does not
 * name, or without an animator, both values are 0 and the limb returns to rest.
 */
#include "zombies/LimbSwing.h"

#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace grim {

GRIM_REGISTER(LimbSwing) {
    t.field("animator", &LimbSwing::animator, "the zombie's animator");
    t.field("walkAngle", &LimbSwing::walkAngle, "swing each way while walking or running, degrees");
    t.field("attackAngle", &LimbSwing::attackAngle, "angle at the height of a blow, degrees");
    t.field("phase", &LimbSwing::phase, "fraction of a cycle; 0.5 swings opposite");
    t.field("pivot", &LimbSwing::pivot,
            "where it turns, from its origin in its parent's space (0: the origin)");
    t.field("reach", &LimbSwing::reach, "metres forward at the height of a blow");
}

void LimbSwing::start() {
    rest_ = transform().localRotation;
    restPosition_ = transform().localPosition;
}

void LimbSwing::update() {
    if (animator && !animator->isActiveAndEnabled()) return; // a ragdoll's limb hangs free
    float angle = 0, forward = 0;
    if (animator) {
        const float cycle = animator->normalizedTime() + phase;
        // Taking off the floor leaves the fraction of the cycle, for a negative phase too. Time
        // 2.75 with phase 0.5 gives 3.25 and so 0.25, where the sine peaks and the walk reaches
        // its full walkAngle.
        const float within = cycle - std::floor(cycle);
        if (animator->isInState("walk") || animator->isInState("run") || animator->isInState("crawl"))
            angle = walkAngle * std::sin(2 * std::numbers::pi_v<float> * within);
        else if (animator->isInState("attack") || animator->isInState("crawl_bite")) {
            // A triangle wave: 0 at both ends of the cycle, 1 in the middle. At 0.25 it is 0.5, so
            // an attackAngle of -60 gives -30 degrees.
            const float blow = 1 - std::fabs(2 * within - 1);
            angle = attackAngle * blow;
            forward = reach * blow;
        }
    }
    const Quat turn = Quat::fromEuler(angle, 0, 0);
    transform().localRotation = rest_ * turn;
    if (pivot != Vec3{} || reach != 0) {
        // Turning about the pivot carries the origin round it: rest + p - R p, with R the turn in the
        // parent's space.
        const Quat inParent = rest_ * turn * rest_.inverse();
        transform().localPosition = restPosition_ + pivot - inParent * pivot + rest_ * Vec3{0, 0, forward};
    }
}

} // namespace grim
