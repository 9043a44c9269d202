#pragma once
// A box of grenades lying in the level: the player's body walking into its trigger adds `amount` to the
// grenade thrower the player carries (found while hidden too) and the box goes. A thrower with unlimited
// grenades leaves the box where it is.
#include "platform/Component.h"

namespace grim {

class GrenadeBox : public Component {
    GRIM_COMPONENT(GrenadeBox, Component)
  public:
    int amount = 3;
    AssetRef pickupSound; // played on the player's own sound source

  protected:
    void onTriggerEnter(Collider& other) override;

  private:
    bool taken_ = false; // the player has several colliders: taken at the first
};

} // namespace grim
