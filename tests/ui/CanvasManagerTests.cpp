// The heads-up display's controller: crosshair and vehicle switches, the result panel's timer, the fades
// counted at a steady 0.02 s frame (colour kept, the menu loaded at the end), one fade at a time, finding
// the display through its scene; the health bar; and both shipped levels wired to the display (the level
// opens from black, the player's death shows the failure panel, darkens the screen and returns to the menu).
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneDirector.h"
#include "platform/ScreenRequests.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "ui/CanvasManager.h"
#include "ui/HealthBar.h"

namespace grim::test {
namespace {

// The frame counts below follow from this step: a two second wait is 100 frames, 250 opacity
// writes take 5 s and 100 writes take 2 s. Changing it shifts those counts.
constexpr float kStep = 0.02f;

// A display with every part it drives, each a plain object under one canvas.
struct Display {
    // The scene is handed pointers to the director and the log, so both are declared before it:
    // they exist when it is built and are destroyed after it.
    RecordingSceneDirector director;
    MemoryLogger log;
    Scene scene{"Hud", SceneServices{.log = &log, .scenes = &director}};
    CanvasManager* hud = nullptr;
    // Also finds parts that are switched off, which the checks on hidden panels depend on. The
    // result is null for an unknown name, and callers use it unchecked.
    GameObject* object(const char* name) { return scene.findPath(std::string("Canvas/") + name); }
    Image& fade() { return *object("Fade")->getComponent<Image>(); }

    // Wires every part before the scene begins, then runs one frame, so a test starts with a
    // display that is already running. The result and death panels start hidden, so a test that
    // sees one shown knows the controller did it.
    explicit Display(Color fadeColour = {0, 0, 0, 0}) {
        GameObject& canvas = scene.createObject("Canvas");
        hud = &canvas.addComponent<CanvasManager>();
        auto part = [&](const char* name) -> GameObject& { return scene.createObject(name, &canvas); };
        hud->playerCanvas = &part("Player").addComponent<CanvasGroup>();
        hud->vehicleCanvas = &part("Vehicle").addComponent<CanvasGroup>();
        hud->crossAlpha = &part("Cross").addComponent<CanvasGroup>();
        hud->staticCrossUI = &part("Static");
        hud->dynamicCrossUI = &part("Dynamic");
        hud->timerUI = &part("Timer");
        hud->resultUI = &part("Result");
        hud->playerDead = &part("Dead");
        hud->ammoText = &part("AmmoText").addComponent<Text>();
        hud->magText = &part("MagText").addComponent<Text>();
        hud->rocketsText = &part("RocketsText").addComponent<Text>();
        hud->targetScore = &part("Score").addComponent<Text>();
        hud->targetKills = &part("Kills").addComponent<Text>();
        hud->targetHead = &part("Head").addComponent<Text>();
        Image& image = part("Fade").addComponent<Image>();
        image.color = fadeColour;
        hud->fadeImage = &image;
        object("Result")->setActive(false);
        object("Dead")->setActive(false);
        scene.begin();
        scene.frame(kStep);
    }
    void seconds(float s) {
        // Adding a half rounds to the nearest frame. Without it, a division landing just under a
        // whole number would lose a frame: 4.9 s must give 245 frames, not 244.
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i)
            scene.frame(kStep);
    }
    // Frames until the opacity stops changing or the menu is asked for, counting the frames that wrote a
    // new opacity (every write of a fade is a new value).
    int countOpacityWrites(int limit) {
        int writes = 0;
        float last = fade().color.a;
        // The request is tested for being there, not for its value, since the menu is scene number
        // 0. When no menu is asked for, the loop runs all `limit` frames, and those that leave the
        // opacity alone add nothing to the count.
        for (int i = 0; i < limit && !director.requestedNumber; ++i) {
            scene.frame(kStep);
            if (fade().color.a != last) ++writes;
            last = fade().color.a;
        }
        return writes;
    }
};

TEST(CanvasManager, WritesTheCountersAsPlainNumbers) {
    Display d;
    d.hud->UpdateAmmoUI(12, 240, 3);
    EXPECT_EQ(d.hud->ammoText->text, "12");
    EXPECT_EQ(d.hud->magText->text, "240");
    EXPECT_EQ(d.hud->rocketsText->text, "3");
    // The single setters take any number as it is: -1 is written out, not clamped to 0.
    d.hud->UpdateBullets(-1);
    d.hud->UpdateMags(0);
    d.hud->UpdateProjectileUI(7);
    EXPECT_EQ(d.hud->ammoText->text, "-1");
    EXPECT_EQ(d.hud->magText->text, "0");
    EXPECT_EQ(d.hud->rocketsText->text, "7");
}

// The last call decides, whatever came before: true then false ends on the static crosshair. Both
// objects are checked, so showing one without hiding the other fails.
TEST(CanvasManager, CrosshairTogglesLeaveExactlyOneCrosshair) {
    struct Case {
        std::vector<bool> calls;
        bool dynamicShown;
    };
    const std::vector<Case> cases{
        {{true}, true}, {{false}, false}, {{true, false}, false}, {{false, true}, true}};
    for (const Case& c : cases) {
        Display d;
        for (bool dynamic : c.calls)
            d.hud->ShowCrosshair(dynamic);
        EXPECT_EQ(d.object("Dynamic")->activeSelf(), c.dynamicShown);
        EXPECT_EQ(d.object("Static")->activeSelf(), !c.dynamicShown);
    }
}

// HideUI blanks the on-foot canvas and the crosshair, yet a later PlayerInVehicle(false) sets the
// on-foot canvas back to 1. The death state does not block the vehicle switch.
TEST(CanvasManager, LeavingTheVehicleRestoresTheOnFootDisplayEvenAfterDeath) {
    Display d;
    d.hud->PlayerInVehicle(true);
    EXPECT_EQ(d.hud->playerCanvas->alpha, 0);
    EXPECT_EQ(d.hud->vehicleCanvas->alpha, 1);
    d.hud->HideUI();
    EXPECT_EQ(d.hud->playerCanvas->alpha, 0);
    EXPECT_EQ(d.hud->crossAlpha->alpha, 0);
    EXPECT_FALSE(d.object("Timer")->activeSelf());
    EXPECT_TRUE(d.object("Dead")->activeSelf());
    d.hud->PlayerInVehicle(false);
    EXPECT_EQ(d.hud->playerCanvas->alpha, 1);
    EXPECT_EQ(d.hud->vehicleCanvas->alpha, 0);
}

// The second call, at 5 s, changes the texts but not the timer. The panel is still up at 5 + 4.9 =
// 9.9 s and gone at 10.1 s; a restarted timer would have kept it up until 15 s. A call after that
// shows it again.
TEST(CanvasManager, ASecondResultWithinTheTimeStillHidesOnTheFirstTimer) {
    Display d;
    d.hud->ShowResult("Score 10", "Kills 2", "Head 1");
    EXPECT_TRUE(d.object("Result")->activeSelf());
    d.seconds(5);
    d.hud->ShowResult("Score 20", "Kills 3", "Head 2");
    EXPECT_EQ(d.hud->targetScore->text, "Score 20");
    EXPECT_EQ(d.hud->targetKills->text, "Kills 3");
    EXPECT_EQ(d.hud->targetHead->text, "Head 2");
    d.seconds(4.9f);
    EXPECT_TRUE(d.object("Result")->activeSelf());
    d.seconds(0.2f);
    EXPECT_FALSE(d.object("Result")->activeSelf()) << "ten seconds after the first call";
    d.seconds(4.8f);
    d.hud->ShowResult("again", "", "");
    EXPECT_TRUE(d.object("Result")->activeSelf());
}

TEST(CanvasManager, TheFadeToBlackWaitsTwoSecondsWritesAbout250OpacitiesAndLoadsTheMenu) {
    Display d({0, 0, 0, 0.5f}); // half-dark to start with, so the first write (0) shows as a change
    d.hud->Fade(true);
    d.seconds(1.9f);
    EXPECT_EQ(d.fade().color.a, 0.5f) << "still waiting";
    EXPECT_FALSE(d.director.requestedNumber);
    // Counting starts with about 0.1 s of the wait left. Those frames change nothing, so only the
    // fade's own writes count, and the menu request ends the loop well before its 1000 frames.
    const int writes = d.countOpacityWrites(1000);
    EXPECT_NEAR(writes, 250, 1);
    EXPECT_EQ(d.director.requestedNumber, 0);
    EXPECT_GT(d.fade().color.a, 0.99f);
    EXPECT_LT(d.fade().color.a, 1.f);
}

TEST(CanvasManager, TheFadeFromBlackWritesAbout100OpacitiesAndStopsJustAboveClear) {
    Display d;
    d.hud->Fade(false);
    EXPECT_EQ(d.fade().color.a, 1) << "black at once";
    // Fade(false) writes its first opacity, 1, inside the call, before any frame runs.
    // countOpacityWrites takes that value as its starting point and cannot see the write, so it is
    // added by hand.
    const int writes = 1 + d.countOpacityWrites(1000);
    EXPECT_NEAR(writes, 100, 1);
    EXPECT_GT(d.fade().color.a, 0);
    EXPECT_LT(d.fade().color.a, 0.02f);
    EXPECT_FALSE(d.director.requestedNumber);
}

TEST(CanvasManager, FadesKeepTheImagesColour) {
    for (bool fadeIn : {true, false}) {
        SCOPED_TRACE(fadeIn ? "to black" : "from black");
        const Color tint{0.2f, 0.3f, 0.4f, 0.6f};
        Display d(tint);
        d.hud->Fade(fadeIn);
        // Three seconds leaves the fade to black one second past its wait, and the fade from black
        // already finished, so both have written by now.
        d.seconds(3);
        const Color now = d.fade().color;
        // Borrowing the tint's own alpha makes this compare red, green and blue only. The next
        // check shows that the opacity did move, so a fade that never ran cannot pass.
        EXPECT_EQ((Color{now.r, now.g, now.b, tint.a}), tint);
        EXPECT_NE(now.a, tint.a);
    }
}

TEST(CanvasManager, TheFadesRunOnTheRealClockWhileTheGameStandsStill) {
    Display d;
    d.scene.screen().holdTimeScale(*d.hud, 0); // as the end panel does
    d.hud->Fade(true);
    // The wait of 2 s plus 250 writes at 0.02 s make 7 s, with 0.1 s to spare. A fade counted in
    // scaled time would get nowhere at scale 0 and never ask for the menu.
    d.seconds(7.1f);
    EXPECT_EQ(d.director.requestedNumber, 0);
}

TEST(CanvasManager, ANewFadeEndsTheOneUnderWay) {
    Display d;
    d.hud->Fade(true);
    // Past the two second wait, so the first fade is already writing when the second one begins;
    // the check below makes sure of it.
    d.seconds(3);
    const float darkened = d.fade().color.a;
    EXPECT_GT(darkened, 0.1f);
    d.hud->Fade(false);
    // Read after the call, because Fade(false) jumps to black at once and that rise must not count
    // against it.
    float last = d.fade().color.a;
    // 500 frames are 10 s, longer than the 4 s or so the first fade still had to run. Had it
    // survived, it would have raised the opacity between two frames or asked for the menu by the
    // end.
    for (int i = 0; i < 500; ++i) {
        d.scene.frame(kStep);
        ASSERT_LE(d.fade().color.a, last) << "only the fade from black writes, frame " << i;
        last = d.fade().color.a;
    }
    EXPECT_LT(last, 0.02f);
    EXPECT_FALSE(d.director.requestedNumber) << "the ended fade to black never loads the menu";
}

TEST(CanvasManager, EachSceneFindsItsOwnLiveDisplay) {
    // Held by pointer so that this display can be destroyed while the second one lives on.
    auto first = std::make_unique<Display>();
    Display second;
    EXPECT_EQ(CanvasManager::find(first->scene), first->hud);
    EXPECT_EQ(CanvasManager::find(second.scene), second.hud);
    first.reset(); // the level is gone: nothing of it is left to reach
    EXPECT_EQ(CanvasManager::find(second.scene), second.hud);
    UiScene empty;
    EXPECT_EQ(CanvasManager::find(empty.scene), nullptr);
    second.hud->gameObject().setActive(false);
    EXPECT_EQ(CanvasManager::find(second.scene), nullptr) << "a hidden display is not the live one";
}

TEST(HealthBar, FillsByTheStoredHitPointsAndTurnsRedWhenLow) {
    struct Case {
        int hp;
        float fill;
        bool low;
    };
    // The fill is the hit points over 100, capped at 1, so 150 still gives 1. The colour turns low
    // strictly below 20: 20 keeps the full colour and 19 does not.
    const std::vector<Case> cases{{100, 1, false},   {35, 0.35f, false}, {20, 0.2f, false},
                                  {19, 0.19f, true}, {0, 0, true},       {150, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        UiScene s;
        GameObject& bar = s.box("Bar", s.canvas(), {0, 0}, {100, 10});
        auto& health = bar.addComponent<HealthBar>();
        // Stored before the scene begins, through the same preference store the scene is given, so
        // the bar finds the value from its first frame.
        ProtectedPrefs(*s.scene.services().prefs).SetInt(prefkeys::kHP, c.hp);
        s.scene.begin();
        s.scene.frame(kFrame);
        const Image& fill = *bar.getComponent<Image>();
        EXPECT_FLOAT_EQ(fill.fillAmount, c.fill);
        EXPECT_EQ(fill.color, c.low ? health.lowColor : health.fullColor);
    }
}

// ---- the shipped levels
// ---------------------------------------------------------------------------------------------

struct ShippedDisplay {
    // The world is given pointers to these four, so they stand before it and outlive it.
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    RecordingSceneDirector director;
    std::unique_ptr<LevelWorld> world;

    explicit ShippedDisplay(const std::string& name) {
        std::vector<std::string> errors;
        world = LevelWorld::load(
            std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / (name + ".json"), name,
            SceneServices{.log = &log, .prefs = &prefs, .input = &input, .scenes = &director}, 5, errors);
        // A failed load prints the loader's errors and leaves `world` null. A test must assert on
        // `world` before calling scene() or anything built on it, as those use it unchecked.
        EXPECT_TRUE(world) << ::testing::PrintToString(errors);
        if (world) world->begin();
    }
    Scene& scene() { return world->scene(); }
    GameObject& object(const std::string& path) {
        GameObject* o = scene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    float fadeOpacity() { return object("Display/Fade").getComponent<Image>()->color.a; }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i)
            scene().frame(kStep);
    }
};

// The parameter is a level's name, which is also the name of its scene file.
class ShippedLevelDisplay : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLevelDisplay, OpensFromBlackAndTheDeathShowsThePanelThenFadesToTheMenu) {
    ShippedDisplay level(GetParam());
    ASSERT_TRUE(level.world);
    CanvasManager* hud = CanvasManager::find(level.scene());
    ASSERT_NE(hud, nullptr);
    level.scene().frame(kStep);
    EXPECT_GT(level.fadeOpacity(), 0.95f) << "the level opens dark";
    // Just over the 2 s that the fade from black takes.
    level.seconds(2.1f);
    EXPECT_LT(level.fadeOpacity(), 0.02f);

    Image& bar = *level.object("HUD/HealthBar/Fill").getComponent<Image>();
    EXPECT_FLOAT_EQ(bar.fillAmount, 1);
    // Set straight on the character, with no hit behind it: the panels, the bar and the fade must
    // all follow from the hit points alone within the next five frames.
    level.object("Player").getComponent<Character>()->HP = 0;
    level.seconds(0.1f);
    EXPECT_TRUE(level.object("FinishPanel").activeSelf()) << "the failure panel as before";
    EXPECT_TRUE(level.object("FinishPanel/Window/Failed").activeSelf());
    EXPECT_TRUE(level.object("Display/PlayerDead").activeSelf());
    EXPECT_EQ(hud->playerCanvas->alpha, 0);
    EXPECT_EQ(bar.fillAmount, 0);
    // Brings the time since the death to 6.9 s, just short of the 7 s that the fade's wait and
    // darkening take. The next 0.4 s carries it to 7.3 s, past the menu request.
    level.seconds(6.8f);
    EXPECT_FALSE(level.director.requestedNumber) << "the failure panel stays readable a while";
    level.seconds(0.4f);
    EXPECT_EQ(level.director.requestedNumber, 0);
    // Covers the whole run, loading included: one line at warning level or above fails the level.
    for (const auto& line : level.log.lines)
        EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

// Each name here needs a matching file in the content folder's scenes, and runs as a test of its
// own.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelDisplay,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level6",
                                           "Level7", "Level8", "Level9", "Level10"));

} // namespace
} // namespace grim::test
