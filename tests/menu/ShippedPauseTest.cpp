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
#include "platform/ui/RectTransform.h"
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
                                 SceneServices{.log = &log,
                                               .prefs = &prefs,
                                               .input = &input,
                                               .audio = &audio,
                                               .scenes = &director,
                                               .display = &display},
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
    // The middle of a widget, or a point `along` its width from the left edge.
    void clickOn(const std::string& path, float along = 0.5f) {
        GameObject* o = scene().findPath(path);
        ASSERT_TRUE(o) << path;
        const Rect r = screenRectOf(*o);
        click({r.x + r.width * along, r.center().y});
    }
    std::string text(const std::string& path) { return scene().findPath(path)->getComponent<Text>()->text; }
};

const std::string kMenu = "PauseCanvas/Pause/Panel/", kPage = "PauseCanvas/Options/Panel/";

class ShippedLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLevels, EscapePausesBehindTheMenuAndResumeBringsTheGameBack) {
    Shipped level;
    level.open(GetParam());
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

    level.clickOn(kPage + "Resolution/More");
    EXPECT_EQ(level.text(kPage + "Resolution/Value"), "1600x900");
    level.clickOn(kPage + "MasterVolume/Slider", 0.05f);
    EXPECT_LT(level.audio.volume(), 0.2f) << "the volume applies at once";
    EXPECT_TRUE(level.prefs.HasKey(prefkeys::kMusicVolume));
    level.clickOn(kPage + "Back");
    EXPECT_TRUE(level.shown("PauseCanvas/Pause"));
    EXPECT_EQ(level.display.size, (ScreenMode{1600, 900}));
    EXPECT_EQ(level.prefs.GetInt(prefkeys::kScreenWidth), 1600);

    level.clickOn(kMenu + "Screenshot");
    ASSERT_EQ(level.display.captures.size(), 1u);
    EXPECT_EQ(level.display.captures[0],
              std::string("Assets/Screenshots/Sreenshot01_1600x900__SceneID") + GetParam() + ".png");

    level.clickOn(kMenu + "Resume");
    level.frame();
    EXPECT_FALSE(level.shown("PauseCanvas/Pause"));
    EXPECT_TRUE(level.shown("HUD"));
    EXPECT_FLOAT_EQ(level.scene().time().timeScale, 1);
    EXPECT_FALSE(level.scene().screen().pointerFree());

    level.key(Key::P);
    level.clickOn(kMenu + "MainMenu");
    EXPECT_EQ(level.director.requestedName, std::optional<std::string>("MainMenu"));
}

INSTANTIATE_TEST_SUITE_P(Menu, ShippedLevels, ::testing::Values("Level1", "Level2", "Sandbox"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ShippedMainMenu, OptionsOpensThePageAndBackClosesItWithoutAnyPause) {
    Shipped menu;
    menu.open("MainMenu");
    EXPECT_FALSE(menu.input.cursorLockRequested());
    menu.clickOn("MenuCanvas/OptionsButton");
    EXPECT_TRUE(menu.shown("MenuCanvas/Options"));
    menu.key(Key::Escape);
    EXPECT_FLOAT_EQ(menu.scene().time().timeScale, 1);
    menu.clickOn("MenuCanvas/Options/Panel/Back");
    EXPECT_FALSE(menu.shown("MenuCanvas/Options"));
    EXPECT_TRUE(menu.log.lines.empty() || !menu.log.contains("GameManager"));
}

} // namespace
} // namespace grim::test
