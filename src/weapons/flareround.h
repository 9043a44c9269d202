#pragma once
// A flare pick-up: the player walking into its trigger gives the flare gun one spare flare while the gun has
// room for it (`spareRounds` below `maxSpareRounds`); the pick-up plays its sound and is removed when the
// sound has played. It is taken once: from the first take on it gives nothing more. A full gun leaves it in
// the world, silent, for later.
//
// The gun is the object named "flaregun" with a flaregun component, found hidden or not (the gun stays
// hidden until it is drawn); looked up when the pick-up starts and again at a touch if it was not there.
#include "platform/Component.h"

namespace grim {

class flaregun;

class flareround : public Component {
    GRIM_COMPONENT(flareround, Component)
  public:
    AssetRef pickupSound;

    bool taken() const { return taken_; }

  protected:
    void start() override;
    void onTriggerEnter(Collider& other) override;

  private:
    void findGun();

    ComponentRef<flaregun> gun_;
    bool taken_ = false;
};

} // namespace grim
