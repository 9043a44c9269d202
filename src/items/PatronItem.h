#pragma once
// Ammunition: `patron` rounds for the firearm whose `id` is `idp`. Copied into every slot that holds it.
#include "items/Item.h"

namespace grim {

class PatronItem : public Item {
    GRIM_ASSET_KIND(PatronItem, Item)
  public:
    int patron = 0;     // rounds one unit adds to the held firearm's reserve
    int idp = 0;        // the GunScript id it fits (the inventory checks it before Actives)
    AssetRef PatronBox; // pick-up template spawned when thrown away

    ItemPtr GetCopy() override;
    void Destroy(Scene& scene) override;
    // Adds `patron` to the reserve (bulletsIHave) of the held firearm (tag "Weapon"); nothing without one.
    virtual void Actives(Character& character);
};

} // namespace grim
