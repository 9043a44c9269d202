#pragma once
// The pointer lock of a scene without a game manager: locked from the start, freed and locked again by
// Escape or by SetCursorLock. Freed, it holds the pointer free for the interface like any panel; while
// another panel holds it free, Escape is left to that panel.
#include "platform/Component.h"

namespace grim {

class Cursors : public Component {
    GRIM_COMPONENT(Cursors, Component)
  public:
    bool isLocked = true;

    void SetCursorLock(bool locked);

  protected:
    void start() override { SetCursorLock(true); }
    void update() override;
    void onDisable() override;
};

} // namespace grim
