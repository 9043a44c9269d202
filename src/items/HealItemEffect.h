#pragma once
// Adds hit points. No upper bound here: the character brings its hit points back to 100 in its next frame.
#include "items/UsableItemEffect.h"

namespace grim {

class HealItemEffect : public UsableItemEffect {
    GRIM_ASSET_KIND(HealItemEffect, UsableItemEffect)
  public:
    int HealAmount = 0;

    void ExecuteEffect(UsableItem& item, Character& character) override;
    std::string GetDescription(const Wording& say = {}) const override; // "Heals for 50 health."
};

} // namespace grim
