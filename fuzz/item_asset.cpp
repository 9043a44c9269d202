// One data asset file (an item, an item effect, a recipe) on arbitrary text, naming the shipped items and
// effects as it likes: refused with problems that each name the file, or an asset of a registered kind
// whose every reference is loaded, whose texts can be built, and which reads back the same when its
// fields are written out again.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "items/CraftingRecipe.h"
#include "items/EquippableItem.h"
#include "items/UsableItem.h"
#include "items/WeaponItemEffect.h"
#include "platform/Json.h"

namespace {

using namespace grim;
using fuzz::require;

// The asset's fields as a file again.
std::string written(const DataAsset& asset) {
    Value::Object file{{"kind", asset.kind().name}};
    for (const AssetFieldInfo* field : asset.kind().allFields())
        file[field->name] = field->write(asset);
    return toJson(Value(file), -1);
}

void checkAsset(DataAsset& asset) {
    require(asset.kind().create != nullptr);
    if (auto* item = dynamic_cast<Item*>(&asset)) {
        require(!item->ID().empty() && item->MaximumStacks >= 1);
        (void)item->GetDescription();
        (void)item->GetItemType();
        ItemPtr copy = item->GetCopy();
        require(copy && copy->ID() == item->ID());
    }
    if (auto* usable = dynamic_cast<UsableItem*>(&asset))
        for (const auto& effect : usable->Effects)
            require(effect && !dynamic_cast<WeaponItemEffect*>(effect.get()));
    if (auto* recipe = dynamic_cast<CraftingRecipe*>(&asset)) {
        require(!recipe->Results.empty());
        for (const auto* list : {&recipe->Materials, &recipe->Results})
            for (const ItemAmount& entry : *list)
                require(entry.Item && entry.Amount >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view kLabel = "items/fuzz.json";
    const std::string_view text = fuzz::textOf(data, size);
    DataAssetLibrary library(GRIM_CONTENT_DIR);
    std::vector<std::string> errors;
    if (!library.add("items/fuzz", text, errors)) {
        fuzz::requireLabelled(errors, kLabel);
        return 0;
    }
    require(errors.empty());
    NullLogger log;
    std::shared_ptr<DataAsset> asset = library.get("items/fuzz", log);
    require(asset && asset->assetId == "items/fuzz");
    checkAsset(*asset);

    const std::string again = written(*asset);
    require(library.add("items/again", again, errors));
    require(written(*library.get("items/again", log)) == again);
    return 0;
}
