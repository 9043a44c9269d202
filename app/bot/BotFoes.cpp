/*
 * Both lookups share one list of brain types and filter through isDown, so a new kind of foe must
 * be added to both calls and given its own test in isDown.
 */
#include "app/bot/BotFoes.h"

#include "platform/GameObject.h"
#include "zombies/AI.h"
#include "zombies/AI2.h"
#include "zombies/Zombi.h"

namespace grim {

namespace {

// The fold searches one type after another, so the result is grouped by type in the order listed.
template <class... Brains>
void collect(const Scene& scene, std::vector<Component*>& out) {
    (
        [&] {
            for (Brains* brain : scene.findComponents<Brains>())
                if (!BotFoes::isDown(*brain)) out.push_back(brain);
        }(),
        ...);
}

template <class... Brains>
Component* brainOn(const GameObject& object) {
    Component* found = nullptr;
    ((found = found ? found : object.getComponent<Brains>()), ...);
    return found;
}

} // namespace

std::vector<Component*> BotFoes::living(const Scene& scene) {
    std::vector<Component*> foes;
    collect<AI, AI2, Zombi>(scene, foes);
    return foes;
}

Component* BotFoes::livingFoeAt(const GameObject& object) {
    // The nearest brain going upwards settles it: if that one is down, nothing higher is tried.
    for (const GameObject* o = &object; o; o = o->parent())
        if (Component* brain = brainOn<AI, AI2, Zombi>(*o)) return isDown(*brain) ? nullptr : brain;
    return nullptr;
}

bool BotFoes::isDown(const Component& brain) {
    if (const auto* ai = dynamic_cast<const AI*>(&brain)) return ai->death || ai->HP <= 0;
    if (const auto* ai2 = dynamic_cast<const AI2*>(&brain)) return ai2->HP <= 0;
    if (const auto* zombi = dynamic_cast<const Zombi*>(&brain)) return zombi->HP <= Zombi::kDeadAt;
    // A brain of any other type counts as down, so it is never a target.
    return true;
}

} // namespace grim
