// The shipped save point and Continue: walking into Level1's save point saves the game, the next Level1
// starts where it was saved, and the main menu's Continue loads it behind its loading panel.
#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneDirector.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "progress/SaveAndLove.h"
#include "progress/SavedGame.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

// Plays the shipped Level1 and MainMenu scenes against one pretend device, whose files,
// preferences and scene requests outlive each world opened on it. A test opens a world, steps its
// frames, lets it go, then opens another and checks what that one makes of the stored data.
// Nothing but the device carries state between worlds. The worlds hold pointers to its members, so
// the device has to be declared before them and destroyed after them.
struct Shipped {
    TempDir dir;
    DataFiles files{dir.path()};
    MemoryLogger log;
    PreferenceStore prefs;
    RecordingSceneDirector director;

    // Begins the scene and runs two frames, so callers look at a world that has already started. A
    // failed load records the loader's errors as a test failure and returns null, which is why
    // each caller asserts on the result before using it.
    std::unique_ptr<LevelWorld> open(const std::string& name) {
        std::vector<std::string> errors;
        auto world = LevelWorld::load(
            std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / (name + ".json"), name,
            SceneServices{.log = &log, .prefs = &prefs, .scenes = &director, .files = &files}, 5, errors);
        EXPECT_TRUE(world) << ::testing::PrintToString(errors);
        if (!world) return world;
        world->begin();
        frames(*world, 2);
        return world;
    }
    static void frames(LevelWorld& world, int n) {
        for (int i = 0; i < n; ++i)
            world.scene().frame(0.02f);
    }
    // The wrapper wants a store it may write to, hence the cast in a const getter that only reads.
    // With no save made yet the flag reads 0.
    int flag() const {
        return ProtectedPrefs(const_cast<PreferenceStore&>(prefs)).GetInt(prefkeys::kNullScene);
    }
};

TEST(ShippedSavePoint, WalkingIntoItSavesAndTheNextLevel1StartsThere) {
    Shipped device;
    Vec3 savedAt;
    {
        // The block ends this world before the second one opens, so the later start position can
        // only come from the device.
        auto level = device.open("Level1");
        ASSERT_TRUE(level);
        GameObject* point = level->scene().findByName("SavePoint0");
        ASSERT_TRUE(point && point->getComponent<SaveAndLove>());
        GameObject* player = level->scene().findByName("Player");
        EXPECT_EQ(device.flag(), 0);
        player->transform().setPosition(point->transform().position() + Vec3{0, 1, 0});
        Shipped::frames(*level, 5);
        EXPECT_EQ(device.flag(), 1);
        EXPECT_EQ(device.prefs.GetString(prefkeys::kSceneName), "Level1");
        EXPECT_EQ(level->scene().findByName("TextWarn")->getComponent<Text>()->text, SaveAndLove::kSavedText);
        ASSERT_EQ(SavedGame::Load(device.files).status, SavedGame::Status::Loaded);
        // Taken from the file, not from the player, so the next start is compared with what was
        // really written.
        savedAt = {SavedGame::Load(device.files).position.x, SavedGame::Load(device.files).position.y,
                   SavedGame::Load(device.files).position.z};
    }
    auto again = device.open("Level1");
    ASSERT_TRUE(again);
    const Vec3 at = again->scene().findByName("Player")->transform().position();
    // Read after open() has already run two frames, so x and z get a tolerance of 0.05; the height
    // is not compared.
    EXPECT_NEAR(at.x, savedAt.x, 0.05f);
    EXPECT_NEAR(at.z, savedAt.z, 0.05f);
}

TEST(ShippedMainMenu, ContinueIsOfferedForAReadableSaveAndLoadsItsLevel) {
    Shipped device;
    {
        auto menu = device.open("MainMenu");
        ASSERT_TRUE(menu);
        EXPECT_FALSE(menu->scene().findPath("MenuCanvas/Continue")->getComponent<Button>()->interactable)
            << "nothing saved yet";
        EXPECT_LT(menu->scene().findPath("MenuCanvas/Continue")->getComponent<CanvasGroup>()->alpha, 1)
            << "shown faded";
        EXPECT_FALSE(menu->scene().findPath("MenuCanvas/Loading")->activeSelf());
        EXPECT_EQ(menu->scene().findPath("MenuCanvas/ContinueCaption")->getComponent<Text>()->text, "");
    }
    SavedPosition p;
    p.x = 0;
    p.y = 1;
    p.z = 14;
    // The save is made by hand in three parts: the position file here, then the flag and the
    // level's name in the preferences.
    ASSERT_TRUE(SavedGame::Save(device.files, p));
    ProtectedPrefs(device.prefs).SetInt(prefkeys::kNullScene, 1);
    device.prefs.SetString(prefkeys::kSceneName, "Level1");
    auto menu = device.open("MainMenu");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->scene().findPath("MenuCanvas/Continue")->getComponent<Button>()->interactable);
    EXPECT_EQ(menu->scene().findPath("MenuCanvas/Continue")->getComponent<CanvasGroup>()->alpha, 1);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // caption begins with this text, whatever time follows.
    EXPECT_EQ(menu->scene().findPath("MenuCanvas/ContinueCaption")->getComponent<Text>()->text.rfind(
                  "Level1 - saved today at ", 0),
              0u)
        << "the save was written just now";
    // The point has to lie over the Continue button. Pressing and releasing there goes through the
    // UI's own hit test instead of calling the button.
    const Vec2 continueAt{640, 500};
    menu->ui().pointerDown(UiEvents::kMouse, continueAt);
    menu->ui().pointerUp(UiEvents::kMouse, continueAt);
    Shipped::frames(*menu, 1);
    // The director only records the request, so the menu is still there to be inspected.
    EXPECT_EQ(device.director.requestedName, "Level1");
    EXPECT_TRUE(menu->scene().findPath("MenuCanvas/Loading")->activeSelf());
    EXPECT_FALSE(menu->scene().findPath("MenuCanvas/Play")->activeSelf());
    // Continuing does not use up the save.
    EXPECT_EQ(device.flag(), 1);
}

} // namespace
} // namespace grim::test
