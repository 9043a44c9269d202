#pragma once
// Activates the player a moment (0.2 s) after the level starts, so the level's start steps, the restore of
// a saved position among them, have run before the player moves.
#include "platform/Component.h"
#include "platform/Routine.h"

namespace grim {

class LoadPlayer : public Component {
    GRIM_COMPONENT(LoadPlayer, Component)
  public:
    static constexpr float kDelay = 0.2f;

    ObjectRef Player;

  protected:
    void start() override;

  private:
    Routine LoadPlaye();
};

} // namespace grim
