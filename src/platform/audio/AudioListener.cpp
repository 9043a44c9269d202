#include "platform/audio/AudioListener.h"

#include <atomic>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(AudioListener) {}

namespace {
std::atomic<std::uint64_t> nextSwitchOn{1}; // levels may come to life on a loading thread

const AudioListener* lastSwitchedOn(const Scene& scene, const AudioListener* leavingOut) {
    const AudioListener* best = nullptr;
    for (const AudioListener* l : scene.findComponents<AudioListener>())
        if (l != leavingOut && l->isActiveAndEnabled() && (!best || l->switchedOnAt() > best->switchedOnAt()))
            best = l;
    return best;
}
} // namespace

const AudioListener* AudioListener::current(const Scene& scene) {
    return lastSwitchedOn(scene, nullptr);
}

void AudioListener::onEnable() {
    const AudioListener* before = lastSwitchedOn(scene(), this);
    switchedOnAt_ = nextSwitchOn++;
    if (before)
        scene().log().info("two sound listeners are on (" + before->gameObject().name + " and " +
                           gameObject().name + "): the world is heard from " + gameObject().name);
}

} // namespace grim
