/*
 * Exposes to level data the number and prompt name that WeaponManager reads off weapon objects.
 */
#include "weapons/WeaponIndex.h"

namespace grim {

GRIM_REGISTER(WeaponIndex) {
    t.field("setWeapon", &WeaponIndex::setWeapon,
            "weapon number in the carrier's lists; 0 is the empty hands");
    t.field("title", &WeaponIndex::title, "name on the take prompt; empty: the object's name");
}

} // namespace grim
