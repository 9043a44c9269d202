// The shipped levels, played headless: each loads with everything it names and runs without a warning;
// the first has its player in the first room with a firearm, its zombies in place, and a goal that can be
// reached: coins for five stars, every locked door's key somewhere in the level, and the exit (a finish
// or a terminal that ends the level).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/VirtualInput.h"
#include "player/PlayerMovementScript.h"
#include "weapons/WeaponIndex.h"
#include "weapons/WeaponManager.h"
#include "world/Interfase.h"
#include "world/Terminal.h"
#include "world/door.h"
#include "world/key.h"
#include "zombies/AI.h"

namespace grim::test {
namespace {

// The world uses the log, preferences and input by address, so it must stay the last member:
// members are destroyed in reverse order and it has to go first.
struct ShippedLevel {
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    std::unique_ptr<LevelWorld> world;

    explicit ShippedLevel(const std::string& name) {
        // The slot is stored before the load, so that the level starts with it; the later checks
        // for a drawn firearm depend on it.
        ProtectedPrefs(prefs).SetInt(prefkeys::kWeapons, 1); // the automatic drawn
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / (name + ".json"), name,
                                 SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 5, errors);
        EXPECT_TRUE(world) << ::testing::PrintToString(errors);
        // After a failed load there is nothing to run. The failure is already recorded, and the
        // test stops at its own ASSERT_TRUE.
        if (!world) return;
        world->begin();
        // 100 frames of 0.02 s are two seconds of play, which gives the player time to settle on
        // the floor before `grounded` is checked and lets warnings from running code reach the
        // log.
        for (int i = 0; i < 100; ++i)
            world->scene().frame(0.02f);
    }
    Scene& scene() { return world->scene(); }
};

class ShippedLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLevels, LoadAndRunWithNothingMissingAndAGoalToReach) {
    ShippedLevel level(GetParam());
    ASSERT_TRUE(level.world);
    // The log holds the messages of both the load and the two seconds of play, so a warning from
    // either one fails the level.
    for (const auto& line : level.log.lines)
        EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    GameObject* player = level.scene().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->getComponent<PlayerMovementScript>()->grounded);
    EXPECT_NE(level.scene().findWithTag("Weapon"), nullptr) << "the stored slot draws a firearm";

    const Interfase* panel = level.scene().findComponent<Interfase>(true);
    ASSERT_NE(panel, nullptr);
    // Spare coins are allowed here; fewer than the panel's target would put five stars out of
    // reach.
    EXPECT_GE(level.scene().findAllWithTag("Coins").size(), static_cast<std::size_t>(panel->coinsTarget))
        << "enough coins for five stars";
    // A terminal counts as an exit when its FinishPanel reference is set; side panels without one
    // do not.
    const auto endsTheLevel = [](const Terminal* t) { return static_cast<bool>(t->FinishPanel); };
    const auto terminals = level.scene().findComponents<Terminal>(true);
    EXPECT_TRUE(level.scene().findWithTag("Finish") ||
                std::any_of(terminals.begin(), terminals.end(), endsTheLevel))
        << "a finish or a terminal that ends the level";
    // Keys are matched to doors by id, so several doors may share one key. Only a key's presence
    // is checked, not the route to it.
    std::set<int> keys;
    for (const key* k : level.scene().findComponents<key>())
        keys.insert(k->id);
    for (const door* d : level.scene().findComponents<door>())
        if (d->isLocked) {
            EXPECT_TRUE(keys.count(d->id)) << d->gameObject().path() << " has no key in the level";
        }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevels,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level6",
                                           "Level7", "Level8", "Level9", "Level10"),
                         [](const auto& info) { return std::string(info.param); });

TEST(Level1, HasItsSixZombiesAndTwoLockedDoors) {
    ShippedLevel level("Level1");
    ASSERT_TRUE(level.world);
    EXPECT_EQ(level.scene().findComponents<AI>().size(), 6u);
    int locked = 0;
    // Adding the bool counts 1 for each locked door and 0 for each open one.
    for (const door* d : level.scene().findComponents<door>())
        locked += d->isLocked;
    EXPECT_EQ(locked, 2);
}

TEST(Level1, CarriesTheAutomaticAndTheAxeAndEveryLyingWeaponCanBeTaken) {
    ShippedLevel level("Level1");
    ASSERT_TRUE(level.world);
    const WeaponManager* carrier = level.scene().findComponent<WeaponManager>(true);
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->weaponsInGame.size(), 7u);
    // Both lists are indexed by weapon number, so they need the same length.
    EXPECT_EQ(carrier->worldModels.size(), carrier->weaponsInGame.size());
    // The values are weapon numbers, not slots: slot 0 carries weapon 1 and slot 1 carries weapon
    // 4.
    EXPECT_EQ(carrier->carried(0), 1);
    EXPECT_EQ(carrier->carried(1), 4);
    EXPECT_EQ(carrier->weaponToDrop, 1) << "the automatic is drawn";
    int lying = 0;
    for (const WeaponIndex* w : level.scene().findComponents<WeaponIndex>()) {
        // Other objects can have a WeaponIndex too; only those on the pickup layer are lying in
        // the level.
        if (w->gameObject().layer != *layerFromName("WeaponPickup")) continue;
        ++lying;
        const int n = w->setWeapon;
        // With seven weapons the valid numbers are 1 to 6. This must be an ASSERT, since the next
        // check uses the number as an index into worldModels.
        ASSERT_TRUE(n > 0 && n < static_cast<int>(carrier->weaponsInGame.size())) << w->gameObject().path();
        EXPECT_FALSE(carrier->worldModels[static_cast<std::size_t>(n)].empty())
            << w->gameObject().path() << " could not be dropped again";
    }
    // Also makes sure that the loop did not pass merely because it found no pickups.
    EXPECT_GE(lying, 2) << "the shotgun and the rifle lie in the level";
}

} // namespace
} // namespace grim::test
