#pragma once
// The data record of an ammunition or health pick-up (objects tagged "Ammo"): what kind it is and how
// much it holds. It does nothing by itself; whoever collects it reads it.
#include <string>

#include "platform/Component.h"
#include "world/PickupType.h"

namespace grim {

class Pickup : public Component {
    GRIM_COMPONENT(Pickup, Component)
public:
    PickupType pickupType = PickupType::Health;
    int amount = 3;       // a Magazines pick-up adds this many rounds to the firearm's reserve
    std::string AmmoInfo; // a note for the level designer; nothing reads it
};

} // namespace grim
