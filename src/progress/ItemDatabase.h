#pragma once
// The list of every item definition of the game ("items/database"), where the item files look up the ids
// they saved. Ids are compared exactly (case-sensitive); the first entry with the id wins.
#include <string_view>
#include <vector>

#include "items/Item.h"

namespace grim {

class ItemDatabase : public DataAsset {
    GRIM_ASSET_KIND(ItemDatabase, DataAsset)
  public:
    std::vector<ItemPtr> items; // named by asset id in the file ("items/medkit")

    // The definition itself, or null when no entry has this id.
    const ItemPtr& GetItemReference(std::string_view id) const;
    // What a slot would hold of it (Item::GetCopy), or null.
    ItemPtr GetItemCopy(std::string_view id) const;

    void checkFields(std::vector<AssetProblem>& problems) const override;
};

} // namespace grim
