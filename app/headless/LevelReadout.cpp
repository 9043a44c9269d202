/*
 * Derives the state of the level's goal from its panel. The scene overload finds the panel and
 * passes it on; a missing panel or missing hands ends the reading early, with the remaining fields
 * at their defaults.
 */
#include "app/headless/LevelReadout.h"

#include "app/headless/PlayerReadout.h"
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
    const bool shown = endPanel && endPanel->activeInHierarchy();
    // The same panel opens when the player dies: that is no finish, whatever the coins.
    const bool died = PlayerReadout::of(r.panel->scene()).died();
    // Three stars on a shown, finished panel count as finished, but with a dead player only failed
    // is set.
    r.finished = r.panel->finnished && shown && r.stars > 0 && !died;
    r.failed = shown && died;
    return r;
}

} // namespace grim
