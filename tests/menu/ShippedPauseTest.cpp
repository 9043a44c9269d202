// The pause menu and options page as the levels ship them: Escape pauses and hides the heads-up display,
// the menu's buttons open the options page and resume, the page's rows edit the stored settings, and the
// main menu opens the same page without any pause. The test ground has no pause: its manager only puts the
// player at the spawn point, and Escape frees and locks the pointer.
#include <functional>

#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "menu/GameManager2.h"
#include "menu/SettingsTable.h"
#include "platform/Display.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/audio/Audio.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace grim::test {
namespace {

// Opens the shipped scenes by name and works them as a player would, with keys, controller buttons
// and clicks on widgets found by path. Each Shipped is a whole game of its own: store, input,
// sound, display and director are its members, and the world that uses them is declared last so
// that it goes first. Stored preferences have to be set before open(), which loads the scene,
// begins it and runs one frame. The tests then compare the pages' texts with what the display,
// audio and store really hold.
struct Shipped {
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    Audio audio;
    RecordingDisplay display;
    RecordingSceneDirector director;
    std::unique_ptr<LevelWorld> world;

    // `beforeStart` changes the loaded level before its components start.
    void open(const std::string& name, const std::function<void(Scene&)>& beforeStart = {}) {
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / (name + ".json"), name,
                                 SceneServices{.log = &log,
                                               .prefs = &prefs,
                                               .input = &input,
                                               .audio = &audio,
                                               .scenes = &director,
                                               .display = &display},
                                 1, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        if (beforeStart) beforeStart(world->scene());
        world->begin();
        frame();
    }
    Scene& scene() { return world->scene(); }
    void frame() { scene().frame(0.02f); }
    // A path that isn't there gives false just like a hidden object. A check for hidden therefore
    // says more after one for shown, as the level test does with the HUD.
    bool shown(const std::string& path) {
        GameObject* o = scene().findPath(path);
        return o && o->activeInHierarchy();
    }
    // The key is down for one frame and up for the next, so pressing it again counts as a new
    // press.
    void key(Key k) {
        input.setKey(k, true);
        frame();
        input.setKey(k, false);
        frame();
    }
    void click(Vec2 at) {
        world->ui().pointerDown(UiEvents::kMouse, at);
        world->ui().pointerUp(UiEvents::kMouse, at);
        frame();
    }
    // The middle of a widget, or a point `along` its width from the left edge.
    void clickOn(const std::string& path, float along = 0.5f) {
        GameObject* o = scene().findPath(path);
        // Returns from clickOn before the rectangle of a missing object is asked for.
        ASSERT_TRUE(o) << path;
        const Rect r = screenRectOf(*o);
        // The height is always the middle; only the x moves. For a widget at x = 100 that is 200
        // wide, 0.05 clicks at 110 and the default 0.5 at 200.
        click({r.x + r.width * along, r.center().y});
    }
    // The object must exist and have a Text, as neither is checked here.
    std::string text(const std::string& path) { return scene().findPath(path)->getComponent<Text>()->text; }
};

// Both prefixes end in a slash so that a widget's name can be added directly. kMenu + "Options" is
// the button on the pause menu, while kPage lies inside the page that button opens.
const std::string kMenu = "PauseCanvas/Pause/Panel/", kPage = "PauseCanvas/Options/Panel/";

class ShippedLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLevels, EscapePausesBehindTheMenuAndResumeBringsTheGameBack) {
    Shipped level;
    level.open(GetParam());
    // Without a heads-up display to begin with, the checks that it hides would pass for nothing.
    ASSERT_TRUE(level.shown("HUD"));
    level.key(Key::Escape);
    EXPECT_TRUE(level.shown("PauseCanvas/Pause"));
    EXPECT_FALSE(level.shown("HUD")) << "the heads-up display hides while paused";
    EXPECT_FLOAT_EQ(level.scene().time().timeScale, 0.1f);

    level.clickOn(kMenu + "Options");
    EXPECT_TRUE(level.shown("PauseCanvas/Options"));
    EXPECT_FALSE(level.shown("PauseCanvas/Pause"));
    EXPECT_FALSE(level.shown("HUD")) << "still paused on the options page";
    EXPECT_FLOAT_EQ(level.scene().time().timeScale, 0.1f);
    EXPECT_EQ(level.text(kPage + "Resolution/Value"), "1280x720");
    EXPECT_EQ(level.text(kPage + "MasterVolume/Value"), "100%");

    // The rows differ in when they take effect. This one changes its text and waits for Back to
    // set the display, while the volume slider below applies and stores its value on the click.
    level.clickOn(kPage + "Resolution/More");
    EXPECT_EQ(level.text(kPage + "Resolution/Value"), "1600x900");
    level.clickOn(kPage + "MasterVolume/Slider", 0.05f);
    // A bound and not an exact 0.05, so the test doesn't depend on how the slider maps its ends.
    EXPECT_LT(level.audio.volume(), 0.2f) << "the volume applies at once";
    EXPECT_TRUE(level.prefs.HasKey(prefkeys::kMusicVolume));
    level.clickOn(kPage + "Back");
    EXPECT_TRUE(level.shown("PauseCanvas/Pause"));
    EXPECT_EQ(level.display.size, (ScreenMode{1600, 900}));
    EXPECT_EQ(level.prefs.GetInt(prefkeys::kScreenWidth), 1600);

    level.clickOn(kMenu + "Screenshot");
    ASSERT_EQ(level.display.captures.size(), 1u);
    // The size in the name is the one Back has just applied, so this also shows that the capture
    // reads the current display and not the size at the start.
    EXPECT_EQ(level.display.captures[0],
              std::string("Assets/Screenshots/Sreenshot01_1600x900__SceneID") + GetParam() + ".png");

    level.clickOn(kMenu + "Resume");
    level.frame();
    EXPECT_FALSE(level.shown("PauseCanvas/Pause"));
    EXPECT_TRUE(level.shown("HUD"));
    EXPECT_FLOAT_EQ(level.scene().time().timeScale, 1);
    EXPECT_FALSE(level.scene().screen().pointerFree());

    // Resume closed the menu, so the level has to be paused again before its MainMenu button can
    // be clicked. This time P does it.
    level.key(Key::P);
    level.clickOn(kMenu + "MainMenu");
    EXPECT_EQ(level.director.requestedName, std::optional<std::string>("MainMenu"));
}

INSTANTIATE_TEST_SUITE_P(Menu, ShippedLevels,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level6",
                                           "Level7", "Level8", "Level9", "Level10"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ShippedMainMenu, OptionsOpensThePageAndBackClosesItWithoutAnyPause) {
    Shipped menu;
    menu.open("MainMenu");
    // The main menu is worked with the pointer, so it must not ask for the cursor to be locked as
    // a level does.
    EXPECT_FALSE(menu.input.cursorLockRequested());
    menu.clickOn("MenuCanvas/OptionsButton");
    EXPECT_TRUE(menu.shown("MenuCanvas/Options"));
    // Escape would pause a level. Here the clock must stay at full speed with the page open.
    menu.key(Key::Escape);
    EXPECT_FLOAT_EQ(menu.scene().time().timeScale, 1);
    menu.clickOn("MenuCanvas/Options/Panel/Back");
    EXPECT_FALSE(menu.shown("MenuCanvas/Options"));
    // Other lines in the log are allowed; only one that mentions GameManager fails the test.
    EXPECT_TRUE(menu.log.lines.empty() || !menu.log.contains("GameManager"));
}

// The sound panel's two rows on each options page: they open on the stored values, and a change is stored
// once, applied, and shown as text.
struct SoundRowsCase {
    const char* scene;
    // The path prefix of the page's rows, ending in a slash like kPage.
    std::string page;
    std::vector<std::string> opening; // what to click (after Escape in a level) to open the page
    // In a level the page is reached through the pause menu, so Escape comes first; the main menu
    // has a button for it.
    bool pauseFirst;
};

class ShippedSoundRows : public ::testing::TestWithParam<SoundRowsCase> {};

TEST_P(ShippedSoundRows, OpenOnTheStoredValuesAndStoreWhatTheSlidersChoose) {
    const SoundRowsCase& c = GetParam();
    Shipped level;
    // Stored before open(), so the level starts with them. Both differ from what an empty store
    // would show: the volume would read 100%.
    level.prefs.SetFloat(prefkeys::kMusicVolume, 0.4f);
    level.prefs.SetFloat(prefkeys::kMouseSmoothing, 2.5f);
    level.open(c.scene);
    if (c.pauseFirst) level.key(Key::Escape);
    for (const std::string& path : c.opening)
        level.clickOn(path);
    EXPECT_EQ(level.text(c.page + "MasterVolume/Value"), "40%");
    EXPECT_EQ(level.text(c.page + "LookSensitivity/Value"), "2.5");
    EXPECT_FLOAT_EQ(level.audio.volume(), 0.4f);

    level.clickOn(c.page + "MasterVolume/Slider", 0.8f);
    // The value is read back from the store and then compared with the audio model and the text.
    // The three must agree, whatever exact value a click at 0.8 gives, as long as it is above 0.6.
    const float volume = level.prefs.GetFloat(prefkeys::kMusicVolume);
    EXPECT_GT(volume, 0.6f);
    EXPECT_FLOAT_EQ(level.audio.volume(), volume) << "the volume applies at once";
    EXPECT_EQ(level.text(c.page + "MasterVolume/Value"), settingText(Setting::masterVolume, volume));

    // A click near the left end must lower the stored 2.5 without going below 0.1, the least the
    // row allows.
    level.clickOn(c.page + "LookSensitivity/Slider", 0.05f);
    const float sensitivity = level.prefs.GetFloat(prefkeys::kMouseSmoothing);
    EXPECT_LT(sensitivity, 2.5f);
    EXPECT_GE(sensitivity, 0.1f) << "kept in the row's range";
    EXPECT_EQ(level.text(c.page + "LookSensitivity/Value"),
              settingText(Setting::lookSensitivity, sensitivity));
}

INSTANTIATE_TEST_SUITE_P(Menu, ShippedSoundRows,
                         ::testing::Values(SoundRowsCase{"Level1", kPage, {kMenu + "Options"}, true},
                                           SoundRowsCase{"Level2", kPage, {kMenu + "Options"}, true},
                                           SoundRowsCase{"MainMenu",
                                                         "MenuCanvas/Options/Panel/",
                                                         {"MenuCanvas/OptionsButton"},
                                                         false}),
                         [](const auto& info) { return std::string(info.param.scene); });

// With nothing stored, the row and the audio must both stand at full volume, not at the 0 that a
// missing number could be read as.
TEST(ShippedMainMenu, NeverChosenVolumeIsFull) {
    Shipped menu;
    menu.open("MainMenu");
    menu.clickOn("MenuCanvas/OptionsButton");
    EXPECT_EQ(menu.text("MenuCanvas/Options/Panel/MasterVolume/Value"), "100%");
    EXPECT_FLOAT_EQ(menu.audio.volume(), 1);
}

TEST(ShippedSandbox, ThePlayerStartsAtTheSpawnPointAndEscapeFreesAndLocksThePointer) {
    Shipped sandbox;
    const Vec3 spawnAt{3, 1, 4};
    // The spawn point is moved after loading but before the components start, because the player
    // is placed at the start. A position chosen here shows that the player follows the spawn point
    // and doesn't just happen to stand there.
    sandbox.open("Sandbox", [&](Scene& scene) {
        GameObject* spawn = scene.findPath("SpawnPoint");
        ASSERT_TRUE(spawn);
        spawn->transform().setPosition(spawnAt);
    });
    GameObject* player = sandbox.scene().findWithTag("Player");
    ASSERT_TRUE(player);
    // open() has already run a frame, so a small drift is allowed, and the height is not compared.
    EXPECT_NEAR(player->transform().position().x, spawnAt.x, 0.05f);
    EXPECT_NEAR(player->transform().position().z, spawnAt.z, 0.05f);
    EXPECT_FALSE(sandbox.scene().findPath("PauseCanvas")) << "the test ground has no pause menu";

    // Each Escape turns the lock over; the game never pauses.
    const bool lockedAfter[] = {false, true, false};
    for (bool locked : lockedAfter) {
        sandbox.key(Key::Escape);
        EXPECT_EQ(sandbox.input.cursorLockRequested(), locked);
        EXPECT_EQ(sandbox.scene().screen().pointerFree(), !locked);
        EXPECT_FLOAT_EQ(sandbox.scene().time().timeScale, 1);
    }

    sandbox.key(Key::Tab);
    EXPECT_EQ(sandbox.display.captures.size(), 1u) << "Tab still takes a screenshot";
    EXPECT_FALSE(sandbox.log.contains("GameManager"));
}

// The keyboard and the controller work the menus as shipped: the first key focuses the page's first
// widget, the arrows walk, Enter presses, the controller's B goes back.
TEST(ShippedFocus, KeysAndTheControllerWorkTheMainMenuAndThePauseMenu) {
    Shipped menu;
    menu.open("MainMenu");
    for (int i = 0; i < 3; ++i) menu.key(Key::Down); // Play, New game, Options
    menu.key(Key::Enter);
    EXPECT_TRUE(menu.shown("MenuCanvas/Options")) << "Enter pressed the focused Options button";
    // Held for one frame and released for another, the controller's counterpart of key().
    menu.input.setPadButton(PadButton::East, true);
    menu.frame();
    menu.input.setPadButton(PadButton::East, false);
    menu.frame();
    EXPECT_FALSE(menu.shown("MenuCanvas/Options")) << "B pressed the page's Back";

    // The level gets a Shipped of its own, so no focus, held button or stored choice carries over
    // from the main menu.
    Shipped level;
    level.open("Level1");
    level.key(Key::Escape);
    // Resume has to be visible first, or the check that Enter made it go away would prove nothing.
    ASSERT_TRUE(level.shown(kMenu + "Resume"));
    level.key(Key::Down); // focuses Resume
    level.key(Key::Enter);
    EXPECT_FALSE(level.shown(kMenu + "Resume")) << "Enter pressed Resume";
    EXPECT_FLOAT_EQ(level.scene().time().timeScale, 1);
}

} // namespace
} // namespace grim::test
