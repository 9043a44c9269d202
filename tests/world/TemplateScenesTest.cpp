// The shipped templates at work in small scenes (tests/world/scenes/): the coin, the finish point, the end
// panel and the heads-up pieces; doors, a locked door and its key; a note and its reading panel; a
// breakable box. Each scene wires level components to the copies by path, as a level does.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneDirector.h"
#include "platform/Templates.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "player/Character.h"
#include "world/DoorController.h"
#include "world/door.h"

namespace grim::test {
namespace {

// Plays the shipped templates the way a player would: a scene is loaded, the camera is turned at
// an object, the prompt is read and the use button pressed, and the result is checked on the
// heads-up display or in the components. The TemplateScene fixture holds the services the scene
// works with and passes them to LevelWorld, so input goes in through the virtual button and scene
// changes come out in the recording director. Call load() first in a test, since the other helpers
// reach into the world it creates.
constexpr float kFrame = 0.02f;
const std::filesystem::path kScenes =
    std::filesystem::path(GRIM_TEST_CONTENT_DIR).parent_path() / "world" / "scenes";

class TemplateScene : public ::testing::Test {
public:
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    RecordingSceneDirector director;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    // Declared last so that it is destroyed first: the world works with pointers to the log,
    // preferences, templates, input and director above it.
    std::unique_ptr<LevelWorld> world;

    Scene& scene() { return world->scene(); }
    void load(const std::string& name) {
        std::vector<std::string> errors;
        world = LevelWorld::load(
            kScenes / (name + ".json"), name,
            SceneServices{
                .log = &log, .prefs = &prefs, .templates = &templates, .input = &input, .scenes = &director},
            9, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        frames(1);
        // A template with a broken reference may still load, so a warning or error logged up to
        // the first frame fails the test.
        for (const auto& line : log.lines)
            EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }
    // Use this for objects that have to exist, as it returns a reference. Where an object is
    // expected to be gone, the tests ask scene().findPath() and compare with null.
    GameObject& object(const std::string& path) {
        GameObject* o = scene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene().frame(kFrame);
    }
    // Adds a half before the cast, so a quotient that lands just under a whole number still gives
    // the right count: 2.1 s is 105 frames, not 104.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Only the camera turns; the player stays put. The frame afterwards lets the prompt catch up
    // with the new target.
    void lookAt(Vec3 point) {
        object("Player/Camera").transform().lookAt(point);
        frames(1);
    }
    // One frame down and one frame up, so that the next press() starts from a released button.
    void press() {
        input.setVirtualButton("Vzat", true);
        frames(1);
        input.setVirtualButton("Vzat", false);
        frames(1);
    }
    // The caption can hold text while the prompt is switched off, so the active flag decides, and
    // a hidden prompt gets a reading no caption uses.
    std::string prompt() {
        GameObject& usePrompt = object("HUD/UsePrompt");
        return usePrompt.activeSelf() ? object("HUD/UsePrompt/Caption").getComponent<Text>()->text
                                      : "(hidden)";
    }
    // Sends the pointer to the middle of the element on the screen, so the click also depends on
    // the layout and on what receives events at that point, which a direct call to the button
    // would skip.
    void click(const std::string& path) {
        const Vec2 at = screenRectOf(object(path)).center();
        world->ui().pointerDown(UiEvents::kMouse, at);
        world->ui().pointerUp(UiEvents::kMouse, at);
        frames(1);
    }
    DoorController& controller() { return *object("Player").getComponent<DoorController>(); }
};

// ---- coin, finish point, end panel, heads-up display
// --------------------------------------------------------

TEST_F(TemplateScene, ACoinIsTakenAndTheFinishOpensTheEndPanelWhoseButtonsChangeTheScene) {
    load("goal");
    // Kept to show that the root stays still while the child Look turns. The spin is left to the
    // child, so the coin's own transform is not disturbed.
    const Quat coinStands = object("Coin").transform().rotation();
    lookAt({0, 1.6f, 1.5f});
    EXPECT_EQ(prompt(), "Take coin");
    EXPECT_EQ(object("Coin").transform().rotation(), coinStands) << "only its looks spin";
    EXPECT_NE(object("Coin/Look").transform().rotation(), Quat::fromEuler(90, 0, 0));
    press();
    EXPECT_EQ(scene().findPath("Coin"), nullptr);
    EXPECT_EQ(object("HUD/CoinCount/Count").getComponent<Text>()->text, "1/10");

    lookAt({1.5f, 1.2f, 0});
    EXPECT_EQ(prompt(), "Finish level");
    // One coin has been taken; the count is raised to the five-star target by hand so that all the
    // stars and the Next button can be checked.
    controller().coinsInt = 10;
    press();
    GameObject& panel = object("FinishPanel");
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_EQ(object("FinishPanel/Window/Coins").getComponent<Text>()->text, "10/10");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(object("FinishPanel/Window/Stars/Star" + std::to_string(k)).getComponent<Image>()->color.a,
                  1)
            << k;
    EXPECT_EQ(prefs.GetInt("S"), 5);
    EXPECT_FALSE(object("FinishPanel/Window/Failed").activeSelf());
    // Game time stands still from here on, yet the buttons below must go on working, since frames
    // still run.
    EXPECT_EQ(scene().time().timeScale, 0);
    EXPECT_TRUE(scene().screen().pointerFree());

    // The director records the request without changing the scene, so the panel is still there for
    // the Menu click that follows.
    click("FinishPanel/Window/Next");
    EXPECT_EQ(director.requestedAfter, "goal");
    click("FinishPanel/Window/Menu");
    EXPECT_EQ(director.requestedNumber, 0);
}

TEST_F(TemplateScene, TheTimerRunsOnTheHeadsUpDisplay) {
    load("goal");
    // Far enough from a full second that the extra frame run by load() does not change the
    // reading.
    seconds(2.1f);
    EXPECT_EQ(object("HUD/Timer").getComponent<Text>()->text, "0:02");
}

TEST_F(TemplateScene, DeathShowsTheFailureBannerWithoutStarsOrNextLevel) {
    load("goal");
    object("Player").getComponent<Character>()->HP = 0;
    // More than one frame, because the failure watcher has to open the panel before the level
    // panel can react to it.
    frames(3);
    EXPECT_TRUE(object("FinishPanel").activeSelf());
    EXPECT_TRUE(object("FinishPanel/Window/Failed").activeSelf());
    EXPECT_EQ(object("FinishPanel/Window/LevelNum").getComponent<Text>()->text, "Level 1");
    EXPECT_FALSE(object("FinishPanel/Window/Next").activeSelf());
    EXPECT_EQ(object("FinishPanel/Window/Stars/Star0").getComponent<Image>()->color.a, 0.25f);
}

// ---- doors and keys
// ----------------------------------------------------------------------------------------

TEST_F(TemplateScene, ADoorSwingsOpenAndALockedOneOpensWithItsKey) {
    load("doors");
    GameObject& hinge = object("Door/Hinge");
    EXPECT_EQ(hinge.tag, "Door") << "zombies probe it";
    lookAt({0, 1.2f, 1.5f});
    EXPECT_EQ(prompt(), "Open door");
    press();
    EXPECT_TRUE(hinge.getComponent<door>()->isOpen);
    seconds(3);
    EXPECT_TRUE(hinge.getComponent<door>()->settled());
    // The door has come to rest out of the way; one more frame casts the ray again and updates the
    // prompt.
    frames(1);
    EXPECT_EQ(prompt(), "(hidden)") << "the open doorway lets the ray through";

    door& locked = *object("LockedDoor/Hinge").getComponent<door>();
    lookAt({0, 1.2f, -1.5f});
    EXPECT_EQ(prompt(), "Locked: needs red key");
    // Pressed without the key, this must change nothing: the door is still locked when the test
    // goes to fetch it.
    press();
    EXPECT_TRUE(locked.isLocked);

    lookAt({1.2f, 1, 0});
    EXPECT_EQ(prompt(), "Take red key");
    press();
    // The key is kept as a number in keyList, and the locked door is opened by the one matching
    // it.
    EXPECT_EQ(controller().keyList, std::vector<int>{1});
    EXPECT_TRUE(object("HUD/KeyIcon").activeSelf());

    lookAt({0, 1.2f, -1.5f});
    EXPECT_EQ(prompt(), "Unlock door");
    // A single press both unlocks the door and starts it opening, and the key's icon goes away
    // with it.
    press();
    EXPECT_FALSE(locked.isLocked);
    EXPECT_TRUE(locked.isOpen);
    EXPECT_FALSE(object("HUD/KeyIcon").activeSelf());
}

// ---- notes
// -------------------------------------------------------------------------------------------------

TEST_F(TemplateScene, ANoteIsReadOnItsPanelWhichItsCloseButtonCloses) {
    load("note");
    lookAt({0, 0.9f, 0.8f});
    EXPECT_EQ(prompt(), "Read note");
    Text& text = *object("NotePanel/Paper/Text").getComponent<Text>();
    // The text is checked while the panel is still closed, so it is in place before the note is
    // first read.
    EXPECT_NE(text.text.find("generator"), std::string::npos);
    press();
    ASSERT_TRUE(object("NotePanel").activeSelf());
    EXPECT_TRUE(scene().screen().pointerFree());
    click("NotePanel/Paper/Close");
    EXPECT_FALSE(object("NotePanel").activeSelf());
    // click() has already run a frame and the panel is closed; the pointer is given one frame more
    // to be taken back.
    frames(1);
    EXPECT_FALSE(scene().screen().pointerFree());
}

// ---- breakable box
// -----------------------------------------------------------------------------------------

TEST_F(TemplateScene, ABreakableBoxLeavesACoin) {
    load("crate");
    // Both messages arrive without a frame between them and must count as two hits, since the box
    // breaks on the second.
    object("Crate").sendMessage("damage");
    object("Crate").sendMessage("damage");
    frames(1);
    EXPECT_EQ(scene().findPath("Crate"), nullptr);
    EXPECT_EQ(scene().findAllWithTag("Coins").size(), 1u);
}

} // namespace
} // namespace grim::test
