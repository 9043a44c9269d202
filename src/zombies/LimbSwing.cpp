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
}

void LimbSwing::start() { rest_ = transform().localRotation; }

void LimbSwing::update() {
    if (animator && !animator->isActiveAndEnabled()) return; // a ragdoll's limb hangs free
    float angle = 0;
    if (animator) {
        const float cycle = animator->normalizedTime() + phase;
        const float within = cycle - std::floor(cycle);
        if (animator->isInState("walk") || animator->isInState("run") || animator->isInState("crawl"))
            angle = walkAngle * std::sin(2 * std::numbers::pi_v<float> * within);
        else if (animator->isInState("attack") || animator->isInState("crawl_bite"))
            angle = attackAngle * (1 - std::fabs(2 * within - 1));
    }
    transform().localRotation = rest_ * Quat::fromEuler(angle, 0, 0);
}

} // namespace grim
