// Level1 as shipped keeps the player's items from one run to the next: its player has an item save
// manager over the item database, and what the bag held when the level closed, changed in its very last
// frame, is there at the next start.
#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "items/EquipmentPanel.h"
#include "items/InfiniteInventory.h"
#include "platform/DataAssetLibrary.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "player/Character.h"
#include "progress/ItemSaveManager.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

struct Level1Run {
    MemoryLogger log;
    PreferenceStore prefs;
    std::unique_ptr<LevelWorld> world;
    Character* character = nullptr;
    Inventory* bag = nullptr;

    explicit Level1Run(DataFiles& files) {
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes/Level1.json", "Level1",
                                 SceneServices{.log = &log, .prefs = &prefs, .files = &files}, 5, errors);
        EXPECT_TRUE(world) << ::testing::PrintToString(errors);
        if (!world) return;
        Scene& scene = world->scene();
        GameObject* player = scene.findByName("Player");
        character = player->getComponent<Character>();
        GameObject* window = scene.findByName("Inventory");
        bag = window ? window->getComponentInChildren<InfiniteInventory>(true) : nullptr;
        // The bag and the panel the player's inventory side is given.
        if (!character->Inventory) character->Inventory = bag;
        if (!character->equipmentPanel && window)
            character->equipmentPanel = window->getComponentInChildren<EquipmentPanel>(true);
        world->begin();
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->scene().frame(0.02f);
    }
};

TEST(Level1ItemSaving, WhatTheBagHeldIsThereAtTheNextStart) {
    TempDir dir;
    DataFiles files(dir.path());
    ItemPtr medkit;
    {
        Level1Run run(files);
        ASSERT_TRUE(run.world && run.bag);
        ASSERT_TRUE(run.character->itemSaveManager) << "Level1's player has its item save manager";
        EXPECT_TRUE(files.exists("Inventory.dat")) << "the level's starting items are written once";
        medkit = std::dynamic_pointer_cast<Item>(
            run.world->scene().services().assets->get("items/medkit", run.log));
        ASSERT_TRUE(medkit);
        ItemSlot* last = run.bag->ItemSlots.back().get();
        last->setItem(medkit);
        last->setAmount(4);
        // Closed right after the change, before another frame: the bag's window is removed before the
        // player, and the files are written before either goes.
        for (const auto& line : run.log.lines)
            EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }
    Level1Run next(files);
    ASSERT_TRUE(next.world && next.bag);
    const ItemSlot* last = next.bag->ItemSlots.back().get();
    ASSERT_TRUE(last->Item());
    EXPECT_EQ(last->Item()->ID(), "medkit");
    EXPECT_EQ(last->Amount(), 4);
}

} // namespace
} // namespace grim::test
