#include "zombies/StrikeSwing.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace grim {

GRIM_REGISTER(StrikeSwing) {
    t.field("animator", &StrikeSwing::animator, "the zombie's animator");
    t.field("attackState", &StrikeSwing::attackState, "the looping attack state; each cycle is one blow");
    t.field("drawBack", &StrikeSwing::drawBack, "how far the strike volume is pulled back between blows");
}

void StrikeSwing::start() { rest_ = transform().localPosition; }

void StrikeSwing::update() {
    float reach = 1; // out at full reach outside the attack: the brain decides when it may strike
    if (animator && animator->isInState(attackState)) {
        const float phase = animator->normalizedTime() - std::floor(animator->normalizedTime());
        reach = 1 - std::fabs(2 * phase - 1); // 0 at the start and end of a blow, 1 in its middle
    }
    transform().localPosition = rest_ - Vec3::forward() * (drawBack * (1 - reach));
}

} // namespace grim
