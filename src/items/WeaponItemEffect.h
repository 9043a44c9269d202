#pragma once
// A weapon's round count kept as an effect asset. It does nothing when used and describes nothing, so a
// usable item may not list it among its Effects (the item then refuses to load).
#include "items/UsableItemEffect.h"

namespace grim {

class WeaponItemEffect : public UsableItemEffect {
    GRIM_ASSET_KIND(WeaponItemEffect, UsableItemEffect)
  public:
    int Patron = 0;

    void ExecuteEffect(UsableItem&, Character&) override {}
    std::string GetDescription(const Wording& = {}) const override { return {}; }
};

} // namespace grim
