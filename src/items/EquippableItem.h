#pragma once
// Carried weapons and gear: eight stat bonuses (flat points and percentages as fractions), the equipment
// slot that takes it, the weapon slot `i` stored under "Weapons" when it is drawn, and the pick-up left
// in the world when it is thrown away. Every container slot holds a copy of its own.
#include "items/Item.h"

namespace grim {

class EquippableItem : public Item {
    GRIM_ASSET_KIND(EquippableItem, Item)
  public:
    int StrengthBonus = 0, AgilityBonus = 0, IntelligenceBonus = 0, VitalityBonus = 0;
    // Fractions: 0.1 is 10 %.
    float StrengthPercentBonus = 0, AgilityPercentBonus = 0, IntelligencePercentBonus = 0,
          VitalityPercentBonus = 0;
    grim::EquipmentType EquipmentType = grim::EquipmentType::Helmet;
    int i = 0;      // weapon slot number (the "Weapons" slot table)
    AssetRef Chest; // pick-up template spawned when thrown away

    ItemPtr GetCopy() override;
    // Spawns the pick-up and puts the drawn weapon away when it is this item: the firearm whose
    // idPatonInWeapon is `i`, or the axe while the stored slot is `i`. Other held weapons stay drawn.
    void Destroy(Scene& scene) override;
    std::string GetItemType() const override; // the equipment type's name: "Helmet", "Weapon1", ...
    std::string
    GetDescription(const Wording& say = {}) const override; // one line per bonus that is not 0: "+5 Strength", "+10% Agility"
    // Draws it: stores `i` under "Weapons" (the caller then shows the slot's weapon).
    virtual void Actives(Character& character);
};

} // namespace grim
