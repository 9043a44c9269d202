#pragma once
// The equipment panel: one slot per equipment type, whose click and drag events it passes on (pointer
// enter and exit are not). Equipping through the panel puts the item on the wearer (Character::Equip: its
// stat bonuses) and taking it off takes them away again (Character::Unequip).
#include <vector>

#include "items/EquipmentSlot.h"
#include "items/SlotEventRelay.h"
#include "platform/Component.h"

namespace grim {

class Character;

class EquipmentPanel : public Component, public SlotEventRelay {
    GRIM_COMPONENT(EquipmentPanel, Component)
  public:
    std::vector<ComponentRef<EquipmentSlot>> EquipmentSlots; // collected below equipmentSlotsParent
    ObjectRef equipmentSlotsParent;
    ComponentRef<Character> character; // whose equipment this is; the player's when left out

    EquipmentPanel() : SlotEventRelay(false) {}

    // Puts an equippable `item` into the first slot of its type, with amount 1; `previous` receives what that
    // slot held (or nothing). False, with nothing changed, when the item goes in no slot of this panel.
    bool AddItem(const ItemPtr& item, ItemPtr& previous);
    // Empties the first slot holding this very item; false when none does.
    bool RemoveItem(const Item& item);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    Character* wearer() const;
    bool wired_ = false;
};

} // namespace grim
