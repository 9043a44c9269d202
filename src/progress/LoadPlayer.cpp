/*
 * Starts one routine that waits kDelay and then activates Player, or does nothing when Player is
 * unset.
 */
#include "progress/LoadPlayer.h"

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(LoadPlayer) {
    t.field("Player", &LoadPlayer::Player, "the player object, activated after 0.2 s");
}

void LoadPlayer::start() {
    startRoutine("LoadPlaye", LoadPlaye());
}

Routine LoadPlayer::LoadPlaye() {
    co_await wait(kDelay);
    if (Player) Player->setActive(true);
}

} // namespace grim
