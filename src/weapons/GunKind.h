#pragma once
// The two enumerations of a firearm, with their level-data names.
#include "platform/Reflection.h"

namespace grim {

// What kind of firearm it is. Only the shotgun fires and reloads differently (pellets, shell by shell);
// the sniper rifle adds the scope; the flare gun fires like an automatic here.
enum class GunKind { shotung = 0, automat = 1, vintovka = 2, flareGun = 3 };

// Press or hold "Fire1".
enum class FireMode {
    nonautomatic = 0, // one shot per press
    automatic = 1,    // shots while held
};

GRIM_ENUM_NAMES(GunKind, {"shotung", 0}, {"automat", 1}, {"vintovka", 2}, {"flareGun", 3})
GRIM_ENUM_NAMES(FireMode, {"nonautomatic", 0}, {"automatic", 1})

} // namespace grim
