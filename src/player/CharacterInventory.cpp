// The inventory side of the player character: what taps, drags and drops on item slots do.
#include "items/BaseItemSlot.h"
#include "items/Inventory.h"
#include "items/ItemContainer.h"
#include "player/Character.h"
#include "platform/DataFiles.h"
#include "progress/ItemSaveManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "ui/WarningLine.h"

namespace grim {

void Character::Warn(std::string text) {
    if (TextWarn) WarningLine::show(*TextWarn, std::move(text));
}

void Character::InventoryRightClick(BaseItemSlot*) {}
void Character::EquipmentPanelRightClick(BaseItemSlot*) {}
void Character::BeginDrag(BaseItemSlot*) {}
void Character::Drag(BaseItemSlot*) {}
void Character::EndDrag(BaseItemSlot*) {}
void Character::Drop(BaseItemSlot*) {}
void Character::TransferToItemContainer(BaseItemSlot*) {}
void Character::TransferToInventory(BaseItemSlot*) {}
void Character::ShowTooltip(BaseItemSlot*) {}
void Character::HideTooltip(BaseItemSlot*) {}
void Character::DestroyItemInSlot(BaseItemSlot*) {}
void Character::DropItemOutsideUI() {}

void Character::OpenItemContainer(ItemContainer& container) {
    openItemContainer = &container;
}

void Character::CloseItemContainer(ItemContainer&) {
    openItemContainer = nullptr;
}

void Character::SaveItems() {
    if (!itemSaveManager) return;
    itemSaveManager->SaveEquipment(*this);
    itemSaveManager->SaveInventory(*this);
}

void Character::onDestroy() {
    services().files->OnSaveRequested.unsubscribeAll(this);
    SaveItems();
}

} // namespace grim
