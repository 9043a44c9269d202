/*
 * Runs, describes and checks an item through its list of effects. Use and GetDescription walk the
 * list in the same order, so the description reads in the order in which the effects run. Use
 * itself takes no unit away; that is left to the caller.
 */
#include "items/UsableItem.h"

#include <algorithm>

#include "items/HealItemEffect.h"

#include "items/WeaponItemEffect.h"

namespace grim {

GRIM_REGISTER_ASSET(UsableItem) {
    k.field("IsConsumable", &UsableItem::IsConsumable, "used up by use; otherwise it cannot be used");
    k.field("Chest", &UsableItem::Chest, "pick-up template spawned when thrown away");
    k.field("Effects", &UsableItem::Effects, "effect assets run in order on use (\"items/effects/<name>\")");
}

void UsableItem::Destroy(Scene& scene) {
    SpawnPickup(scene, Chest);
}

std::string UsableItem::GetItemType() const {
    return IsConsumable ? "Consumable" : "Usable";
}

std::string UsableItem::GetDescription(const Wording& say) const {
    std::string& text = sb();
    // The buffer is held by reference and may still contain an earlier text, so it is emptied
    // first; the caller gets a copy.
    text.clear();
    for (const auto& effect : Effects)
        text += effect->GetDescription(say) + "\n";
    return text;
}

void UsableItem::Use(Character& character) {
    for (const auto& effect : Effects)
        effect->ExecuteEffect(*this, character);
}

void UsableItem::checkFields(std::vector<AssetProblem>& problems) const {
    Item::checkFields(problems);
    // The position goes into the field name, so a wrong second entry is reported as "Effects[1]";
    // every wrong entry gets its own problem.
    for (std::size_t n = 0; n < Effects.size(); ++n)
        if (dynamic_cast<const WeaponItemEffect*>(Effects[n].get()))
            problems.push_back(
                {"Effects[" + std::to_string(n) + "]",
                 "\"" + Effects[n]->assetId + "\" is a WeaponItemEffect, which does nothing when used"});
}

bool UsableItem::heals() const {
    return std::any_of(Effects.begin(), Effects.end(),
                       [](const auto& e) { return dynamic_cast<const HealItemEffect*>(e.get()) != nullptr; });
}

} // namespace grim
