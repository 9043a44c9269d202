/*
 * Finds the player through its Character, or else by tag, and then takes the first enabled gun
 * whose objects below the player are all switched on.
 */
#include "app/headless/PlayerReadout.h"

#include "player/Character.h"
#include "weapons/GunScript.h"

namespace grim {

namespace {

// Every object from `object` up to (but not including) `top` is switched on itself.
bool shownBelow(const GameObject& object, const GameObject& top) {
    // Stops short of top, so a player switched off by its death does not hide its gun.
    for (const GameObject* o = &object; o && o != &top; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

} // namespace

// Without a Character this is false.
bool PlayerReadout::died() const { return character && character->HP <= 0; }

PlayerReadout PlayerReadout::of(const Scene& scene) {
    PlayerReadout r;
    r.character = scene.findComponent<Character>(true);
    r.player = r.character ? &r.character->gameObject() : scene.findWithTag("Player");
    if (!r.player) return r;
    for (GunScript* gun : r.player->getComponentsInChildren<GunScript>(true))
        if (gun->enabled() && shownBelow(gun->gameObject(), *r.player)) {
            r.firearm = gun;
            break;
        }
    return r;
}

} // namespace grim
