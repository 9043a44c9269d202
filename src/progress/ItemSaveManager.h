#pragma once
// Keeps the player's items from one game to the next: the inventory in "Inventory.dat" and the equipment
// in "Equipment.dat" of the data folder (SceneServices::files), as item container records (SaveRecords.h):
// one entry per slot, in slot order, the item's id and the slot's amount, null for an empty slot.
//
// The character asks for a load when it starts (equipment, then inventory) and for a save every frame; a
// save writes a file only when its slots changed since it was last written or read (the same item object
// and amount in every slot), so nothing touches the disk, and nothing is allocated, while nothing changes.
// It also saves when the game asks (before the background, at quit) and when it goes; so does the manager
// when it goes first, for the character it serves, and so does a closing scene before it takes away any of
// the level's objects (ItemSaveGuard). A slot already gone counts as holding what was last written, so a
// teardown never writes an emptied inventory.
//
// Nothing the player had is dropped on the way:
// - an id the item database does not know keeps its entry (id and amount) in its slot's place, written back
//   unchanged while that slot stays empty; something put into that slot replaces it (said in the log);
// - a file with more entries than the inventory has slots puts the extra stacks into free slots; what finds
//   no room stays in the file after the slots (said in the log) and is tried again at the next load;
// - a file that cannot be decoded is refused with the reason, before anything is emptied, and moved aside
//   ("Inventory.dat.damaged", ...) so the next save does not overwrite it; a file that cannot be read at
//   all (permissions, the disk) is left alone and not written for the rest of the run;
// - an amount of 0 or less is an empty slot; one above the item's MaximumStacks is cut to it (said once).
//
// The equipment file holds the equipment panel's slots. Loading puts each item back on (through the
// panel, so the character wears it); items that fit no free slot of the panel, as in files where the
// equipment was a list of items, go into the inventory, and stay there after the inventory is loaded.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "items/Item.h"
#include "platform/Component.h"
#include "platform/nrbf/SaveRecords.h"

namespace grim {

class BaseItemSlot;
class Character;
class ItemDatabase;

class ItemSaveManager : public Component {
    GRIM_COMPONENT(ItemSaveManager, Component)
  public:
    AssetRef itemDatabase; // the item database asset the saved ids are looked up in
    static constexpr std::string_view InventoryFileName = "Inventory";
    static constexpr std::string_view EquipmentFileName = "Equipment";
    // After a write failed, the per-frame save waits this long (real time) before it tries again.
    static constexpr double kRetrySeconds = 2.0;

    void LoadInventory(Character& character);
    void LoadEquipment(Character& character);
    // Write the file now if what it would hold changed (or it was never written or read this run).
    void SaveInventory(Character& character);
    void SaveEquipment(Character& character);
    // The per-frame save: writes each file only when its slots changed since it was last written or read.
    void SaveIfChanged(Character& character);
    // Writes the slots under `fileName` (without ".dat"); false (logged) when the file could not be written.
    bool SaveItems(const std::vector<BaseItemSlot*>& slots, std::string_view fileName);

    // Both files now, for the character it last served (its removal, the scene closing).
    void SaveItemsNow();

    // Files written so far (tests, benchmarks).
    std::uint64_t writeCount() const { return writes_; }

  protected:
    void onDestroy() override;

  private:
    struct SlotState {
        ItemPtr item; // held, so the object compared is never another one at the same address
        int amount = 0;
    };
    struct FileState {
        std::string_view name;
        bool inSync = false;   // the file holds `written` (plus the kept entries)
        bool readOnly = false; // it could not be read: never replaced this run
        double retryAt = 0;
        std::vector<SlotState> written; // per slot, what the file holds
        std::vector<std::optional<ItemSlotSaveData>>
            kept;                           // per slot: an entry of an unknown id, kept while empty
        std::vector<ItemSlotSaveData> tail; // entries that found no slot, written after the slots
    };

    std::optional<ItemContainerSaveData> readFile(FileState& file);
    void serve(Character& character);
    template <class Slots> bool differs(const FileState& file, const Slots& slots) const;
    template <class Slots> bool write(FileState& file, const Slots& slots);
    template <class Slots> void remember(FileState& file, const Slots& slots);
    bool mayWrite(const FileState& file) const;
    bool writeRecord(FileState& file, const ItemContainerSaveData& record);
    void saveInventory(Character& character, bool perFrame);
    void saveEquipment(Character& character, bool perFrame);
    FileState* stateOf(std::string_view fileName);

    // The item an entry names, or null (said once per id) when the database does not know it.
    ItemPtr resolve(const FileState& file, const ItemSlotSaveData& entry);
    // The amount a slot may hold of it: cut to its MaximumStacks (said once per id).
    int fitAmount(const FileState& file, const Item& item, int amount);
    const ItemDatabase* database();
    void sayOnce(const std::string& key, LogLevel level, const std::string& line);

    FileState inventory_{InventoryFileName};
    FileState equipment_{EquipmentFileName};
    ComponentRef<Character> served_;
    ObjectRef guard_; // the object whose removal, first in a closing scene, writes the files
    std::shared_ptr<ItemDatabase> database_;
    bool databaseLooked_ = false;
    std::set<std::string, std::less<>> said_;
    // Items of the equipment file that went into the inventory; put back after the inventory is loaded.
    std::vector<ItemPtr> equipmentIntoInventory_;
    std::uint64_t writes_ = 0;
};

} // namespace grim
