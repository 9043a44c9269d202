// The pause menu and options page as the levels ship them: Escape pauses and hides the heads-up display,
// the menu's buttons open the options page and resume, the page's rows edit the stored settings, and the
// main menu opens the same page without any pause.
#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "menu/GameManager2.h"
#include "platform/Display.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/audio/Audio.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace grim::test {
namespace {

struct Shipped {
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    Audio audio;
    RecordingDisplay display;
    RecordingSceneDirector director;
    std::unique_ptr<LevelWorld> world;

    void open(const std::string& name) {
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / (name + ".json"), name,
                                 SceneServices{.log = &log, .prefs = &prefs, .input = &input, .audio = &audio,
                                               .scenes = &director, .display = &display},
                                 1, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        frame();
    }
    Scene& scene() { return world->scene(); }
    void frame() { scene().frame(0.02f); }
    bool shown(const std::string& path) {
        GameObject* o = scene().findPath(path);
        return o && o->activeInHierarchy();
    }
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
    std::string text(const std::string& path) { return scene().findPath(path)->getComponent<Text>()->text; }
};

// Screen points (origin bottom left) of the 1280x720 layout.
constexpr Vec2 kResume{640, 460}, kOptions{640, 394}, kScreenshot{640, 328}, kMainMenu{640, 262};
constexpr Vec2 kBack{640, 82}, kResolutionMore{534, 510}, kMasterVolumeLow{905, 510};

class ShippedLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLevels, EscapePausesBehindTheMenuAndResumeBringsTheGameBack) {
    Shipped level;
    level.open(GetParam());
    ASSERT_TRUE(level.shown("HUD"));
    level.key(Key::Escape);
    EXPECT_TRUE(level.shown("PauseCanvas/Pause"));
    EXPECT_FALSE(level.shown("HUD")) << "the heads-up display hides while paused";
    EXPECT_FLOAT_EQ(level.scene().time().timeScale, 0.1f);

    level.click(kOptions);
    EXPECT_TRUE(level.shown("PauseCanvas/Options"));
    EXPECT_FALSE(level.shown("PauseCanvas/Pause"));
    EXPECT_FALSE(level.shown("HUD")) << "still paused on the options page";
    EXPECT_FLOAT_EQ(level.scene().time().timeScale, 0.1f);
    EXPECT_EQ(level.text("PauseCanvas/Options/Panel/Resolution/Value"), "1280x720");
    EXPECT_EQ(level.text("PauseCanvas/Options/Panel/MasterVolume/Value"), "100%");

    level.click(kResolutionMore);
    EXPECT_EQ(level.text("PauseCanvas/Options/Panel/Resolution/Value"), "1600x900");
    level.click(kMasterVolumeLow);
    EXPECT_LT(level.audio.volume(), 0.2f) << "the volume applies at once";
    EXPECT_TRUE(level.prefs.HasKey(prefkeys::kMusicVolume));
    level.click(kBack);
    EXPECT_TRUE(level.shown("PauseCanvas/Pause"));
    EXPECT_EQ(level.display.size, (ScreenMode{1600, 900}));
    EXPECT_EQ(level.prefs.GetInt(prefkeys::kScreenWidth), 1600);

    level.click(kScreenshot);
    ASSERT_EQ(level.display.captures.size(), 1u);
    EXPECT_EQ(level.display.captures[0], std::string("Assets/Screenshots/Sreenshot01_1600x900__SceneID") + GetParam() + ".png");

    level.click(kResume);
    level.frame();
    EXPECT_FALSE(level.shown("PauseCanvas/Pause"));
    EXPECT_TRUE(level.shown("HUD"));
    EXPECT_FLOAT_EQ(level.scene().time().timeScale, 1);
    EXPECT_FALSE(level.scene().screen().pointerFree());

    level.key(Key::P);
    level.click(kMainMenu);
    EXPECT_EQ(level.director.requestedName, std::optional<std::string>("MainMenu"));
}

INSTANTIATE_TEST_SUITE_P(Menu, ShippedLevels, ::testing::Values("Level1", "Level2", "Sandbox"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ShippedMainMenu, OptionsOpensThePageAndBackClosesItWithoutAnyPause) {
    Shipped menu;
    menu.open("MainMenu");
    EXPECT_FALSE(menu.input.cursorLockRequested());
    menu.click({640, 200});
    EXPECT_TRUE(menu.shown("MenuCanvas/Options"));
    menu.key(Key::Escape);
    EXPECT_FLOAT_EQ(menu.scene().time().timeScale, 1);
    menu.click(kBack);
    EXPECT_FALSE(menu.shown("MenuCanvas/Options"));
    EXPECT_TRUE(menu.log.lines.empty() || !menu.log.contains("GameManager"));
}

} // namespace
} // namespace grim::test
