#pragma once
// The spawn-only game manager of a level without a pause menu: places the player at the spawn point when
// it starts (see PlayerSpawn.h for a level that keeps its player in its own file).
#include "platform/Component.h"

namespace grim {

class GameManager : public Component {
    GRIM_COMPONENT(GameManager, Component)
  public:
    AssetRef player; // template copied at the spawn point; none: the level's own "Player"
    ObjectRef spawn;

  protected:
    void start() override;
};

} // namespace grim
