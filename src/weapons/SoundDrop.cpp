/*
 * Each enable starts a routine that waits kDelay and then plays Vzvod, or does nothing if none is
 * assigned.
 */
#include "weapons/SoundDrop.h"

#include "platform/audio/AudioSource.h"

namespace grim {

GRIM_REGISTER(SoundDrop) {
    t.field("Vzvod", &SoundDrop::Vzvod, "the cocking sound, played 0.7 s after drawing");
}

void SoundDrop::onEnable() {
    startRoutine("Reload_Animation", Reload_Animation());
}

Routine SoundDrop::Reload_Animation() {
    co_await wait(kDelay);
    if (Vzvod) Vzvod->play();
}

} // namespace grim
