#pragma once
// A pick-up trigger: when the player walks into it, a copy of `weapon` is attached to `spawn` (the
// player's weapon holder) and the trigger removes itself. It acts once, however many of the player's
// colliders enter in the same step.
#include "platform/Component.h"

namespace grim {

class Collider;

class WeaponActivate : public Component {
    GRIM_COMPONENT(WeaponActivate, Component)
  public:
    ObjectRef weapon; // the weapon object to copy
    ObjectRef spawn;  // becomes the copy's parent; the copy moves to its position

    void Act();
    bool used() const { return used_; }

  protected:
    void onTriggerEnter(Collider& other) override;

  private:
    bool used_ = false;
};

} // namespace grim
