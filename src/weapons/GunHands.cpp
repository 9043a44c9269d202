/*
 * Turns the held fire button into short pulses of one animator flag, each timed by its own
 * routine.
 */
#include "weapons/GunHands.h"

#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/input/VirtualInput.h"

namespace grim {

GRIM_REGISTER(GunHands) {
    t.field("handsAnimator", &GunHands::handsAnimator, "animator of the empty hands");
}

void GunHands::Attack() {
    // While a panel holds the pointer free, the clicks are the panel's, so no strike starts.
    if (!scene().screen().pointerFree() && services().input->getButton("Fire1"))
        startRoutine("MeeleAttack", MeeleAttack());
}

Routine GunHands::MeeleAttack() {
    if (handsAnimator) handsAnimator->setBool("meeleAttack", true);
    co_await wait(kStrikeTime);
    // Checked again because the animator may have gone during the wait.
    if (handsAnimator) handsAnimator->setBool("meeleAttack", false);
}

} // namespace grim
