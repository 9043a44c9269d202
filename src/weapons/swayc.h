#pragma once
// A look-driven sway of a weapon model: the "Mouse X" and "Mouse Y" axes push `gun` off its rest position
// (in its parent's space) and it eases back towards rest at `moveSpeed`. Its overlay shows the reload hint.
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class swayc : public Component {
    GRIM_COMPONENT(swayc, Component)
  public:
    static constexpr char kHint[] = "Press 'R' to reload";

    ObjectRef gun;
    float moveAmount = 1;
    float moveSpeed = 2;
    Vec3 defaultPosition;
    float moveOnX = 0, moveOnY = 0;
    Vec3 newGunPosition;

  protected:
    void update() override;
    void onOverlay() override;
};

} // namespace grim
