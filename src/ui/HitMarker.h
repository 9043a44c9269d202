#pragma once
// The mark around the crosshair that flashes when a shot hits a zombie: full opacity on each hit, fading
// out over `seconds` of game time. Firearms find it in their scene when they start.
#include "platform/Component.h"
#include "ui/FadingMark.h"

namespace grim {

class CanvasGroup;

class HitMarker : public Component {
    GRIM_COMPONENT(HitMarker, Component)
  public:
    ComponentRef<CanvasGroup> group; // the mark's opacity; on this object when left out
    float seconds = 0.2f;

    void Flash();

  protected:
    void start() override;
    void update() override;

  private:
    FadingMark fade_;
};

} // namespace grim
