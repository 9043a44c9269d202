/*
 * Stores the flare gun's slot number when it is drawn and puts the gun away when it is thrown out.
 * Destroy spawns the pick-up first, so one is left even when no flare gun is found; otherwise the
 * gun's object is switched off and the stored slot is set to hidden.
 */
#include "items/FlareItem.h"

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/Character.h"

namespace grim {

GRIM_REGISTER_ASSET(FlareItem) {
    k.field("i", &FlareItem::i, "weapon slot stored under \"Weapons\" when drawn");
    k.field("Chest", &FlareItem::Chest, "pick-up template spawned when thrown away");
}

ItemPtr FlareItem::GetCopy() {
    return copyAs<FlareItem>();
}

void FlareItem::Destroy(Scene& scene) {
    SpawnPickup(scene, Chest);
    GameObject* flareGun = scene.findWithTag("flaregun");
    if (!flareGun) return;
    flareGun->setActive(false);
    ProtectedPrefs(*scene.services().prefs).SetInt(prefkeys::kWeapons, Character::kWeaponsHidden);
}

void FlareItem::Actives(Character& character) {
    ProtectedPrefs(*character.services().prefs).SetInt(prefkeys::kWeapons, i);
}

} // namespace grim
