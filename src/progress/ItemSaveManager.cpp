#include "progress/ItemSaveManager.h"

#include "player/Character.h"

namespace grim {

GRIM_REGISTER(ItemSaveManager) {
    t.field("itemDatabase", &ItemSaveManager::itemDatabase, "the item database saved ids are looked up in");
}

void ItemSaveManager::LoadInventory(Character&) {}
void ItemSaveManager::LoadEquipment(Character&) {}
void ItemSaveManager::SaveInventory(Character&) {}
void ItemSaveManager::SaveEquipment(Character&) {}
void ItemSaveManager::SaveIfChanged(Character&) {}
bool ItemSaveManager::SaveItems(const std::vector<BaseItemSlot*>&, std::string_view) { return true; }

} // namespace grim
