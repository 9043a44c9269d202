// The inventory side of the player character: what taps, drags and drops on item slots do, the stash
// beside the inventory, throwing items away, and the keys that open the bag and heal.
#include <algorithm>

#include "items/BaseItemSlot.h"
#include "items/DropItemArea.h"
#include "items/EquipmentPanel.h"
#include "items/EquipmentSlot.h"
#include "items/EquippableItem.h"
#include "items/FlareItem.h"
#include "items/Inventory.h"
#include "items/ItemContainer.h"
#include "items/ItemTooltip.h"
#include "items/PatronItem.h"
#include "items/QuestionDialog.h"
#include "items/UsableItem.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "progress/ItemSaveManager.h"
#include "ui/WarningLine.h"
#include "weapons/GunScript.h"
#include "weapons/WeaponManager.h"

namespace grim {

namespace {

bool isWeapon(const EquippableItem& item) {
    return item.EquipmentType == EquipmentType::Weapon1 || item.EquipmentType == EquipmentType::Weapon2;
}

// The events of a container or panel that the drag handlers serve, and those an open stash adds.
template <class Each> void forDragEvents(SlotEventRelay& relay, Each&& each) {
    each(relay.OnBeginDragEvent, &Character::BeginDrag);
    each(relay.OnEndDragEvent, &Character::EndDrag);
    each(relay.OnDragEvent, &Character::Drag);
    each(relay.OnDropEvent, &Character::Drop);
}

template <class Each> void forStashEvents(SlotEventRelay& relay, Each&& each) {
    each(relay.OnRightClickEvent, &Character::TransferToInventory);
    each(relay.OnPointerEnterEvent, &Character::ShowTooltip);
    each(relay.OnPointerExitEvent, &Character::HideTooltip);
    forDragEvents(relay, each);
}

using SlotHandler = void (Character::*)(BaseItemSlot*);
auto subscribing(Character* who) {
    return [who](SlotEvent& e, SlotHandler m) { e.subscribe(who, m); };
}
auto unsubscribing(Character* who) {
    return [who](SlotEvent& e, SlotHandler m) { e.unsubscribe(who, m); };
}

} // namespace

// ---- wiring ------------------------------------------------------------------------------------------

void Character::wireInventory() {
    if (grim::Inventory* bag = Inventory.get()) {
        bag->OnRightClickEvent.subscribe(this, &Character::InventoryRightClick);
        forDragEvents(*bag, subscribing(this));
        // The bag's hover shows the item tooltip, so the player can read what an item does before using it.
        bag->OnPointerEnterEvent.subscribe(this, &Character::ShowTooltip);
        bag->OnPointerExitEvent.subscribe(this, &Character::HideTooltip);
    }
    if (EquipmentPanel* panel = equipmentPanel.get()) {
        panel->OnRightClickEvent.subscribe(this, &Character::EquipmentPanelRightClick);
        forDragEvents(*panel, subscribing(this));
    }
    if (dropItemArea) dropItemArea->OnDropEvent.subscribe(this, &Character::DropItemOutsideUI);
}

void Character::unwireInventory() {
    auto drop = [this](SlotEventRelay* relay) {
        if (!relay) return;
        for (SlotEvent* e :
             {&relay->OnPointerEnterEvent, &relay->OnPointerExitEvent, &relay->OnRightClickEvent,
              &relay->OnBeginDragEvent, &relay->OnEndDragEvent, &relay->OnDragEvent, &relay->OnDropEvent})
            e->unsubscribeAll(this);
    };
    drop(Inventory.get());
    drop(equipmentPanel.get());
    drop(openItemContainer.get());
    if (dropItemArea) dropItemArea->OnDropEvent.unsubscribeAll(this);
    if (reallyDropItemDialog) reallyDropItemDialog->OnYesEvent.unsubscribeAll(this);
}

void Character::Warn(std::string text) {
    if (TextWarn) WarningLine::show(*TextWarn, std::move(text));
}

void Character::playCloseItem() {
    if (audioSource && !CloseItem.empty()) audioSource->playOneShot(CloseItem);
}

// ---- taps ----------------------------------------------------------------------------------------------

void Character::InventoryRightClick(BaseItemSlot* slot) {
    if (!slot || !slot->Item()) return;
    const ItemPtr item = slot->Item(); // held: using it may empty the slot
    if (auto* gear = dynamic_cast<EquippableItem*>(item.get())) {
        if (isWeapon(*gear)) {
            gear->Actives(*this);
            weaponActivated(gear->i);
        } else {
            wearFromSlot(*slot);
        }
        return; // a weapon stays in the bag; worn gear left it
    }
    if (auto* flare = dynamic_cast<FlareItem*>(item.get())) {
        flare->Actives(*this);
        weaponActivated(flare->i);
        return;
    }
    if (auto* usable = dynamic_cast<UsableItem*>(item.get())) {
        if (HP >= 100) {
            Warn(kMaximumHealth);
        } else if (HP <= 98 && usable->IsConsumable) {
            usable->Use(*this);
            if (Inventory) Inventory->RemoveItem(*item);
            playCloseItem();
        }
        return;
    }
    if (auto* rounds = dynamic_cast<PatronItem*>(item.get())) {
        GameObject* weapon = scene().findWithTag("Weapon");
        auto* firearm = weapon ? weapon->getComponent<GunScript>() : nullptr;
        if (!firearm) return;
        if (rounds->idp != firearm->id) {
            Warn(kInvalidChuckType);
            return;
        }
        rounds->Actives(*this);
        if (Inventory) Inventory->RemoveItem(*item);
        playCloseItem();
    }
}

void Character::EquipmentPanelRightClick(BaseItemSlot* slot) {
    if (!slot || !slot->Item()) return;
    auto* gear = dynamic_cast<EquippableItem*>(slot->Item().get());
    if (!gear) return;
    if (isWeapon(*gear)) {
        gear->Actives(*this);
        weaponActivated(gear->i);
        return;
    }
    // Worn gear taken off goes back into the bag, when it has room.
    if (!Inventory || !Inventory->CanAddItem(*gear, 1) || !equipmentPanel) {
        if (Inventory) Warn("Inventory is full");
        return;
    }
    const ItemPtr worn = slot->Item();
    equipmentPanel->RemoveItem(*worn);
    Inventory->AddItem(worn);
    playCloseItem();
}

void Character::wearFromSlot(BaseItemSlot& slot) {
    if (!equipmentPanel) return;
    const ItemPtr item = slot.Item();
    ItemPtr previous;
    if (!equipmentPanel->AddItem(item, previous)) return;
    // One unit goes on; what was worn takes its place in the bag (the slot held one unit of gear).
    slot.setAmount(slot.Amount() - 1);
    if (previous) {
        if (!slot.Item()) {
            slot.setItem(previous);
            slot.setAmount(1);
        } else if (!Inventory || !Inventory->AddItem(previous)) {
            previous->Destroy(scene());
        }
    }
    playCloseItem();
}

// An item has just stored its weapon slot under "Weapons": show it, and let the carrier draw it.
void Character::weaponActivated(int weaponSlot) {
    playCloseItem();
    Weapons();
    if (weaponSlot < 0 || weaponSlot >= static_cast<int>(weaponNumbers.size())) return;
    const int number = weaponNumbers[weaponSlot];
    if (number <= 0) return;
    if (WeaponManager* carrier = gameObject().getComponentInChildren<WeaponManager>(true))
        carrier->DrawWeapon(number);
}

// ---- drags ---------------------------------------------------------------------------------------------

void Character::BeginDrag(BaseItemSlot* slot) {
    if (!slot || !slot->Item()) return;
    dragItemSlot = slot;
    const VirtualInput& input = *services().input;
    splitDrag_ = input.getKey(Key::LeftShift) || input.getKey(Key::RightShift);
    if (!draggableItem) return;
    draggableItem->sprite = slot->Item()->Icon;
    draggableItem->raycastTarget = false; // it must never catch the drop it is carrying
    placeDragImage(slot->pointerPosition());
    draggableItem->gameObject().setActive(true);
}

void Character::Drag(BaseItemSlot* slot) {
    if (slot && dragItemSlot) placeDragImage(slot->pointerPosition());
}

void Character::EndDrag(BaseItemSlot*) {
    dragItemSlot = nullptr;
    splitDrag_ = false;
    if (draggableItem) draggableItem->gameObject().setActive(false);
}

void Character::placeDragImage(Vec2 screen) {
    GameObject* parent = draggableItem->gameObject().parent();
    auto* rect = draggableItem->getComponent<RectTransform>();
    auto* parentRect = parent ? parent->getComponent<RectTransform>() : nullptr;
    Vec2 local;
    if (!rect || !parentRect || !screenPointToLocal(*parentRect, screen, nullptr, local)) return;
    // The image's anchor point, seen from the parent's pivot.
    const Rect area = parentRect->rect();
    const Vec2 anchor{area.x + rect->anchorMin.x * area.width, area.y + rect->anchorMin.y * area.height};
    rect->anchoredPosition = local - anchor;
}

void Character::Drop(BaseItemSlot* target) {
    BaseItemSlot* from = dragItemSlot.get();
    if (!from || !target || target == from || !from->Item()) return;
    const ItemPtr item = from->Item();
    if (splitDrag_ && !target->Item() && from->Amount() > 1 && target->CanReceiveItem(item.get())) {
        // Shift held: half of the stack (rounded down) goes to the empty slot.
        const int moved = from->Amount() / 2;
        target->setItem(item->GetCopy());
        target->setAmount(moved);
        from->setAmount(from->Amount() - moved);
        return;
    }
    if (target->CanAddStack(*item, 1)) {
        const int moved = std::min(item->MaximumStacks - target->Amount(), from->Amount());
        target->setAmount(target->Amount() + moved);
        from->setAmount(from->Amount() - moved);
        return;
    }
    if (target->CanReceiveItem(item.get()) && from->CanReceiveItem(target->Item().get()))
        swapItems(*from, *target);
}

void Character::swapItems(BaseItemSlot& from, BaseItemSlot& target) {
    const ItemPtr leaving = from.Item(), arriving = target.Item();
    const int leavingAmount = from.Amount(), arrivingAmount = target.Amount();
    from.setItem(arriving);
    from.setAmount(arrivingAmount);
    target.setItem(leaving);
    target.setAmount(leavingAmount);
    // What enters an equipment slot is worn and what leaves one is taken off, so the stats follow the panel.
    auto follow = [this](BaseItemSlot& slot, const ItemPtr& before, const ItemPtr& now) {
        if (!dynamic_cast<EquipmentSlot*>(&slot)) return;
        if (auto* off = dynamic_cast<EquippableItem*>(before.get())) Unequip(*off);
        if (auto* on = dynamic_cast<EquippableItem*>(now.get())) Equip(*on);
    };
    follow(from, leaving, arriving);
    follow(target, arriving, leaving);
}

// ---- throwing away -------------------------------------------------------------------------------------

void Character::DropItemOutsideUI() {
    BaseItemSlot* slot = dragItemSlot.get();
    if (!slot || !reallyDropItemDialog) return;
    reallyDropItemDialog->Show();
    // The answer acts on this slot, and only while it still holds what the player asked about.
    pendingDropSlot_ = slot;
    pendingDropItem_ = slot->Item();
    pendingDropAmount_ = slot->Amount();
    reallyDropItemDialog->OnYesEvent.subscribe(this, &Character::confirmDrop);
}

void Character::confirmDrop() {
    BaseItemSlot* slot = pendingDropSlot_.get();
    const bool unchanged =
        slot && slot->Item() && slot->Item() == pendingDropItem_ && slot->Amount() == pendingDropAmount_;
    pendingDropSlot_ = nullptr;
    pendingDropItem_ = nullptr;
    if (unchanged) DestroyItemInSlot(slot);
}

void Character::DestroyItemInSlot(BaseItemSlot* slot) {
    if (!slot || !slot->Item()) return;
    const ItemPtr item = slot->Item();
    const int units = std::max(1, slot->Amount());
    if (auto* gear = dynamic_cast<EquippableItem*>(item.get()); gear && dynamic_cast<EquipmentSlot*>(slot))
        Unequip(*gear);
    slot->setItem(nullptr);
    // Every unit lands in the world, so nothing of the stack is lost.
    for (int unit = 0; unit < units; ++unit)
        item->Destroy(scene());
}

// ---- a stash beside the bag ----------------------------------------------------------------------------

void Character::TransferToItemContainer(BaseItemSlot* slot) {
    ItemContainer* stash = openItemContainer.get();
    if (!slot || !slot->Item() || !stash || !Inventory || !stash->CanAddItem(*slot->Item(), 1)) return;
    const ItemPtr item = slot->Item();
    Inventory->RemoveItem(*item);
    stash->AddItem(item);
}

void Character::TransferToInventory(BaseItemSlot* slot) {
    ItemContainer* stash = openItemContainer.get();
    if (!slot || !slot->Item() || !stash || !Inventory || !Inventory->CanAddItem(*slot->Item(), 1)) return;
    const ItemPtr item = slot->Item();
    stash->RemoveItem(*item);
    Inventory->AddItem(item);
}

void Character::OpenItemContainer(ItemContainer& container) {
    if (openItemContainer.get() == &container) return;
    if (ItemContainer* other = openItemContainer.get()) CloseItemContainer(*other);
    openItemContainer = &container;
    if (Invent) Invent->setActive(true); // the stash's slots are worked from the bag beside them
    if (Inventory) {
        Inventory->OnRightClickEvent.unsubscribe(this, &Character::InventoryRightClick);
        Inventory->OnRightClickEvent.subscribe(this, &Character::TransferToItemContainer);
    }
    forStashEvents(container, subscribing(this));
}

void Character::CloseItemContainer(ItemContainer& container) {
    if (openItemContainer.get() != &container) return;
    openItemContainer = nullptr;
    if (Inventory) {
        Inventory->OnRightClickEvent.subscribe(this, &Character::InventoryRightClick);
        Inventory->OnRightClickEvent.unsubscribe(this, &Character::TransferToItemContainer);
    }
    forStashEvents(container, unsubscribing(this));
    HideTooltip(nullptr);
}

// ---- tooltip, keys -------------------------------------------------------------------------------------

void Character::ShowTooltip(BaseItemSlot* slot) {
    if (itemTooltip && slot && slot->Item() && !dragItemSlot) itemTooltip->ShowTooltip(*slot->Item());
}

void Character::HideTooltip(BaseItemSlot*) {
    if (itemTooltip) itemTooltip->HideTooltip();
}

void Character::tendInventory() {
    // A window closed under a drag sends no end of it: end it here, or the image would wait for the next
    // opening at the spot the pointer left it.
    if (dragItemSlot && !dragItemSlot->gameObject().activeInHierarchy()) EndDrag(nullptr);
    const VirtualInput& input = *services().input;
    if (input.getButtonDown("Inventory") && Invent) {
        const bool open = !Invent->activeSelf();
        Invent->setActive(open);
        if (!open) HideTooltip(nullptr);
    }
    if (input.getButtonDown("QuickHeal")) QuickHeal();
}

void Character::QuickHeal() {
    if (!Inventory) return;
    for (const auto& ref : Inventory->ItemSlots) {
        ItemSlot* slot = ref.get();
        auto* usable = slot ? dynamic_cast<UsableItem*>(slot->Item().get()) : nullptr;
        if (usable && usable->IsConsumable && usable->heals()) {
            InventoryRightClick(slot);
            return;
        }
    }
    Warn("Nothing to heal with");
}

// ---- keeping the items ---------------------------------------------------------------------------------

void Character::SaveItems() {
    if (!itemSaveManager) return;
    itemSaveManager->SaveEquipment(*this);
    itemSaveManager->SaveInventory(*this);
}

void Character::onDestroy() {
    services().files->OnSaveRequested.unsubscribeAll(this);
    unwireInventory();
    SaveItems();
}

} // namespace grim
