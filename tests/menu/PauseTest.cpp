// The game manager on a small scene built here: the pause keys, resuming, the slowed clock and sounds,
// the options page's stepping and applying, and the screenshot names.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "menu/Cursors.h"
#include "menu/GameManager.h"
#include "menu/GameManager2.h"
#include "menu/MakeScreenshotByMouseClick.h"
#include "platform/Display.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace grim::test {
namespace {

// Builds a small scene around one GameManager2 and checks how it pauses, resumes, edits the
// options and asks for screenshots. Input goes in through the virtual keys or by calling the
// manager's methods, a frame runs, and the results are read from the scene's clock, the widgets
// and the recording display, audio and director. The services belong to the fixture and are shared
// by whatever scene is current, so they are declared before the scene and outlive it. The step and
// file name checks need no scene and call static functions directly.
class Pause : public ::testing::Test {
  protected:
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    Audio audio;
    RecordingDisplay display;
    RecordingSceneDirector director;
    std::unique_ptr<Scene> scene;
    GameManager2* manager = nullptr;
    GameObject* player = nullptr;
    GameObject* menu = nullptr;
    GameObject* options = nullptr;
    AudioSource* sound = nullptr;
    Text* resolutionText = nullptr;
    Text* qualityText = nullptr;
    Toggle* fullScreen = nullptr;
    Slider* volume = nullptr;

    void SetUp() override { build(); }

    // A test may call this again for a fresh scene. The new scene is constructed before the old
    // one is destroyed, and both use the same services, so stored preferences, display state and
    // log lines carry over. The raw pointers are assigned anew below because the earlier ones
    // pointed into the old scene.
    void build() {
        scene = std::make_unique<Scene>("Level1", SceneServices{.log = &log,
                                                                .prefs = &prefs,
                                                                .input = &input,
                                                                .audio = &audio,
                                                                .scenes = &director,
                                                                .display = &display});
        player = &scene->createObject("Player");
        // The manager is given no reference to this object and no player template, yet it must end
        // up as playerClone.
        player->tag = "Player";
        GameObject& spawn = scene->createObject("Spawn");
        spawn.transform().setPosition({3, 0, 4});
        sound = &scene->createObject("Generator").addComponent<AudioSource>();
        menu = &scene->createObject("Pause");
        // Both pages start hidden, so a page seen active later was opened by the manager.
        menu->setActive(false);
        options = &scene->createObject("Options");
        options->setActive(false);
        resolutionText = &scene->createObject("Resolution", options).addComponent<Text>();
        qualityText = &scene->createObject("Quality", options).addComponent<Text>();
        fullScreen = &scene->createObject("FullScreen", options).addComponent<Toggle>();
        volume = &scene->createObject("Volume", options).addComponent<Slider>();

        GameObject& object = scene->createObject("GameManager");
        manager = &object.addComponent<GameManager2>();
        // The references are set before begin(), so the manager starts with its spawn point, pages
        // and widgets already in place.
        manager->spawn = ObjectRef(spawn);
        manager->pauseMenu = ObjectRef(menu);
        manager->optionsMenu = ObjectRef(options);
        manager->resolutionsText = resolutionText;
        manager->qualityText = qualityText;
        manager->fullscreenToggle = fullScreen;
        manager->audioSlider = volume;
        scene->begin();
        frame();
    }
    void frame() { scene->frame(0.02f); }
    // The keys go down together for one frame and up for the next. Keys in one call therefore
    // arrive in the same frame, and a later press of the same key counts as a new one.
    void press(std::initializer_list<Key> keys) {
        for (Key k : keys)
            input.setKey(k, true);
        frame();
        for (Key k : keys)
            input.setKey(k, false);
        frame();
    }
    float timeScale() const { return scene->time().timeScale; }
    float fixedStep() const { return scene->time().fixedDeltaTime; }
};

TEST_F(Pause, TheLevelsOwnPlayerGoesToTheSpawnPoint) {
    EXPECT_EQ(manager->playerClone.get(), player);
    // Spawn stands at (3, 0, 4), away from the origin, so these values can't be met by a player
    // left at (0, 0, 0).
    EXPECT_FLOAT_EQ(player->transform().position().x, 3);
    EXPECT_FLOAT_EQ(player->transform().position().z, 4);
    EXPECT_TRUE(input.cursorLockRequested());
}

TEST_F(Pause, TheSpawnOnlyManagerPlacesThePlayerAndNothingElse) {
    GameObject& other = scene->createObject("OtherSpawn");
    other.transform().setPosition({-5, 1, 2});
    // This manager joins a scene that is already running, after the first one has put the player
    // at x = 3. A frame later x must be -5, OtherSpawn's value.
    auto& spawnOnly = scene->createObject("Spawner").addComponent<GameManager>();
    spawnOnly.spawn = ObjectRef(other);
    frame();
    EXPECT_FLOAT_EQ(player->transform().position().x, -5);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Pause, AMissingPlayerTemplateIsReportedAndNothingPauses) {
    GameManager2& second = scene->createObject("Second").addComponent<GameManager2>();
    second.player = AssetRef{"prefabs/no_such_player"};
    frame();
    EXPECT_TRUE(log.contains("no player template \"prefabs/no_such_player\""));
    // The scene still holds a tagged player, but a manager with a template set does not fall back
    // on it: playerClone stays empty.
    EXPECT_FALSE(second.playerClone);
}

TEST_F(Pause, PauseSlowsEverythingToATenthAndResumeRestoresIt) {
    // Each pass has to resume before the next key is tried, since a pause key pressed while
    // already paused would prove nothing.
    for (Key key : {Key::Escape, Key::P, Key::M}) {
        press({key});
        EXPECT_TRUE(menu->activeSelf());
        EXPECT_FLOAT_EQ(timeScale(), 0.1f);
        // The physics step shrinks with the clock: 0.02 * 0.1 = 0.002. Physics thus keeps 50 steps
        // per real second, as 0.1 / 0.002 equals 1 / 0.02.
        EXPECT_FLOAT_EQ(fixedStep(), 0.002f);
        EXPECT_FLOAT_EQ(sound->pitch, 0.1f);
        EXPECT_TRUE(scene->screen().pointerFree());
        EXPECT_FALSE(input.cursorLockRequested());
        manager->CloseMenu();
        frame();
        EXPECT_FALSE(menu->activeSelf());
        EXPECT_FLOAT_EQ(timeScale(), 1);
        EXPECT_FLOAT_EQ(fixedStep(), 0.02f);
        EXPECT_FLOAT_EQ(sound->pitch, 1);
        EXPECT_FALSE(scene->screen().pointerFree());
        EXPECT_TRUE(input.cursorLockRequested());
    }
}

TEST_F(Pause, AControllersStartPauses) {
    // The button is pushed and not let go, so the pause has to come in the first frame it is down.
    input.setPadButton(PadButton::Start, true);
    frame();
    EXPECT_TRUE(manager->paused());
}

TEST_F(Pause, AllThreeKeysInOneFramePauseOnceAndOnlyCloseMenuResumes) {
    sound->pitch = 0.5f; // a source pitched apart drops to the pause's pitch once, not to a tenth of a tenth
    press({Key::Escape, Key::P, Key::M});
    EXPECT_FLOAT_EQ(sound->pitch, 0.1f);
    menu->setActive(false); // the player opened the options page, say
    // With the menu hidden by hand, a second pause would give itself away by showing it again.
    press({Key::Escape});
    EXPECT_FALSE(menu->activeSelf()) << "a pause key while paused changes nothing but the pointer";
    EXPECT_TRUE(manager->paused());
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
}

TEST_F(Pause, SoundsStartedDuringThePauseKeepTheirOwnPitch) {
    press({Key::P});
    AudioSource& late = scene->createObject("Shot").addComponent<AudioSource>();
    // The source joins after the pause has lowered the pitches. If the manager set them again on
    // each paused frame, this 1.2 would drop to 0.1.
    late.pitch = 1.2f;
    frame();
    EXPECT_FLOAT_EQ(late.pitch, 1.2f);
}

TEST_F(Pause, WithThePlayerGoneTheKeysAndCloseMenuDoNothing) {
    press({Key::P});
    // The player goes while the game is paused, so CloseMenu has no player to hand control back to
    // and must leave both the menu and the slow clock as they are.
    scene->destroy(*player);
    frame();
    manager->CloseMenu();
    frame();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);

    // The second half starts over with an unpaused scene and removes the player first, so here the
    // key must fail to pause at all.
    build();
    scene->destroy(*player);
    frame();
    press({Key::Escape});
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(Pause, EscapeBelongsToAnOpenPanelThatFreedThePointer) {
    Component& keypad = scene->createObject("Keypad").addComponent<Text>();
    // The hold is tied to a component, and the same one must be passed to release it. Any
    // component serves, so a bare Text stands for the keypad.
    scene->screen().holdPointerFree(keypad);
    press({Key::Escape});
    EXPECT_FALSE(manager->paused());
    scene->screen().releasePointerFree(keypad);
    // The same key pauses once the hold is gone, which shows that the held pointer was what
    // stopped it before.
    press({Key::Escape});
    EXPECT_TRUE(manager->paused());
}

TEST_F(Pause, RemovedWhilePausedTheManagerLeavesNoSlowPhysics) {
    press({Key::P});
    // The manager is destroyed in mid-pause and CloseMenu is never called, so clock, physics step
    // and pitch have to be restored by its removal. Otherwise the scene would go on at a tenth of
    // its speed with nothing left to resume it.
    scene->destroy(*manager);
    frame();
    frame();
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_FLOAT_EQ(fixedStep(), 0.02f);
    EXPECT_FLOAT_EQ(sound->pitch, 1);
}

// ---- stepping -----------------------------------------------------------------------------------------

struct StepCase {
    const char* what;
    int start, count, by, after;
};
// gtest finds this by argument-dependent lookup and prints the case's name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.what;
}

class Stepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(Stepping, WrapsAtBothEndsAndLeavesAnIndexOutsideTheList) {
    const StepCase& c = GetParam();
    int index = c.start;
    // step() changes the index in place. With three entries, 2 stepped by +1 becomes 0 and 0
    // stepped by -1 becomes 2. An index of 5 or -1 is outside the list and stays as it is, and
    // with no entries 0 stays 0, so there is no division by the count to fear.
    GameManager2::step(index, c.count, c.by);
    EXPECT_EQ(index, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, Stepping,
    ::testing::Values(StepCase{"downFromFirstWrapsToLast", 0, 3, -1, 2},
                      StepCase{"upFromLastWrapsToFirst", 2, 3, +1, 0}, StepCase{"downInside", 2, 3, -1, 1},
                      StepCase{"upInside", 0, 3, +1, 1}, StepCase{"emptyListDown", 0, 0, -1, 0},
                      StepCase{"emptyListUp", 0, 0, +1, 0}, StepCase{"indexPastTheList", 5, 3, +1, 5},
                      StepCase{"negativeIndex", -1, 3, -1, -1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Pause, StepsShowTheModeAndOnlyBackAppliesIt) {
    press({Key::Escape});
    manager->Options();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(options->activeSelf());
    EXPECT_EQ(resolutionText->text, "1280x720");
    EXPECT_EQ(qualityText->text, "High");
    manager->ResolutionDecrease();
    EXPECT_EQ(resolutionText->text, "1920x1080") << "down from the first shows the last";
    // The first step up wraps from 1920x1080 back to 1280x720, and the second reaches 1600x900.
    manager->ResolutionIncrease();
    manager->ResolutionIncrease();
    EXPECT_EQ(resolutionText->text, "1600x900");
    manager->QualityIncrease();
    EXPECT_EQ(qualityText->text, "Low") << "up from the last shows the first";
    fullScreen->setIsOn(true);
    volume->setValue(0.4f);
    // The texts already read 1600x900 and Low, but the display has seen no mode change and its
    // quality is still 2, the level shown as High.
    EXPECT_EQ(display.modeChanges, 0);
    EXPECT_EQ(display.quality, 2);

    // Back is the point where the choices take effect: it sets mode, full screen, quality and
    // volume, stores them, and returns to the pause menu.
    manager->Back();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(options->activeSelf());
    EXPECT_EQ(display.size, (ScreenMode{1600, 900}));
    EXPECT_TRUE(display.full);
    EXPECT_EQ(display.quality, 0);
    EXPECT_FLOAT_EQ(audio.volume(), 0.4f);
    // Remembered for the next start.
    EXPECT_EQ(prefs.GetInt(prefkeys::kScreenWidth), 1600);
    EXPECT_EQ(prefs.GetInt(prefkeys::kScreenHeight), 900);
    EXPECT_EQ(prefs.GetInt(prefkeys::kFullScreen), 1);
    EXPECT_EQ(prefs.GetInt(prefkeys::kQualityLevel), 0);
    EXPECT_FLOAT_EQ(prefs.GetFloat(prefkeys::kMusicVolume), 0.4f);
}

TEST_F(Pause, AnUnlistedScreenSizeKeepsTheChoiceAndBackAppliesTheModeAtIt) {
    manager->Options();
    manager->ResolutionIncrease(); // 1600x900 shown, res 1
    // No listed mode is 1000x700, so the second Options() finds no index to take over and keeps
    // res at 1. Back then applies mode 1 and replaces the odd size.
    display.size = {1000, 700};
    manager->Options();
    EXPECT_EQ(resolutionText->text, "1600x900");
    EXPECT_EQ(manager->res, 1);
    manager->Back();
    EXPECT_EQ(display.size, (ScreenMode{1600, 900}));
}

TEST_F(Pause, NoModesOrQualityLevelsMeanNothingToStepAndBackKeepsTheSize) {
    display.modes.clear();
    display.qualities.clear();
    // The manager made in SetUp started with full lists, so the scene is built again to get one
    // that starts with empty ones.
    build();
    manager->Options();
    manager->ResolutionDecrease();
    manager->ResolutionIncrease();
    manager->QualityDecrease();
    manager->QualityIncrease();
    EXPECT_EQ(resolutionText->text, "");
    EXPECT_EQ(qualityText->text, "");
    fullScreen->setIsOn(true);
    manager->Back();
    // Without modes the current size is kept, yet the full screen choice still applies. Without
    // quality levels no quality is stored, so a later start finds no index that points nowhere.
    EXPECT_EQ(display.size, (ScreenMode{1280, 720}));
    EXPECT_TRUE(display.full);
    EXPECT_FALSE(prefs.HasKey(prefkeys::kQualityLevel));
}

TEST_F(Pause, ExitGameAsksToQuit) {
    manager->ExitGame();
    EXPECT_TRUE(director.quitRequested);
}

TEST_F(Pause, TheCursorLockFollowsEscapeUnlessAPanelHoldsThePointer) {
    auto& cursors = scene->createObject("Cursors").addComponent<Cursors>();
    // GameManager2 also answers Escape, by pausing, so it is removed to leave the key to Cursors
    // alone.
    scene->destroy(*manager); // a scene without a game manager
    frame();
    EXPECT_TRUE(cursors.isLocked);
    press({Key::Escape});
    EXPECT_FALSE(cursors.isLocked);
    EXPECT_TRUE(scene->screen().pointerFree());
    EXPECT_FALSE(input.cursorLockRequested());
    press({Key::Escape});
    EXPECT_TRUE(cursors.isLocked);
    EXPECT_FALSE(scene->screen().pointerFree());

    Component& keypad = scene->createObject("Keypad").addComponent<Text>();
    scene->screen().holdPointerFree(keypad);
    press({Key::Escape});
    // While the keypad holds the pointer, Escape leaves isLocked as it was. A direct SetCursorLock
    // call, as below, still changes it.
    EXPECT_TRUE(cursors.isLocked);
    cursors.SetCursorLock(false);
    EXPECT_FALSE(cursors.isLocked);
}

// ---- screenshots --------------------------------------------------------------------------------------

struct ShotCase {
    int counter, width, height;
    const char* scene;
    const char* name;
};

// The counter is padded to two digits but never cut: 1 gives 01, 99 stays 99, and 100 takes three
// digits.
TEST(ScreenshotNames, CountAtLeastTwoDigitsAndNameTheSizeAndScene) {
    for (const ShotCase& c :
         {ShotCase{1, 1920, 1080, "Level1", "Assets/Screenshots/Sreenshot01_1920x1080__SceneIDLevel1.png"},
          ShotCase{99, 1280, 720, "Level2", "Assets/Screenshots/Sreenshot99_1280x720__SceneIDLevel2.png"},
          ShotCase{100, 1280, 720, "Sandbox",
                   "Assets/Screenshots/Sreenshot100_1280x720__SceneIDSandbox.png"}})
        EXPECT_EQ(MakeScreenshotByMouseClick::fileName(c.counter, c.width, c.height, c.scene), c.name);
}

TEST_F(Pause, TabAsksTheDisplayForTheNextNumberedCapture) {
    auto& shots = scene->createObject("Shots").addComponent<MakeScreenshotByMouseClick>();
    display.size = {1920, 1080};
    frame();
    press({Key::Tab});
    // The counter holds the number of the next capture and goes up after each one: the first Tab
    // used 1, and from 99 the next two captures are 99 and 100.
    shots.counter = 99;
    press({Key::Tab});
    press({Key::Tab});
    EXPECT_EQ(display.captures,
              (std::vector<std::string>{"Assets/Screenshots/Sreenshot01_1920x1080__SceneIDLevel1.png",
                                        "Assets/Screenshots/Sreenshot99_1920x1080__SceneIDLevel1.png",
                                        "Assets/Screenshots/Sreenshot100_1920x1080__SceneIDLevel1.png"}));
}

} // namespace
} // namespace grim::test
