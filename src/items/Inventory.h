#pragma once
// A container that fills itself with starting items when the level loads: Clear(), then a fresh copy
// (GetCopy) of each starting item in list order. Its slots are collected below `itemsParent` when given.
#include <functional>

#include "items/ItemContainer.h"

namespace grim {

class Inventory : public ItemContainer {
    GRIM_COMPONENT(Inventory, ItemContainer)
  public:
    std::vector<AssetRef> startingItems; // item definitions ("items/medkit")
    ObjectRef itemsParent;               // the interface object under which the slots live

    // How an item id is turned into its definition: the scene's data asset library unless this is set
    // (tests). Ids that name no item are reported and skipped.
    std::function<ItemPtr(const std::string& id)> resolveItem;

    void SetStartingItems();

  protected:
    void awake() override;
    GameObject& slotsRoot() const override;
};

} // namespace grim
