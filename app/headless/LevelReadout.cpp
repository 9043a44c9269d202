#include "app/headless/LevelReadout.h"

#include "world/DoorController.h"
#include "world/Interfase.h"

namespace grim {

LevelReadout LevelReadout::of(const Scene& scene) { return of(scene.findComponent<Interfase>(true)); }

LevelReadout LevelReadout::of(const Interfase* panel) {
    LevelReadout r;
    r.panel = panel;
    if (!r.panel) return r;
    r.hands = r.panel->cs.get();
    r.target = r.panel->coinsTarget;
    if (!r.hands) return r;
    r.coins = r.hands->coinsInt;
    r.stars = r.panel->starsFor(r.coins);
    const GameObject* endPanel = r.hands->FinishPanel.get();
    r.finished = r.panel->finnished && endPanel && endPanel->activeInHierarchy() && r.stars > 0;
    return r;
}

} // namespace grim
