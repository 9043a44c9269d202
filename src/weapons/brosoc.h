#pragma once
// The grenade thrower, on the drawn grenade hands. A press of the primary pointer button throws a copy
// of `Grenade` from the thrower along its forward axis (a velocity change of brosocForce, whatever the
// grenade's mass), at most one every `minInterval` seconds; holding the button throws no more. With a
// count (`grenades` 0 or more) each throw spends one and none is thrown at 0; -1 is unlimited.
#include "platform/Component.h"

namespace grim {

class brosoc : public Component {
    GRIM_COMPONENT(brosoc, Component)
  public:
    static constexpr int kUnlimited = -1;

    AssetRef Grenade;          // template with a physics body
    float brosocForce = 40;    // speed given along the thrower's forward axis
    float minInterval = 0.5f;  // seconds between throws at the least
    int grenades = kUnlimited; // grenades carried; -1 unlimited
    AssetRef throwSound;       // played on the thrower's own sound source at each throw

    // Throws one grenade now (no rate or count test); the copy, or null when there is no template.
    GameObject* ThrowGrenade();
    // Adds carried grenades (a grenade box); nothing changes while unlimited.
    void addGrenades(int count);

  protected:
    void update() override;

  private:
    double lastThrowAt_ = -1e9; // game time of the last throw
};

} // namespace grim
