/*
 * Ammunition that tops up the firearm found under the "Weapon" tag, and leaves its box in the
 * world when thrown away.
 */
#include "items/PatronItem.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/Character.h"
#include "weapons/GunScript.h"

namespace grim {

GRIM_REGISTER_ASSET(PatronItem) {
    k.field("patron", &PatronItem::patron, "rounds added to the held firearm's reserve");
    k.field("idp", &PatronItem::idp, "the firearm id (GunScript id) it fits");
    k.field("PatronBox", &PatronItem::PatronBox, "pick-up template spawned when thrown away");
}

ItemPtr PatronItem::GetCopy() {
    return copyAs<PatronItem>();
}

void PatronItem::Destroy(Scene& scene) {
    SpawnPickup(scene, PatronBox);
}

void PatronItem::Actives(Character& character) {
    GameObject* weapon = character.scene().findWithTag("Weapon");
    auto* firearm = weapon ? weapon->getComponent<GunScript>() : nullptr;
    // The fit (`idp`) is not compared here, so callers check it first. With `patron` 30, a reserve
    // of 12 becomes 42.
    if (firearm) firearm->bulletsIHave += patron;
}

} // namespace grim
