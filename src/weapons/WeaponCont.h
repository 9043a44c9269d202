#pragma once
// A weapon rack that shows exactly one of its child objects and steps through them: "Up1" to the next
// (after the last back to the first), "Down1" to the previous (before the first on to the last). Both in
// one frame cancel out.
#include "platform/Component.h"

namespace grim {

class AudioSource;

class WeaponCont : public Component {
    GRIM_COMPONENT(WeaponCont, Component)
  public:
    int selectWeapon = 0;
    ComponentRef<AudioSource> weaponChanging; // restarted on every change; may be empty

    // Shows the child numbered `selectWeapon` and hides the others.
    void SelectWeapon();

  protected:
    void start() override { SelectWeapon(); }
    void update() override;
};

} // namespace grim
