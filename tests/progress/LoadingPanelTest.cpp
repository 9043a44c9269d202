// The menus' loading panel follows the handle of the load they started: bar and percentage every frame,
// and when the load fails the panel goes, the menu comes back and the status line says why.
#include <gtest/gtest.h>

#include <cmath>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "progress/LoadContin.h"
#include "progress/SavedGame.h"
#include "progress/SceneLoading.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

// Drives a small main menu against a recording scene director, whose load handle the tests advance
// or fail by hand. MenuRig wires the menu, panel, bar and texts together and runs the first frame.
// A test then starts a load through the menu, changes the handle and runs one more frame, because
// the panel shows a change only when a frame runs. The handle exists only once a load was
// requested, so it is asserted before its first use.
constexpr float kFrame = 1.f / 60.f;

// Member order matters: the scene is given pointers to prefs, scenes and files, so they are built
// before it and destroyed after it, and the references below it are made from the scene.
struct MenuRig {
    TempDir dir;
    DataFiles files{dir.path()};
    PreferenceStore prefs;
    RecordingSceneDirector scenes;
    Scene scene{"MainMenu", SceneServices{.prefs = &prefs, .scenes = &scenes, .files = &files}};
    GameObject& buttons = scene.createObject("Buttons");
    Text& status = scene.createObject("Status").addComponent<Text>();
    GameObject& panel = scene.createObject("Loading");
    SceneLoading& loading = panel.addComponent<SceneLoading>();
    Scrollbar& bar = scene.createObject("Bar", &panel).addComponent<Scrollbar>();
    Text& percent = scene.createObject("Percent", &panel).addComponent<Text>();
    LoadContin& menu = scene.createObject("Menu").addComponent<LoadContin>();

    // The parts are linked before begin(), so the start steps run with every reference in place.
    MenuRig() {
        loading.loadingIMG = &bar;
        loading.progressText = &percent;
        menu.sceneLoading = &loading;
        menu.scenLoad = &panel;
        menu.destroyUI = {ObjectRef(&buttons)};
        menu.statusText = &status;
        scene.begin();
        scene.frame(kFrame);
    }
    // A saved game to continue in Level1.
    void save() {
        // Continuing needs all three parts: the file, the scene name and the flag at exactly 1. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        SavedPosition at;
        at.x = 1;
        ASSERT_TRUE(SavedGame::Save(files, at));
        prefs.SetString(prefkeys::kSceneName, "Level1");
        ProtectedPrefs(prefs).SetInt(prefkeys::kNullScene, 1);
    }
};

struct Shown {
    float progress;
    const char* text;
    float bar;
};

TEST(LoadingPanel, ShowsTheProgressOfTheLoadItStarted) {
    // The expected bar is progress divided by 0.9, so 0.45 gives 0.5 and 0.9 is already a full
    // bar. The step of 0.4 expects the same values as 0.45 before it.
    const Shown steps[] = {{0, "0%", 0},
                           {0.3f, "33%", 0.3f / 0.9f},
                           {0.45f, "50%", 0.5f},
                           {0.4f, "50%", 0.5f},
                           {0.9f, "100%", 1}};
    MenuRig rig;
    rig.menu.LoadLevels(1);
    ASSERT_TRUE(rig.scenes.load);
    EXPECT_FALSE(rig.buttons.activeSelf());
    for (const Shown& s : steps) {
        rig.scenes.load->advance(s.progress); // never falls: 0.4 after 0.45 stays at 0.45
        rig.scene.frame(kFrame);
        EXPECT_EQ(rig.percent.text, s.text) << s.progress;
        EXPECT_NEAR(rig.bar.size(), s.bar, 1e-5f) << s.progress;
        EXPECT_TRUE(rig.panel.activeSelf());
    }
}

// The start is a plain function pointer, which the lambdas below fit because they capture nothing.
struct FailedStart {
    const char* what;
    void (*start)(MenuRig&);
};
void PrintTo(const FailedStart& c, std::ostream* os) {
    *os << c.what;
}
class LoadThatFails : public ::testing::TestWithParam<FailedStart> {};

TEST_P(LoadThatFails, BringsTheMenuBackWithTheReason) {
    MenuRig rig;
    GetParam().start(rig);
    ASSERT_TRUE(rig.scenes.load);
    rig.scenes.load->advance(0.4f);
    rig.scene.frame(kFrame);
    EXPECT_TRUE(rig.panel.activeSelf());
    rig.scenes.load->fail("Level1.json: Door: unknown component type \"Dor\"");
    rig.scene.frame(kFrame);
    EXPECT_FALSE(rig.panel.activeSelf());
    EXPECT_TRUE(rig.buttons.activeSelf());
    // The status line carries the handle's reason word for word, so the text given to fail()
    // reaches the player.
    EXPECT_EQ(rig.status.text, rig.scenes.load->reason());
    // The panel stays down while the menu runs on.
    rig.scene.frame(kFrame);
    EXPECT_FALSE(rig.panel.activeSelf());
}

// Both ways into a load go through the same checks, and the last argument names each case after
// its what text, which must therefore be letters and digits only.
INSTANTIATE_TEST_SUITE_P(Progress, LoadThatFails,
                         ::testing::Values(FailedStart{"freshStart",
                                                       [](MenuRig& r) { r.menu.LoadLevels(1); }},
                                           FailedStart{"continueSaved",
                                                       [](MenuRig& r) {
                                                           r.save();
                                                           ASSERT_TRUE(r.menu.continueSaved());
                                                       }}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace grim::test
