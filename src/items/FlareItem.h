#pragma once
// The flare gun as an item: its weapon slot `i` and the pick-up left when it is thrown away. Copied into
// every slot that holds it.
#include "items/Item.h"

namespace grim {

class FlareItem : public Item {
    GRIM_ASSET_KIND(FlareItem, Item)
  public:
    int i = 0;      // weapon slot number stored under "Weapons" when drawn
    AssetRef Chest; // pick-up template spawned when thrown away

    ItemPtr GetCopy() override;
    // Spawns the pick-up and puts the flare gun (tag "flaregun") away when it is out.
    void Destroy(Scene& scene) override;
    // Draws it: stores `i` under "Weapons".
    virtual void Actives(Character& character);
};

} // namespace grim
