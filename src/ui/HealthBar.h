#pragma once
// A bar beside the hit-point number: its fill shows the player's stored hit points out of `maximum`, in
// `lowColor` from `lowBelow` down (the same point where the damage overlay stays on) and `fullColor` above.
#include "platform/Component.h"
#include "platform/Math.h"
#include "world/StoredHitPoints.h"

namespace grim {

class Image;

class HealthBar : public Component {
    GRIM_COMPONENT(HealthBar, Component)
  public:
    ComponentRef<Image> fill; // filled from the left; on this object when left out
    int maximum = 100;
    int lowBelow = 20;
    Color fullColor{0.25f, 0.8f, 0.3f, 0.9f};
    Color lowColor{0.9f, 0.15f, 0.1f, 0.9f};

  protected:
    void start() override;
    void update() override;

  private:
    StoredHitPoints hitPoints_;
};

} // namespace grim
