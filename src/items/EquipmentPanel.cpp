/*
 * Moves gear in and out of typed slots and keeps the wearer's stats in step. AddItem and
 * RemoveItem change the slot first and then have the wearer equip or unequip the item. The wearer
 * is looked up anew for each change, so it may appear after the panel does. Slot events are
 * relayed from start until onDestroy.
 */
#include "items/EquipmentPanel.h"

#include "items/EquippableItem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/Character.h"

namespace grim {

GRIM_REGISTER(EquipmentPanel) {
    t.field("EquipmentSlots", &EquipmentPanel::EquipmentSlots,
            "the slots; collected below equipmentSlotsParent when the level loads if left out");
    t.field("equipmentSlotsParent", &EquipmentPanel::equipmentSlotsParent, "the object holding the slots");
    t.field("character", &EquipmentPanel::character, "who wears the equipment; the player when left out");
}

namespace {
// The character's side of equipping: its stats gain and lose the item's bonuses.
void putOn(Character* who, const ItemPtr& item) {
    // A plain item fails the cast and a missing wearer is null; in both cases no stats change.
    if (auto* gear = dynamic_cast<EquippableItem*>(item.get()); who && gear) who->Equip(*gear);
}
void takeOff(Character* who, const ItemPtr& item) {
    if (auto* gear = dynamic_cast<EquippableItem*>(item.get()); who && gear) who->Unequip(*gear);
}
} // namespace

void EquipmentPanel::awake() {
    if (!EquipmentSlots.empty()) return;
    const GameObject& root = equipmentSlotsParent ? *equipmentSlotsParent : gameObject();
    for (EquipmentSlot* slot : root.getComponentsInChildren<EquipmentSlot>(true)) {
        slot->Prepare();
        EquipmentSlots.emplace_back(slot);
    }
}

void EquipmentPanel::start() {
    wired_ = true;
    for (const auto& ref : EquipmentSlots) {
        if (ref) relay(*ref);
    }
}

void EquipmentPanel::onDestroy() {
    if (!wired_) return;
    for (const auto& ref : EquipmentSlots) {
        if (ref) stopRelaying(*ref);
    }
}

// May return null, when no character is set and no object tagged "Player" has one.
Character* EquipmentPanel::wearer() const {
    if (character) return character.get();
    GameObject* player = scene().findWithTag("Player");
    return player ? player->getComponent<Character>() : nullptr;
}

bool EquipmentPanel::AddItem(const ItemPtr& item, ItemPtr& previous) {
    // Cleared before the checks, so a refused item leaves the caller with null and not an old
    // value.
    previous = nullptr;
    if (!item) return false;
    const auto* gear = dynamic_cast<const EquippableItem*>(item.get());
    if (!gear) return false;
    for (const auto& ref : EquipmentSlots) {
        EquipmentSlot* slot = ref.get();
        if (!slot || slot->EquipmentType != gear->EquipmentType) continue;
        // Has to be read before setItem replaces it; the caller is then the one to find the old
        // item a place.
        previous = slot->Item();
        slot->setItem(item);
        slot->setAmount(1);
        Character* who = wearer();
        if (previous) takeOff(who, previous);
        putOn(who, item);
        return true;
    }
    return false;
}

bool EquipmentPanel::RemoveItem(const Item& item) {
    for (const auto& ref : EquipmentSlots) {
        EquipmentSlot* slot = ref.get();
        // Compares addresses, so another copy of the same kind of item does not match.
        if (!slot || slot->Item().get() != &item) continue;
        // Keeps the item alive while the slot lets go of it, since takeOff still reads its
        // bonuses.
        const ItemPtr worn = slot->Item();
        slot->setItem(nullptr);
        slot->setAmount(0);
        takeOff(wearer(), worn);
        return true;
    }
    return false;
}

} // namespace grim
