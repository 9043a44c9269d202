/*
 * Works out what a pick-up gives and takes it out of the level. Collectors test taken() before
 * calling Take, which does not test it itself.
 */
#include "world/Pickup.h"

#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "progress/Difficulty.h"

namespace grim {

GRIM_REGISTER(Pickup) {
    t.field("pickupType", &Pickup::pickupType, "what the pick-up gives: Health, Magazines or Projectiles");
    t.field("amount", &Pickup::amount,
            "how much it gives (rounds for Magazines), designed for normal: ammunition is scaled to the "
            "difficulty");
    t.field("AmmoInfo", &Pickup::AmmoInfo, "a note for the level designer; not read by the game");
}

int Pickup::givenAmount() const {
    if (pickupType == PickupType::Health) return amount;
    // Difficulty is built from the preferences on each call, so no scaled amount is kept here.
    return Difficulty(*services().prefs).ammunition(amount);
}

void Pickup::Take() {
    // The flag must be set at once, because the object itself lasts until the frame ends.
    taken_ = true;
    scene().destroy(gameObject());
}

} // namespace grim
