#pragma once
// The weapon number of a weapon object the player can hold, or of a weapon lying in the world to be
// taken. Number 0 is the empty hands: nothing is thrown when it is dropped.
#include <string>

#include "platform/Component.h"

namespace grim {

class WeaponIndex : public Component {
    GRIM_COMPONENT(WeaponIndex, Component)
  public:
    int setWeapon = 1;
    std::string
        title; // what the take prompt calls it ("shotgun" gives "Take shotgun"); empty: the object's name
};

} // namespace grim
