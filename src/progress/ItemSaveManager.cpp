/*
 * Moves item stacks between the character's slots and two files, with a FileState for each that
 * tracks what the file holds. A load reads the record, fills slots and parks what it cannot place
 * in `kept` (by slot) or `tail` (after the slots). A save compares the slots with `written` and
 * builds a new record from slots, `kept` and `tail` only when something differs. LoadEquipment has
 * to run before LoadInventory, which empties the inventory and then puts back what the equipment
 * file sent there.
 */
#include "progress/ItemSaveManager.h"

#include <algorithm>

#include "items/EquipmentPanel.h"
#include "items/EquippableItem.h"
#include "items/Inventory.h"
#include "platform/DataAssetLibrary.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/Character.h"
#include "progress/ItemDatabase.h"
#include "progress/ItemSaveGuard.h"
#include "progress/ItemSaveIO.h"

namespace grim {

GRIM_REGISTER(ItemSaveManager) {
    t.field("itemDatabase", &ItemSaveManager::itemDatabase, "the item database saved ids are looked up in");
}

namespace {

std::string fileOf(std::string_view name) {
    return ItemSaveIO::FileNameOf(name);
}

std::string quoted(const std::optional<std::string>& id) {
    return id ? "\"" + *id + "\"" : "(a null id)";
}

// An empty slot becomes a null entry whatever amount it reports, which keeps the entry's index
// equal to the slot's.
std::optional<ItemSlotSaveData> entryOf(const ItemPtr& item, int amount) {
    if (!item) return std::nullopt;
    return ItemSlotSaveData{item->ID(), amount};
}

// The slot a container list refers to, whatever its kind.
template <class Ref> BaseItemSlot* slotOf(const Ref& ref) {
    return ref.get();
}

// The slot EquipmentPanel::AddItem would put `gear` in.
EquipmentSlot* panelSlotFor(const EquipmentPanel& panel, const EquippableItem& gear) {
    // Stops at the first slot of the type even when it is taken, so a second slot of that type is
    // not tried; the caller tests whether it is free.
    for (const auto& ref : panel.EquipmentSlots)
        if (EquipmentSlot* slot = ref.get(); slot && slot->EquipmentType == gear.EquipmentType) return slot;
    return nullptr;
}

const std::vector<ComponentRef<ItemSlot>>* inventorySlots(const Character& character) {
    return character.Inventory ? &character.Inventory->ItemSlots : nullptr;
}
const std::vector<ComponentRef<EquipmentSlot>>* equipmentSlots(const Character& character) {
    return character.equipmentPanel ? &character.equipmentPanel->EquipmentSlots : nullptr;
}

} // namespace

// ---- looking ids up

const ItemDatabase* ItemSaveManager::database() {
    if (!databaseLooked_) {
        databaseLooked_ = true;
        if (itemDatabase.empty())
            logOnce(LogLevel::Error,
                    "no item database is set: saved items are kept in the files but not shown");
        else
            database_ = services().assets->get<ItemDatabase>(itemDatabase.id, scene().log());
    }
    return database_.get();
}

void ItemSaveManager::sayOnce(const std::string& key, LogLevel level, const std::string& line) {
    // The key decides what counts as a repeat, not the text: an id unknown to both files is logged
    // once, under the first file's name.
    if (said_.insert(key).second) scene().log().write(level, line);
}

ItemPtr ItemSaveManager::resolve(const FileState& file, const ItemSlotSaveData& entry) {
    const ItemDatabase* items = database();
    // Null covers both no database and no match, so without a database each entry with a positive
    // amount is kept in the file rather than dropped.
    ItemPtr item = items && entry.ItemID ? items->GetItemCopy(*entry.ItemID) : nullptr;
    if (!item)
        sayOnce("unknown " + quoted(entry.ItemID), LogLevel::Warning,
                fileOf(file.name) + ": the item database has no item " +
                    (entry.ItemID ? quoted(entry.ItemID) : std::string("for a null id")) +
                    "; its entry is kept in the file until its slot takes something else");
    return item;
}

int ItemSaveManager::fitAmount(const FileState& file, const Item& item, int amount) {
    if (amount <= item.MaximumStacks) return amount;
    sayOnce("stack " + item.ID(), LogLevel::Warning,
            fileOf(file.name) + ": " + std::to_string(amount) + " of \"" + item.ID() +
                "\" in one slot, more than its " + std::to_string(item.MaximumStacks) + "; the slot holds " +
                std::to_string(item.MaximumStacks));
    return item.MaximumStacks;
}

// ---- reading

std::optional<ItemContainerSaveData> ItemSaveManager::readFile(FileState& file) {
    const DataFiles& files = *services().files;
    BinaryFileStore::ReadResult read = ItemSaveIO::LoadItems(files, file.name);
    const std::string name = fileOf(file.name);
    // Only Loaded gives a record. The loaders return at once on null, before they clear or fill a
    // slot, so in the other cases the player's items stay as they are.
    switch (read.status) {
    case BinaryFileStore::ReadStatus::Loaded:
        return std::move(read.record);
    case BinaryFileStore::ReadStatus::NoFile:
        return std::nullopt;
    case BinaryFileStore::ReadStatus::Unreadable:
        file.readOnly = true;
        scene().log().error(name + " could not be read (" + read.error +
                            "); the items stay as they are and the file is not written this run");
        return std::nullopt;
    case BinaryFileStore::ReadStatus::Damaged:
        break;
    }
    std::string movedTo, why;
    // Moving the file away frees its name for the next save. When the move fails the damaged file
    // is still in place, and `readOnly` is what keeps a save from overwriting it.
    if (ItemSaveIO::SetAside(files, file.name, &movedTo, &why)) {
        scene().log().error(name + " is damaged and was not loaded (" + read.error + "); it is kept as " +
                            movedTo + " and the next save writes a new one");
    } else {
        file.readOnly = true;
        scene().log().error(name + " is damaged and was not loaded (" + read.error +
                            "); it could not be moved aside (" + why + "), so it is not written this run");
    }
    return std::nullopt;
}

void ItemSaveManager::LoadInventory(Character& character) {
    serve(character);
    grim::Inventory* inventory = character.Inventory.get();
    // Taken out of the member before either early return, so a later load does not add them again.
    // On those returns nothing was cleared, and the items are still in the inventory.
    std::vector<ItemPtr> fromEquipment = std::move(equipmentIntoInventory_);
    equipmentIntoInventory_.clear();
    if (!inventory) return;
    std::optional<ItemContainerSaveData> record = readFile(inventory_);
    if (!record) return;

    // Only now, with the file read whole, is anything emptied.
    inventory->Clear();
    const auto& slots = inventory->ItemSlots;
    inventory_.kept.assign(slots.size(), std::nullopt);
    inventory_.tail.clear();
    bool differs = false; // the file holds something other than what the slots now say
    std::vector<const ItemSlotSaveData*> extras;
    for (std::size_t i = 0; i < record->SavedSlots.size(); ++i) {
        const auto& entry = record->SavedSlots[i];
        if (!entry) continue;
        if (entry->Amount <= 0) {
            differs = true;
            continue;
        }
        // An entry whose slot is missing, by index or because the reference is empty, waits until
        // the loop is done, so it cannot take a slot whose own entry comes later.
        ItemSlot* slot = i < slots.size() ? slots[i].get() : nullptr;
        if (!slot) {
            extras.push_back(&*entry);
            continue;
        }
        ItemPtr item = resolve(inventory_, *entry);
        if (!item) {
            // `differs` is left alone: the entry goes back to the same index on the next write, so
            // the file is already right.
            inventory_.kept[i] = *entry;
            continue;
        }
        const int amount = fitAmount(inventory_, *item, entry->Amount);
        differs |= amount != entry->Amount;
        slot->setItem(std::move(item));
        slot->setAmount(amount);
    }

    // Stacks past the last slot go where AddItem would put them: onto stacks of the same item with room,
    // then into empty slots (not those keeping an unknown entry).
    for (const ItemSlotSaveData* entry : extras) {
        ItemPtr item = resolve(inventory_, *entry);
        if (!item) {
            inventory_.tail.push_back(*entry);
            continue;
        }
        differs = true;
        // Example with MaximumStacks 5 and an extra stack of 4: a slot already holding 3 has room
        // for 2, leaving 2, and the next loop puts those 2 into the first free slot.
        int left = fitAmount(inventory_, *item, entry->Amount);
        for (const auto& ref : slots)
            if (ItemSlot* slot = ref.get();
                left > 0 && slot && slot->Item() && slot->Item()->ID() == item->ID()) {
                const int room = std::max(0, item->MaximumStacks - slot->Amount());
                const int put = std::min(room, left);
                slot->setAmount(slot->Amount() + put);
                left -= put;
            }
        for (std::size_t i = 0; i < slots.size() && left > 0; ++i)
            if (ItemSlot* slot = slots[i].get(); slot && !slot->Item() && !inventory_.kept[i]) {
                // `left` was cut to one stack above, so the first free slot takes all of it and
                // ends the loop.
                const int put = std::min(item->MaximumStacks, left);
                slot->setItem(item->GetCopy());
                slot->setAmount(put);
                left -= put;
            }
        if (left > 0) {
            inventory_.tail.push_back({item->ID(), left});
            scene().log().warn(fileOf(inventory_.name) + ": no room for " + std::to_string(left) + " of \"" +
                               item->ID() + "\"; kept in the file for the next load");
        }
    }

    // What the equipment file sent into the inventory went with Clear(): it goes back in.
    for (const ItemPtr& item : fromEquipment) {
        differs = true;
        if (inventory->AddItem(item)) continue;
        inventory_.tail.push_back({item->ID(), 1});
        scene().log().warn(fileOf(equipment_.name) + ": no room in the inventory for \"" + item->ID() +
                           "\"; kept in " + fileOf(inventory_.name) + " for the next load");
    }
    // The snapshot is the slots as they are now, not as the file has them. `inSync` carries the
    // difference: false forces a write even when no slot changes afterwards.
    remember(inventory_, slots);
    inventory_.inSync = !differs;
}

void ItemSaveManager::LoadEquipment(Character& character) {
    serve(character);
    equipmentIntoInventory_.clear();
    std::optional<ItemContainerSaveData> record = readFile(equipment_);
    if (!record) return;
    EquipmentPanel* panel = character.equipmentPanel.get();
    grim::Inventory* inventory = character.Inventory.get();
    const std::size_t panelSlots = panel ? panel->EquipmentSlots.size() : 0;
    equipment_.kept.assign(panelSlots, std::nullopt);
    equipment_.tail.clear();
    bool differs = false;
    for (std::size_t i = 0; i < record->SavedSlots.size(); ++i) {
        const auto& entry = record->SavedSlots[i];
        if (!entry) continue;
        if (entry->Amount <= 0) {
            differs = true;
            continue;
        }
        ItemPtr item = resolve(equipment_, *entry);
        if (!item) {
            // Kept in its own place while that slot stays empty, else after the slots.
            const EquipmentSlot* slot = i < panelSlots ? panel->EquipmentSlots[i].get() : nullptr;
            // The place can already be taken, because known items go to the slot of their type,
            // not to the slot of their index.
            if (slot && !slot->Item() && !equipment_.kept[i])
                equipment_.kept[i] = *entry;
            else
                equipment_.tail.push_back(*entry);
            continue;
        }
        differs |= entry->Amount != 1;
        if (const auto* gear = dynamic_cast<const EquippableItem*>(item.get()); gear && panel) {
            // Only an empty slot will do: `previous` is not read here, so a piece handed back
            // through it would be lost. Of two entries for one free slot, the first is worn and
            // the second goes on to the inventory.
            const EquipmentSlot* slot = panelSlotFor(*panel, *gear);
            ItemPtr previous;
            if (slot && !slot->Item() && panel->AddItem(item, previous)) continue;
        }
        // Not for the panel, or its slot is taken: into the inventory, one of it.
        differs = true;
        if (inventory && inventory->AddItem(item)) {
            // With a panel this file is written again without it, so it must not be lost from the inventory.
            if (panel) equipmentIntoInventory_.push_back(item);
            continue;
        }
        equipment_.tail.push_back(*entry);
        scene().log().warn(fileOf(equipment_.name) + ": no room for \"" + item->ID() +
                           "\"; kept in the file");
    }
    if (panel) remember(equipment_, panel->EquipmentSlots);
    equipment_.inSync = !differs;
}

// ---- writing

template <class Slots> void ItemSaveManager::remember(FileState& file, const Slots& slots) {
    file.written.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (const BaseItemSlot* slot = slotOf(slots[i])) file.written[i] = {slot->Item(), slot->Amount()};
}

template <class Slots> bool ItemSaveManager::differs(const FileState& file, const Slots& slots) const {
    // The size test comes first because `written` is indexed by slot below; an added or removed
    // slot counts as a change.
    if (!file.inSync || file.written.size() != slots.size()) return true;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const BaseItemSlot* slot = slotOf(slots[i]);
        if (!slot) continue; // gone (a closing scene): it still holds what was written
        const SlotState& was = file.written[i];
        if (slot->Item() != was.item || slot->Amount() != was.amount) return true;
    }
    return false;
}

template <class Slots> bool ItemSaveManager::write(FileState& file, const Slots& slots) {
    ItemContainerSaveData record;
    record.SavedSlots.reserve(slots.size() + file.tail.size());
    std::vector<SlotState> now(slots.size());
    file.kept.resize(std::max(file.kept.size(), slots.size()));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A slot that is gone writes its last known content; reading it as empty would erase the
        // item from the file.
        const BaseItemSlot* slot = slotOf(slots[i]);
        if (slot)
            now[i] = {slot->Item(), slot->Amount()};
        else if (i < file.written.size())
            now[i] = file.written[i];
        std::optional<ItemSlotSaveData> entry = entryOf(now[i].item, now[i].amount);
        if (entry && file.kept[i]) {
            scene().log().info(fileOf(file.name) + ": slot " + std::to_string(i) + " now holds \"" +
                               *entry->ItemID + "\"; the unknown " + quoted(file.kept[i]->ItemID) +
                               " it kept is gone");
            file.kept[i].reset();
        }
        // Example: slots holding medkit 3, nothing with a kept key 2, and nothing, with a tail of
        // gem 1, give the record medkit 3, key 2, null, gem 1.
        record.SavedSlots.push_back(entry ? std::move(entry) : file.kept[i]);
    }
    // Entries kept for slots that no longer exist, then those that found no slot.
    for (std::size_t i = slots.size(); i < file.kept.size(); ++i)
        if (file.kept[i]) file.tail.push_back(*file.kept[i]);
    // The surplus has moved to `tail`, so `kept` is cut here, before the write can fail; a retry
    // then does not add those entries twice.
    file.kept.resize(slots.size());
    record.SavedSlots.insert(record.SavedSlots.end(), file.tail.begin(), file.tail.end());
    // Only a finished write updates the snapshot. After a failure `written` and `inSync` still
    // describe the old file, so the next save finds the difference again.
    if (!writeRecord(file, record)) return false;
    file.written = std::move(now);
    file.inSync = true;
    return true;
}

bool ItemSaveManager::mayWrite(const FileState& file) const {
    if (!services().files->hasFolder()) {
        logOnce(LogLevel::Info, "no data folder: the items are not kept");
        return false;
    }
    if (file.readOnly) {
        logOnce(LogLevel::Warning,
                fileOf(file.name) + " is not written: it could not be read, so it is left as it is");
        return false;
    }
    return true;
}

bool ItemSaveManager::writeRecord(FileState& file, const ItemContainerSaveData& record) {
    const DataFiles& files = *services().files;
    const std::string name = fileOf(file.name);
    if (!mayWrite(file)) return false;
    std::string error;
    if (!ItemSaveIO::SaveItems(files, record, file.name, &error)) {
        logOnce(LogLevel::Error, name + " could not be saved: " + error);
        // A failure at 10.0 seconds holds the per-frame save back until 12.0, so a failing disk is
        // not tried again every frame.
        file.retryAt = scene().time().unscaledTime + kRetrySeconds;
        return false;
    }
    ++writes_;
    return true;
}

void ItemSaveManager::saveInventory(Character& character, bool perFrame) {
    serve(character);
    const auto* slots = inventorySlots(character);
    // The wait after a failed write binds only the per-frame save; an explicit one tries at once,
    // as there may be no later frame to do it.
    if (!slots || (perFrame && scene().time().unscaledTime < inventory_.retryAt) || !mayWrite(inventory_))
        return;
    if (differs(inventory_, *slots)) write(inventory_, *slots);
}

void ItemSaveManager::saveEquipment(Character& character, bool perFrame) {
    serve(character);
    const auto* slots = equipmentSlots(character);
    // These are the same gates as in saveInventory, but on this file's own state, so a failure of
    // one file does not delay the other.
    if (!slots || (perFrame && scene().time().unscaledTime < equipment_.retryAt) || !mayWrite(equipment_))
        return;
    if (differs(equipment_, *slots)) write(equipment_, *slots);
}

void ItemSaveManager::SaveInventory(Character& character) {
    saveInventory(character, false);
}
void ItemSaveManager::SaveEquipment(Character& character) {
    saveEquipment(character, false);
}

void ItemSaveManager::SaveIfChanged(Character& character) {
    saveEquipment(character, true);
    saveInventory(character, true);
}

ItemSaveManager::FileState* ItemSaveManager::stateOf(std::string_view fileName) {
    if (fileName == inventory_.name) return &inventory_;
    if (fileName == equipment_.name) return &equipment_;
    return nullptr;
}

// Writes just the given slots: `kept` and `tail` are left out and nothing is compared first. A
// null pointer gives a null entry, so later slots keep their index.
bool ItemSaveManager::SaveItems(const std::vector<BaseItemSlot*>& slots, std::string_view fileName) {
    ItemContainerSaveData record;
    record.SavedSlots.reserve(slots.size());
    for (const BaseItemSlot* slot : slots)
        record.SavedSlots.push_back(slot ? entryOf(slot->Item(), slot->Amount()) : std::nullopt);
    FileState* known = stateOf(fileName);
    // A name outside the two known files gets a throwaway state, so `readOnly` is off and the
    // retry time set by a failure is forgotten on return.
    FileState other{fileName};
    FileState& file = known ? *known : other;
    if (!writeRecord(file, record)) return false;
    if (known) known->inSync = false; // written from outside: the next save compares afresh
    return true;
}

void ItemSaveManager::serve(Character& character) {
    // Recorded before the early return, so SaveItemsNow knows the character even when no guard is
    // made.
    served_ = &character;
    if (guard_ || !scene().running() || scene().closing()) return;
    GameObject& holder = scene().createObject("ItemSaveGuard");
    holder.addComponent<ItemSaveGuard>().manager = this;
    guard_ = &holder;
}

void ItemSaveManager::SaveItemsNow() {
    // With no character to serve, nothing happens. The public saves are used, so a pending retry
    // wait does not hold this last write back.
    if (Character* character = served_.get()) {
        SaveEquipment(*character);
        SaveInventory(*character);
    }
}

void ItemSaveManager::onDestroy() {
    // Going before the character it serves (the same teardown): save for it now.
    SaveItemsNow();
    // In a closing scene the guard is left to the scene's own teardown; otherwise it would outlive
    // the manager it points to.
    if (guard_ && !scene().closing()) scene().destroy(*guard_);
}

} // namespace grim
