#pragma once
// What using an item does (healing, a timed buff): a data asset of its own (content/items/effects/), listed
// in a usable item's Effects and run in that order.
#include <string>

#include "platform/DataAsset.h"
#include "ui/Wording.h"

namespace grim {

class UsableItem;
class Character;

class UsableItemEffect : public DataAsset {
    GRIM_ASSET_KIND(UsableItemEffect, DataAsset)
  public:
    virtual void ExecuteEffect(UsableItem& item, Character& character) = 0;
    virtual std::string GetDescription(const Wording& say = {}) const = 0;
};

} // namespace grim
