#pragma once
// Filling a container with the items it starts a level with: a fresh copy (GetCopy) of each item id in
// list order. Shared by the player's inventory and the stashes lying in a level.
#include <functional>
#include <string>
#include <vector>

#include "items/Item.h"

namespace grim {

class ItemContainer;

// Turns an item id ("items/medkit") into its definition; nullptr when there is none.
using ItemResolver = std::function<ItemPtr(const std::string& id)>;

// Adds a copy of each of `ids` to `container`, resolved by `resolve` or, when that is empty, by the scene's
// data asset library. An id naming no item and an item finding no room are logged once each and skipped.
void putStartingItems(ItemContainer& container, const std::vector<AssetRef>& ids,
                      const ItemResolver& resolve);

} // namespace grim
