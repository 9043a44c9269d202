#pragma once
// A data asset: a definition authored as a content file (an item, an item effect, a crafting recipe) and
// read by id ("items/medkit" is content/items/medkit.json). Definitions are shared and never change at run
// time; the library that reads them owns them.
#include <string>

#include "platform/CharacterStat.h"

namespace grim {

class DataAsset : public ModifierSource {
public:
    ~DataAsset() override = default;
    std::string assetId; // the id it was read under; empty for assets made in code
};

} // namespace grim
