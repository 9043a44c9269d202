// The clip player: what plays after play, crossFade and stop, and when a clip ends by its length and speed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/LevelLoader.h"
#include "platform/Scene.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"

namespace grim {
namespace {

// The step for all runs here. The clip lengths and fades in the table are whole multiples of it.
constexpr float kFrame = 0.05f;

std::vector<Animation::Clip> gunClips() {
    // The values are name, length in seconds, speed and loop. Reload lasts 1.2 / 2 = 0.6 s of game
    // time, and Fire lasts its full 0.5 s.
    return {{"Fire", 0.5f, 1, false}, {"Reload", 1.2f, 2, false}, {"Idle", 1, 1, true}};
}

struct Player {
    // Declared before the scene, which is given its address, so it is destroyed after it.
    MemoryLogger log;
    Scene scene{"Clips", SceneServices{.log = &log}};
    AnimationSystem& system = scene.addSystem<AnimationSystem>();
    Animation* animation = nullptr;

    // An empty name leaves the player silent until a test starts a clip.
    explicit Player(std::string playAutomatically = {}) {
        animation = &scene.createObject("Gun").addComponent<Animation>();
        animation->clips = gunClips();
        // The clips and this name must be in place before the scene begins, because that is when
        // the automatic clip starts.
        animation->playAutomatically = std::move(playAutomatically);
        scene.begin();
    }
    // Turns seconds into the nearest whole number of frames. Adding 0.5 before the cut keeps 0.45
    // / 0.05 at 9 frames even if the float division lands just below 9. A run of 0 makes no frame.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            scene.frame(kFrame);
    }
};

// ---- the play table
// -----------------------------------------------------------------------------------------

struct Step {
    std::function<void(Animation&)> act;
    // With 0 the step checks what holds right after the call, before time has passed.
    float run;           // seconds of frames afterwards
    const char* current; // "" for none
    // 1 is the full weight, which is also expected when there is no fade and when nothing plays.
    float fade = 1;      // expected fadeWeight()
};
struct PlayCase {
    const char* what;
    std::vector<Step> steps;
};
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.what;
}

// The returned lambda checks the result itself, so a refused clip fails at the call and not just
// in the later state.
std::function<void(Animation&)> play(const char* clip) {
    return [=](Animation& a) { EXPECT_TRUE(a.play(clip)); };
}
std::function<void(Animation&)> playOn(const char* clip) {
    return [=](Animation& a) { EXPECT_TRUE(a.playOn(clip)); };
}
std::function<void(Animation&)> crossFade(const char* clip, float length) {
    return [=](Animation& a) { EXPECT_TRUE(a.crossFade(clip, length)); };
}
const std::function<void(Animation&)> nothing = [](Animation&) {};

class Plays : public ::testing::TestWithParam<PlayCase> {};

// Plays the steps of a case on one player: first the call, then its frames, then the checks. A
// clip's time carries over from step to step.
TEST_P(Plays, AsTheClipsSay) {
    Player p;
    int n = 0;
    for (const Step& step : GetParam().steps) {
        step.act(*p.animation);
        p.run(step.run);
        EXPECT_EQ(p.animation->current(), step.current) << "after step " << n;
        // The first character is 0 exactly when the expected name is empty, so this asks for
        // silence in those steps.
        EXPECT_EQ(p.animation->isPlaying(), *step.current != 0) << "after step " << n;
        // With no name expected there is no clip to ask about.
        if (*step.current) {
            EXPECT_TRUE(p.animation->isPlaying(step.current)) << "after step " << n;
        }
        EXPECT_NEAR(p.animation->fadeWeight(), step.fade, 1e-4) << "after step " << n;
        ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Plays,
    ::testing::ValuesIn(std::vector<PlayCase>{
        {"nothing_plays_at_first", {{nothing, 1, ""}}},
        {"a_clip_ends_after_its_length", {{play("Fire"), 0.45f, "Fire"}, {nothing, kFrame, ""}}},
        {"speed_shortens_it", {{play("Reload"), 0.55f, "Reload"}, {nothing, kFrame, ""}}},
        {"set_speed_lengthens_it",
         {{[](Animation& a) {
               // Half speed stretches Fire from 0.5 s to 0.5 / 0.5 = 1 s, so it still plays at
               // 0.95 s and ends one frame later.
               a.setSpeed("Fire", 0.5f);
               a.play("Fire");
           },
           0.95f, "Fire"},
          {nothing, kFrame, ""}}},
        {"a_looping_clip_goes_on", {{play("Idle"), 10, "Idle"}}},
        {"play_starts_over",
         {{play("Fire"), 0.3f, "Fire"}, {play("Fire"), 0.45f, "Fire"}, {nothing, kFrame, ""}}},
        {"play_on_keeps_what_plays_going",
         {{play("Fire"), 0.3f, "Fire"}, {playOn("Fire"), 0.15f, "Fire"}, {nothing, kFrame, ""}}},
        {"play_on_starts_what_does_not_play",
         {{play("Idle"), 0.1f, "Idle"}, {playOn("Fire"), 0.45f, "Fire"}, {nothing, kFrame, ""}}},
        {"play_on_an_unknown_clip_changes_nothing",
         {{play("Idle"), 0.1f, "Idle"}, {[](Animation& a) { EXPECT_FALSE(a.playOn("Nope")); }, 0.1f, "Idle"}}},
        {"stop_ends_it", {{play("Idle"), 0.2f, "Idle"}, {[](Animation& a) { a.stop(); }, 0, ""}}},
        {"cross_fade_makes_the_new_clip_current_at_once",
         {{play("Idle"), 0.2f, "Idle"},
          {crossFade("Fire", 0.2f), 0, "Fire", 0},
          {nothing, 0.1f, "Fire", 0.5f},
          {nothing, 0.1f, "Fire", 1},
          {nothing, 0.3f, ""}}},
        {"cross_fade_into_what_plays_goes_on",
         {{play("Fire"), 0.3f, "Fire"}, {crossFade("Fire", 0.3f), 0.2f, ""}}},
        {"cross_fade_from_nothing_has_no_fade", {{crossFade("Reload", 0.3f), 0.3f, "Reload", 1}}},
        {"an_unknown_clip_changes_nothing",
         {{play("Idle"), 0.1f, "Idle"},
          {[](Animation& a) {
               // Both calls refuse the name and leave Idle playing at full weight, so a failed
               // cross-fade starts no fade.
               EXPECT_FALSE(a.play("Nope"));
               EXPECT_FALSE(a.crossFade("Nope"));
           },
           0.1f, "Idle"}}},
    }),
    [](const auto& info) { return std::string(info.param.what); });

// ---- in a scene
// ---------------------------------------------------------------------------------------------

TEST(ClipPlayerInScene, PlaysAutomaticallyWhenItComesToLife) {
    Player p("Fire");
    // No frame has run yet: beginning the scene in the constructor was enough to start the clip.
    EXPECT_TRUE(p.animation->isPlaying("Fire"));
    p.run(0.5f);
    EXPECT_FALSE(p.animation->isPlaying());

    // An unknown automatic clip is reported in the log and leaves the player silent.
    Player unknown("Sway");
    EXPECT_FALSE(unknown.animation->isPlaying());
    EXPECT_TRUE(unknown.log.contains("no clip \"Sway\""));
}

TEST(ClipPlayerInScene, RunsOnScaledTimeAndFreezesWhenSwitchedOff) {
    Player p;
    p.animation->play("Fire");
    p.scene.time().timeScale = 0.5f;
    // 0.95 s at half speed is 0.475 s of game time, one scaled frame short of Fire's 0.5 s.
    p.run(0.95f);
    EXPECT_TRUE(p.animation->isPlaying("Fire")) << "0.475 s of game time";
    p.animation->setEnabled(false);
    p.run(1);
    // A second of playing would have ended the clip, so this shows that a direct call is ignored
    // too while the player is off.
    p.animation->advance(1);
    EXPECT_TRUE(p.animation->isPlaying("Fire"));
    EXPECT_NEAR(p.animation->time(), 0.475f, 1e-4);
    p.animation->setEnabled(true);
    // One frame adds 0.05 × 0.5 = 0.025 s to the kept 0.475 s and reaches 0.5 s, so the clip goes
    // on from where it froze and ends.
    p.run(kFrame);
    EXPECT_FALSE(p.animation->isPlaying());
}

TEST(ClipPlayerLevelData, ClipsReadFromALevelAndBadOnesAreReported) {
    Scene scene;
    LevelLoader loader;
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.loadText("Gun.json",
                                R"({"objects": [{"name": "Gun", "components": [{"type": "Animation",
        "playAutomatically": "Idle",
        "clips": [{"name": "Idle", "loop": true}, {"name": "Reload", "length": 1.2, "speed": 2}]}]}]})",
                                scene, errors))
        << ::testing::PrintToString(errors);
    // The scene owns the component. The pointer is good for as long as the scene and its object
    // live.
    auto* a = scene.findPath("Gun")->getComponent<Animation>();
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(a->clips.size(), 2u);
    EXPECT_TRUE(a->clips[0].loop);
    // The level gives Idle no length, so this is the default of 1 second.
    EXPECT_EQ(a->clips[0].length, 1);
    EXPECT_EQ(a->clips[1].length, 1.2f);
    EXPECT_EQ(a->clips[1].speed, 2);

    // Three ways to be wrong: a misspelt key, a clip without a name and a length below 0.
    for (const char* bad : {R"([{"name": "Idle", "lenght": 1}])", R"([{"length": 1}])",
                            R"([{"name": "Idle", "length": -1}])"}) {
        // A new scene for each text, so nothing from the load before is left in it.
        Scene other;
        // The same list serves all loads, and the count below expects the lines of this one alone.
        errors.clear();
        EXPECT_FALSE(loader.loadText(
            "Gun.json",
            std::string(R"({"objects": [{"name": "Gun", "components": [{"type": "Animation", "clips": )") +
                bad + "}]}]}",
            other, errors));
        ASSERT_EQ(errors.size(), 1u) << bad;
        // Just the start is checked: file, object, field and the index of the clip.
        EXPECT_TRUE(errors[0].starts_with("Gun.json: Gun: Animation.clips: [0]: ")) << errors[0];
    }
}

} // namespace
} // namespace grim
