#pragma once
// A tiny scene for the item save tests: a player (Character tagged "Player" with its ItemSaveManager), an
// inventory of N slots and an equipment panel of the eight kinds, over a temporary data folder and the
// shipped item definitions (the real item database, "items/database").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "items/ContainerTestKit.h"
#include "items/EquipmentPanel.h"
#include "items/Inventory.h"
#include "platform/DataAssetLibrary.h"
#include "platform/DataFiles.h"
#include "platform/PreferenceStore.h"
#include "platform/nrbf/SaveRecords.h"
#include "player/Character.h"
#include "progress/ItemSaveManager.h"

namespace grim::test {

inline const std::filesystem::path kShippedContent = GRIM_CONTENT_DIR;
inline const std::string kFixtures = GRIM_SHARED_DIR "/fixtures/nrbf/";

inline std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
inline void putFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// One entry per slot: an id and an amount, or nothing.
using Entries = std::vector<std::optional<ItemSlotSaveData>>;

struct RigOptions {
    int slots = 20;
    bool playerLast = false;   // the player after the interface in the scene (so it is removed first)
    bool managerFirst = false; // the save manager before the Character on the player object
    bool panel = true;
};

// Everything that outlives one scene: the data folder, the item library, the log.
struct SaveWorld {
    TempDir dir{"grimlight-save"};
    DataFiles files{dir.path()};
    DataAssetLibrary assets{kShippedContent};

    std::filesystem::path path(std::string_view name) const { return dir / std::string(name); }
    void writeRecord(std::string_view name, const Entries& entries) const {
        putFile(path(name), writeItemContainer({entries}));
    }
    Entries readRecord(std::string_view name) const {
        auto record = readItemContainer(fileBytes(path(name)));
        EXPECT_TRUE(record) << name;
        return record ? record->SavedSlots : Entries{};
    }
    ItemPtr item(const std::string& id) {
        NullLogger quiet;
        return std::dynamic_pointer_cast<Item>(assets.get("items/" + id, quiet));
    }
};

struct SaveRig {
    SaveWorld& world;
    PreferenceStore prefs; // before the scene, which uses it until it is gone
    ItemScene s;
    Character* character = nullptr;
    ItemSaveManager* manager = nullptr;
    grim::Inventory* inventory = nullptr;
    EquipmentPanel* panel = nullptr;
    std::vector<ItemSlot*> slots;
    std::vector<EquipmentSlot*> gear;

    explicit SaveRig(SaveWorld& w, RigOptions o = {}) : world(w) {
        s.scene.services().files = &w.files;
        s.scene.services().assets = &w.assets;
        s.scene.services().prefs = &prefs;
        if (!o.playerLast) addPlayer(o);
        GameObject& root = s.canvas();
        GameObject& bag = s.box("Bag", &root);
        for (int i = 0; i < o.slots; ++i)
            slots.push_back(&s.addSlot(bag, "Holder"));
        inventory = &bag.addComponent<grim::Inventory>();
        if (o.panel) {
            GameObject& parent = s.box("Equipment", &root);
            for (int t = 0; t < 8; ++t) {
                gear.push_back(&s.addSlot<EquipmentSlot>(parent, "Holder"));
                gear.back()->EquipmentType = static_cast<EquipmentType>(t);
            }
            panel = &parent.addComponent<EquipmentPanel>();
        }
        if (o.playerLast) addPlayer(o);
        character->Inventory = inventory;
        character->equipmentPanel = panel;
        character->itemSaveManager = manager;
    }
    // Begins the scene and runs its first frame (the character loads in its start step).
    SaveRig& begin() {
        s.scene.begin();
        frames(1);
        return *this;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            s.scene.frame(0.02f);
    }
    void put(int slot, const std::string& id, int amount) {
        slots[slot]->setItem(world.item(id)->GetCopy());
        slots[slot]->setAmount(amount);
    }
    Entries contents() const {
        Entries out;
        for (const ItemSlot* slot : slots)
            out.push_back(slot->Item() ? std::optional<ItemSlotSaveData>({slot->Item()->ID(), slot->Amount()})
                                       : std::nullopt);
        return out;
    }
    // Closes the scene: every object is removed as when the level unloads.
    void close() { s.scenePtr.reset(); }

  private:
    void addPlayer(const RigOptions& o) {
        GameObject& player = s.scene.createObject("Player");
        player.tag = "Player";
        if (o.managerFirst) manager = &player.addComponent<ItemSaveManager>();
        character = &player.addComponent<Character>();
        if (!o.managerFirst) manager = &player.addComponent<ItemSaveManager>();
        manager->itemDatabase = {"items/database"};
    }
};

inline Entries slotsWith(std::size_t n,
                         std::initializer_list<std::pair<std::size_t, ItemSlotSaveData>> filled) {
    Entries e(n);
    for (const auto& [i, entry] : filled)
        e[i] = entry;
    return e;
}

} // namespace grim::test
