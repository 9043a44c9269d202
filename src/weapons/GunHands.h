#pragma once
// Empty hands: while "Fire1" is held, every frame starts one more strike ("MeeleAttack"), which raises the
// hands animator's "meeleAttack" for 0.1 s. Strikes overlap freely; the animation is all they do.
#include "platform/Component.h"

namespace grim {

class Animator;

class GunHands : public Component {
    GRIM_COMPONENT(GunHands, Component)
  public:
    static constexpr float kStrikeTime = 0.1f;

    ComponentRef<Animator> handsAnimator;

    void Attack();

  protected:
    void update() override { Attack(); }

  private:
    Routine MeeleAttack();
};

} // namespace grim
