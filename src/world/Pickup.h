#pragma once
// The data record of an ammunition or health pick-up (objects tagged "Ammo"): what kind it is and how
// much it holds. It does nothing by itself; whoever collects it reads it and calls Take, which removes it
// at the end of the frame. A pick-up already taken is left alone by every other collector in the same
// frame, so two collectors looking at one box (the weapon carrier and a firearm's own look ray) never
// both take it. Collectors give `givenAmount()`: ammunition (Magazines, Projectiles) scaled to the chosen
// difficulty, health as designed.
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

    // What collecting it gives: `amount`, for ammunition scaled to the difficulty (rounded, at least 1).
    int givenAmount() const;
    bool taken() const { return taken_; }
    // Marks it taken and removes its object at the end of the frame.
    void Take();

  private:
    bool taken_ = false;
};

} // namespace grim
