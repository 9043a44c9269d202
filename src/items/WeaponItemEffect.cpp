/*
 * Registers the round-count effect with its one field, Patron.
 */
#include "items/WeaponItemEffect.h"

namespace grim {

GRIM_REGISTER_ASSET(WeaponItemEffect) {
    k.field("Patron", &WeaponItemEffect::Patron, "rounds");
}

} // namespace grim
