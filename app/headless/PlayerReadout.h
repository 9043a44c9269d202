#pragma once
// What a headless run reads about the player: its object (found even after its death deactivated it), its
// hit points, and the firearm it holds drawn. The summary, the end-state dump and the bot all read the
// player through this one place, so they agree on what "the drawn firearm" is.
#include "platform/Scene.h"

namespace grim {

class Character;
class GunScript;

struct PlayerReadout {
    GameObject* player = nullptr;   // the character's object, else the active object tagged "Player"
    Character* character = nullptr;
    // The firearm on the player whose objects up to the player are all switched on: the one the weapon
    // slot shows. It stays the drawn one when the player's death switches the player itself off.
    GunScript* firearm = nullptr;

    // Hit points down to 0 or below (the character then switches the player off).
    bool died() const;

    static PlayerReadout of(const Scene& scene);
};

} // namespace grim
