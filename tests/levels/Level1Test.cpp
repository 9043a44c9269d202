// The first level as shipped, played headless: it loads with everything it names, the player stands in
// the first room with a firearm, and the zombies are in place.
#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/VirtualInput.h"
#include "player/PlayerMovementScript.h"
#include "zombies/AI.h"

namespace grim::test {
namespace {

TEST(Level1, LoadsAndRunsWithNothingMissing) {
    MemoryLogger log;
    PreferenceStore prefs;
    ProtectedPrefs(prefs).SetInt(prefkeys::kWeapons, 1); // the automatic drawn
    VirtualInput input;
    std::vector<std::string> errors;
    auto world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Level1.json", "Level1",
                                  SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 5, errors);
    ASSERT_TRUE(world) << ::testing::PrintToString(errors);
    world->begin();
    for (int i = 0; i < 100; ++i) world->scene().frame(0.02f);

    for (const auto& line : log.lines) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    GameObject* player = world->scene().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->getComponent<PlayerMovementScript>()->grounded);
    EXPECT_NE(world->scene().findWithTag("Weapon"), nullptr) << "the stored slot draws a firearm";
    EXPECT_EQ(world->scene().findComponents<AI>().size(), 6u);
}

} // namespace
} // namespace grim::test
