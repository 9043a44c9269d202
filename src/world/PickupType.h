#pragma once
// What a pick-up lying in the level gives, with its level-data names. The weapon carrier and the shop
// decide how much of it each kind is worth.
#include "platform/Reflection.h"

namespace grim {

enum class PickupType { Health = 0, Magazines = 1, Projectiles = 2 };

GRIM_ENUM_NAMES(PickupType, {"Health", 0}, {"Magazines", 1}, {"Projectiles", 2})

} // namespace grim
