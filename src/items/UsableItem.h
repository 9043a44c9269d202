#pragma once
// Items used from the inventory (medkits, bandages, drinks): a list of effects run in order. Every slot
// holding one shares the definition itself. A consumable one is used up by use (the inventory takes one
// unit); a non-consumable one cannot be used from the inventory.
#include <memory>
#include <vector>

#include "items/Item.h"
#include "items/UsableItemEffect.h"

namespace grim {

class UsableItem : public Item {
    GRIM_ASSET_KIND(UsableItem, Item)
  public:
    bool IsConsumable = false;
    AssetRef Chest; // pick-up template spawned when thrown away
    std::vector<std::shared_ptr<UsableItemEffect>> Effects;

    // Spawns the pick-up; the definition stays.
    void Destroy(Scene& scene) override;
    std::string GetItemType() const override; // "Consumable" or "Usable"
    // Every effect's description, each followed by a line break.
    std::string GetDescription(const Wording& say = {}) const override;
    // Runs every effect with this item and the character, in list order.
    virtual void Use(Character& character);
    // Whether one of its effects heals (the quick-heal key looks for such an item).
    bool heals() const;

    void checkFields(std::vector<AssetProblem>& problems) const override;
};

} // namespace grim
