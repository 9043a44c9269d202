/*
 * Registers both empty handlers, so the weapon messages find a receiver.
 */
#include "weapons/NoWeapon.h"

namespace grim {

GRIM_REGISTER(NoWeapon) {
    t.message("DrawWeapon", &NoWeapon::DrawWeapon);
    t.message("Deselect", &NoWeapon::Deselect);
}

} // namespace grim
