#pragma once
// Writes the player's item files when a closing scene starts taking its objects away. A closing scene
// removes its top-level objects last first, so an inventory window placed after the player would be gone
// (and its slots with it) before the player could save what changed in the last frame. The item save
// manager puts this on a top-level object of its own, made after the level's, which goes first.
#include "platform/Component.h"

namespace grim {

class ItemSaveManager;

class ItemSaveGuard : public Component {
    GRIM_COMPONENT(ItemSaveGuard, Component)
  public:
    ComponentRef<ItemSaveManager> manager;

  protected:
    void onDestroy() override;
};

} // namespace grim
