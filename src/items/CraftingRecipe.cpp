/*
 * Turns materials in a container into results, one unit at a time. Craft runs both checks first
 * and changes the container only when they pass, then removes materials before adding results. A
 * failed check logs its reason and returns false.
 */
#include "items/CraftingRecipe.h"

namespace grim {

GRIM_REGISTER_ASSET(CraftingRecipe) {
    k.field("Materials", &CraftingRecipe::Materials, "items taken: [{\"Item\": <id>, \"Amount\": n}, ...]");
    k.field("Results", &CraftingRecipe::Results, "items made: [{\"Item\": <id>, \"Amount\": n}, ...]");
}

bool CraftingRecipe::CanCraft(const IItemContainer& container, Logger& log) const {
    return HasMaterials(container, log) && HasSpace(container, log);
}

bool CraftingRecipe::HasMaterials(const IItemContainer& container, Logger& log) const {
    // Stops at the first material that is short, so one message is logged however many are
    // missing. An empty list passes.
    for (const ItemAmount& m : Materials)
        if (container.ItemCount(m.Item->ID()) < m.Amount) {
            log.warn(kMissingMaterials);
            return false;
        }
    return true;
}

bool CraftingRecipe::HasSpace(const IItemContainer& container, Logger& log) const {
    // Every result against the free room together: two results that each fit alone may not fit both.
    std::vector<ItemAmount> made;
    // Entries of zero or fewer units are left out, just as AddResults adds nothing for them.
    for (const ItemAmount& r : Results)
        if (r.Amount > 0) made.push_back(r);
    if (container.CanAddItems(made)) return true;
    log.warn(kNoRoom);
    return false;
}

bool CraftingRecipe::Craft(IItemContainer& container, Logger& log) const {
    // Room is judged while the materials are still inside, so the space they would free is not
    // counted.
    if (!CanCraft(container, log)) return false;
    RemoveMaterials(container);
    AddResults(container, log);
    return true;
}

void CraftingRecipe::RemoveMaterials(IItemContainer& container) const {
    for (const ItemAmount& m : Materials)
        for (int n = 0; n < m.Amount; ++n) {
            // The unit comes back to us and is released here: spent, not thrown into the world.
            ItemPtr spent = container.RemoveItem(m.Item->ID());
            // An empty pointer means the container has no more of this item; the next material is
            // still tried.
            if (!spent) break;
        }
}

void CraftingRecipe::AddResults(IItemContainer& container, Logger& log) const {
    for (const ItemAmount& r : Results)
        for (int n = 0; n < r.Amount; ++n)
            if (!container.AddItem(r.Item->GetCopy())) {
                // With an amount of 5 and a refusal at n = 3, the log reports 2 units. The loop
                // then goes on to the next result.
                log.error("crafting \"" + assetId + "\": the container refused " +
                          std::to_string(r.Amount - n) + " of \"" + r.Item->ID() +
                          "\" although it said they fit");
                break;
            }
}

void CraftingRecipe::checkFields(std::vector<AssetProblem>& problems) const {
    if (Results.empty()) problems.push_back({"Results", "a recipe makes at least one item"});
}

} // namespace grim
