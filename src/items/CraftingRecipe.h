#pragma once
// A crafting recipe (content/recipes/<name>.json): materials taken from a container, results put into it.
// Crafting first checks that every material is there and that all results fit together; when either
// fails it logs why and changes nothing. Spent materials are released, not thrown away: nothing lands
// in the world.
#include <vector>

#include "items/IItemContainer.h"
#include "items/Item.h"
#include "platform/Log.h"

namespace grim {

class CraftingRecipe : public DataAsset {
    GRIM_ASSET_KIND(CraftingRecipe, DataAsset)
  public:
    static constexpr const char* kMissingMaterials = "You don't have the required materials.";
    static constexpr const char* kNoRoom = "Your inventory is full.";

    std::vector<ItemAmount> Materials;
    std::vector<ItemAmount> Results;

    // HasMaterials, and only then HasSpace.
    bool CanCraft(const IItemContainer& container, Logger& log) const;
    // Every material in its amount (logs kMissingMaterials when one is short).
    bool HasMaterials(const IItemContainer& container, Logger& log) const;
    // Room for all results at once, before anything is removed (logs kNoRoom when they do not fit).
    bool HasSpace(const IItemContainer& container, Logger& log) const;
    // Both checks, then the materials out and the results in; nothing changes when a check fails.
    bool Craft(IItemContainer& container, Logger& log) const;
    void RemoveMaterials(IItemContainer& container) const;
    // Adds a fresh copy for every unit of every result. Cannot fail once HasSpace held; a container that
    // refuses anyway is logged as an error (with what was not added).
    void AddResults(IItemContainer& container, Logger& log) const;

    void checkFields(std::vector<AssetProblem>& problems) const override;
};

} // namespace grim
