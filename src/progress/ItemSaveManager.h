#pragma once
// Keeps the player's items from one game to the next: the inventory in "Inventory.dat" and the equipment
// in "Equipment.dat" of the data folder (SceneServices::files), as item container records (SaveRecords.h).
// The character asks for a load when it starts and for a save every frame; a save writes only when what
// the files would hold changed since the last write, so nothing touches the disk while nothing changes.
// The character also saves when it goes and when the game asks for a save (before the background, at quit).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace grim {

class BaseItemSlot;
class Character;

class ItemSaveManager : public Component {
    GRIM_COMPONENT(ItemSaveManager, Component)
  public:
    AssetRef itemDatabase; // the item database asset the saved ids are looked up in
    static constexpr std::string_view InventoryFileName = "Inventory";
    static constexpr std::string_view EquipmentFileName = "Equipment";

    void LoadInventory(Character& character);
    void LoadEquipment(Character& character);
    void SaveInventory(Character& character);
    void SaveEquipment(Character& character);
    // The per-frame save: writes each file only when its slots changed since it was last written or read.
    void SaveIfChanged(Character& character);
    // Writes the slots under `fileName` (without ".dat"); false (logged) when the file could not be written.
    bool SaveItems(const std::vector<BaseItemSlot*>& slots, std::string_view fileName);
};

} // namespace grim
