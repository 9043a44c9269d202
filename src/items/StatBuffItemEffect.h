#pragma once
// A timed agility buff: a flat modifier of AgilityBuff, granted by the item used, for Duration seconds of
// game time (the character's routine "RemoveBuff" takes exactly that modifier off again).
#include "items/UsableItemEffect.h"

namespace grim {

class StatBuffItemEffect : public UsableItemEffect {
    GRIM_ASSET_KIND(StatBuffItemEffect, UsableItemEffect)
  public:
    int AgilityBuff = 0;
    float Duration = 0; // seconds

    void ExecuteEffect(UsableItem& item, Character& character) override;
    std::string GetDescription(const Wording& say = {}) const override; // "Grants 5 Agility for 2.5 seconds."
    void checkFields(std::vector<AssetProblem>& problems) const override;
};

} // namespace grim
