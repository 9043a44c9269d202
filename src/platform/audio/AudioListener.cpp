/*
 * Keeps a list of enabled listeners per scene, oldest first: enabling appends to it, disabling
 * removes from it, and current() searches it from the back for the listener in force.
 */
#include "platform/audio/AudioListener.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(AudioListener) {}

namespace {
// The listeners switched on, in the order they were: the mixer asks every frame, so it never walks the
// level to find them.
class ListenersOn final : public SceneSystem {
  public:
    std::vector<ComponentRef<AudioListener>> order;

    // References whose listener is gone are cleared out on the same pass.
    void drop(const AudioListener* listener) {
        std::erase_if(order, [&](const ComponentRef<AudioListener>& l) { return !l || l.get() == listener; });
    }
};
} // namespace

const AudioListener* AudioListener::current(const Scene& scene) {
    const ListenersOn* on = scene.system<ListenersOn>();
    if (!on) return nullptr;
    for (auto l = on->order.rbegin(); l != on->order.rend(); ++l)
        if (*l && (*l)->isActiveAndEnabled()) return l->get();
    return nullptr;
}

void AudioListener::onEnable() {
    ListenersOn* on = scene().system<ListenersOn>();
    if (!on) on = &scene().addSystem<ListenersOn>();
    // Dropped first so that a listener sits in the list once, at its end, and so that current()
    // below names some other listener, not this one.
    on->drop(this);
    if (const AudioListener* before = current(scene()))
        scene().log().info("two sound listeners are on (" + before->gameObject().name + " and " +
                           gameObject().name + "): the world is heard from " + gameObject().name);
    on->order.emplace_back(this);
}

void AudioListener::onDisable() {
    if (ListenersOn* on = scene().system<ListenersOn>()) on->drop(this);
}

} // namespace grim
