#pragma once
// Taking ammunition boxes by looking at them, for a firearm carried on its own (no weapon carrier): on
// the firearm's object, beside its GunScript. Every frame it looks `dis` ahead along the object's forward
// axis (past the player's own body) and shows the take button whenever the look meets anything; an "Ammo"
// box of kind Magazines is taken on a press of "Vzat" and its rounds go to the firearm's reserve. Health
// and Projectiles boxes are left where they are. A box someone else took this frame is left alone.
#include "platform/Component.h"

namespace grim {

class ManagerUP : public Component {
    GRIM_COMPONENT(ManagerUP, Component)
  public:
    static constexpr const char* kTakeCaption = "Take ammunition";

    float dis = 3;        // reach of the look
    ObjectRef ButtonVzat; // the on-screen take button

  protected:
    void update() override;
};

} // namespace grim
