#include "world/Pickup.h"

#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(Pickup) {
    t.field("pickupType", &Pickup::pickupType, "what the pick-up gives: Health, Magazines or Projectiles");
    t.field("amount", &Pickup::amount, "how much it gives (rounds for Magazines)");
    t.field("AmmoInfo", &Pickup::AmmoInfo, "a note for the level designer; not read by the game");
}

void Pickup::Take() {
    taken_ = true;
    scene().destroy(gameObject());
}

} // namespace grim
