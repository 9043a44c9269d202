// The animator's state machine: which transitions fire on which parameters, exit times, "any" state,
// triggers used once, and how it runs inside a scene (after the updates, frozen when switched off).
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/Scene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"

namespace grim {

// Records the state its animator shows in each update, and sets "reloading" in the update of frame 2.
class ReloadProbe : public Component {
    GRIM_COMPONENT(ReloadProbe, Component)
public:
    // Holds one entry per update, so its size also tells which frame the probe is in.
    std::vector<std::string> seen;

protected:
    void update() override {
        // The animator is looked up on the probe's own object and used without a null check, so
        // the probe must be added to an object that has one.
        auto* animator = getComponent<Animator>();
        // Recording comes before the parameter is set, so entry 2 shows the state as it was when
        // frame 2 began.
        seen.push_back(animator->currentStateName());
        // The size is 2 only in the second update, after that frame's own entry went in. The bool
        // is set once and stays true from then on.
        if (seen.size() == 2) animator->setBool("reloading", true);
    }
};
GRIM_REGISTER(ReloadProbe) {}

namespace {

// Transitions are listed so that file order and the "any" rows matter: Idle → Player_Reload comes before
// Idle → Attack, and the "any" rows come last in the file but are tried first.
constexpr const char* kRig = R"({
  "parameters": {"reloading": "bool", "Speed": "float", "State": "int", "HIT": "trigger", "dead": "bool"},
  "entry": "Idle",
  "states": [ {"name": "Idle", "length": 1.0, "loop": true},
              {"name": "Player_Reload", "length": 1.2},
              {"name": "Walk", "length": 1.0, "loop": true},
              {"name": "Run", "length": 0.5, "loop": true},
              {"name": "Attack", "length": 2.0},
              {"name": "Aim", "length": 1.0, "loop": true},
              {"name": "Hit", "length": 0.5},
              {"name": "Dead", "length": 1.0} ],
  "transitions": [
     {"from": "Idle", "to": "Player_Reload", "conditions": [["reloading", "true"]]},
     {"from": "Player_Reload", "to": "Idle", "conditions": [["reloading", false]]},
     {"from": "Idle", "to": "Attack", "conditions": [["State", "==", 2]]},
     {"from": "Idle", "to": "Aim", "conditions": [["State", "!=", 0], ["State", "<", 2]]},
     {"from": "Aim", "to": "Idle", "exitTime": 0.5, "conditions": [["State", ">", 2]]},
     {"from": "Attack", "to": "Idle", "exitTime": 1.0},
     {"from": "Idle", "to": "Walk", "conditions": [["Speed", ">", 0.5]]},
     {"from": "Walk", "to": "Run", "conditions": [["Speed", ">", 2.5]]},
     {"from": "Walk", "to": "Idle", "conditions": [["Speed", "<", 0.5]]},
     {"from": "Hit", "to": "Idle", "exitTime": 1.0},
     {"from": "any", "to": "Hit", "conditions": [["HIT"]]},
     {"from": "any", "to": "Dead", "conditions": [["dead", true]]} ] })";

// One step of a tenth of a second, which gives round numbers against the rig's lengths: ten steps
// make one turn of Idle.
constexpr float kFrame = 0.1f;

// A scene with one animator on the rig controller, its library and the animation system.
struct Rig {
    // The log and the library come before the scene because the scene is given their addresses.
    // Members are destroyed in reverse order, so both outlive it.
    MemoryLogger log;
    AnimatorLibrary library;
    Scene scene{"Rig", SceneServices{.log = &log, .animators = &library}};
    // Refers to a system created inside the scene, so this member has to stay below the scene.
    AnimationSystem& system = scene.addSystem<AnimationSystem>();
    Animator* animator = nullptr;

    // Takes the controller as text, so a test can bring its own in place of the rig's table. On
    // return the scene has begun but has run no frame.
    explicit Rig(const char* controller = kRig) {
        std::vector<std::string> errors;
        // EXPECT is used because a constructor cannot hold a fatal ASSERT, which returns from the
        // function around it. A controller that fails to read is reported here and the test still
        // goes on.
        EXPECT_TRUE(library.add("animators/rig", controller, errors)) << ::testing::PrintToString(errors);
        GameObject& o = scene.createObject("Zombie");
        animator = &o.addComponent<Animator>();
        // The id must match the one the library was given above, and it is set before the scene
        // begins.
        animator->controller = {"animators/rig"};
        scene.begin();
    }
    // Runs n whole scene frames, so components update and the animation system advances the
    // animators. Tests that need one exact advance call the animator themselves.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            scene.frame(dt);
    }
};

// ---- the transition table -------------------------------------------------------------------------------

struct Step {
    // Runs before the advance, so what it sets is already there when the transitions are tested.
    std::function<void(Animator&)> act;
    // Goes to the animator in a single call. An advance that switches leaves the new state at 0,
    // as the rows ending in 0 show, so time needed inside a state takes a further step.
    float advance;     // seconds, in one advance
    const char* state; // expected afterwards
    // The default of -1 means the time is not checked, since a real clock is 0 or more.
    float time = -1;   // expected normalised time afterwards, when 0 or more
};
struct TransitionCase {
    const char* what;
    std::vector<Step> steps;
};
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.what;
}

// The lambda keeps a copy of the pointer and not of the text, so the name must outlive the table.
// The string literals used here do.
std::function<void(Animator&)> setBool(const char* n, bool v) {
    return [=](Animator& a) { a.setBool(n, v); };
}
std::function<void(Animator&)> setInt(const char* n, int v) {
    return [=](Animator& a) { a.setInteger(n, v); };
}
std::function<void(Animator&)> setFloat(const char* n, float v) {
    return [=](Animator& a) { a.setFloat(n, v); };
}
std::function<void(Animator&)> trigger(const char* n) {
    return [=](Animator& a) { a.setTrigger(n); };
}
// For steps where only time passes and the parameters stay as the step before left them.
const std::function<void(Animator&)> nothing = [](Animator&) {};

class Transitions : public ::testing::TestWithParam<TransitionCase> {};

// Plays the steps of a case on one animator, so parameters, state and clock carry over from step
// to step. Another case starts with a fresh rig.
TEST_P(Transitions, FollowTheController) {
    Rig rig;
    // The steps are written for a start in Idle, so there is no point in going on from another
    // state.
    ASSERT_EQ(rig.animator->currentStateName(), "Idle");
    int n = 0;
    for (const Step& step : GetParam().steps) {
        step.act(*rig.animator);
        rig.animator->advance(step.advance);
        EXPECT_EQ(rig.animator->currentStateName(), step.state) << "after step " << n;
        if (step.time >= 0) {
            // The clock is a float sum divided by the length, so it is compared with a small
            // tolerance.
            EXPECT_NEAR(rig.animator->normalizedTime(), step.time, 1e-4) << "after step " << n;
        }
        ++n;
    }
}

// An advance first moves the clock and then tests the transitions. Attack lasts 2 s: 1.9 s gives
// 1.9 / 2 = 0.95, below the exit time of 1, and 0.1 s more gives 1 and leaves in that same
// advance. Clocks of looping states count on past 1, so 5 s of Idle read 5, while Player_Reload
// holds at 1. The last argument turns a case's text into its test name, so it must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Transitions,
    ::testing::ValuesIn(std::vector<TransitionCase>{
        {"nothing_set_stays", {{nothing, 5, "Idle", 5}}},
        {"bool_true_enters_and_false_leaves",
         {{setBool("reloading", true), kFrame, "Player_Reload", 0},
          {nothing, 0.6f, "Player_Reload", 0.5f},
          {setBool("reloading", false), kFrame, "Idle", 0}}},
        {"int_equal", {{setInt("State", 2), kFrame, "Attack"}}},
        {"int_not_equal_and_less_both_hold", {{setInt("State", -1), kFrame, "Aim"}}},
        {"int_less_fails_above_its_threshold", {{setInt("State", 3), kFrame, "Idle"}}},
        {"float_greater_is_strict",
         {{setFloat("Speed", 0.6f), kFrame, "Walk"},
          {setFloat("Speed", 2.5f), kFrame, "Walk"},
          {setFloat("Speed", 2.51f), kFrame, "Run"}}},
        {"float_less_is_strict",
         {{setFloat("Speed", 1), kFrame, "Walk"},
          {setFloat("Speed", 0.5f), kFrame, "Walk"},
          {setFloat("Speed", 0.4f), kFrame, "Idle"}}},
        {"one_transition_per_advance",
         {{setFloat("Speed", 3), kFrame, "Walk", 0}, {nothing, kFrame, "Run", 0}}},
        {"file_order_breaks_a_tie",
         {{[](Animator& a) {
               // State 2 opens Idle → Attack and the bool opens Idle → Player_Reload. Both hold in
               // the same advance, and the row higher in the file wins, although its parameter was
               // set last.
               a.setInteger("State", 2);
               a.setBool("reloading", true);
           },
           kFrame, "Player_Reload"}}},
        {"exit_time_waits_for_the_state_to_end",
         {{setInt("State", 2), kFrame, "Attack", 0},
          {setInt("State", 0), 1.9f, "Attack", 0.95f},
          {nothing, 0.1f, "Idle", 0}}},
        {"exit_time_follows_the_animator_speed",
         {{[](Animator& a) {
               // At speed 2 the 0.9 s step counts as 1.8 s of Attack's 2, so the clock reads 0.9.
               // Another 0.1 s brings it to 1 and the exit time is met after 1 s instead of 2.
               a.speed = 2;
               a.setInteger("State", 2);
           },
           kFrame, "Attack"},
          {setInt("State", 0), 0.9f, "Attack", 0.9f},
          {nothing, 0.1f, "Idle"}}},
        {"exit_time_and_condition_must_both_hold",
         {{setInt("State", 1), kFrame, "Aim"},
          {setInt("State", 3), 0.4f, "Aim", 0.4f},
          {nothing, 0.1f, "Idle"}}},
        {"exit_time_alone_is_not_enough",
         {{setInt("State", 1), kFrame, "Aim"}, {nothing, 3, "Aim", 3}, {setInt("State", 3), kFrame, "Idle"}}},
        {"any_state_reaches_from_everywhere",
         {{setFloat("Speed", 3), kFrame, "Walk"},
          {nothing, kFrame, "Run"},
          {trigger("HIT"), kFrame, "Hit", 0}}},
        {"any_state_is_tried_first",
         {{[](Animator& a) {
               // Both Idle → Player_Reload and any → Hit hold, and the "any" row wins in spite of
               // its later place in the file.
               a.setBool("reloading", true);
               a.setTrigger("HIT");
           },
           kFrame, "Hit"}}},
        {"trigger_is_used_once",
         {{trigger("HIT"), kFrame, "Hit", 0}, {nothing, 0.5f, "Idle", 0}, {nothing, 1, "Idle"}}},
        {"a_second_trigger_restarts_the_state",
         {{trigger("HIT"), kFrame, "Hit", 0},
          {nothing, 0.2f, "Hit", 0.4f},
          {trigger("HIT"), kFrame, "Hit", 0}}},
        {"reset_trigger_takes_it_back",
         {{[](Animator& a) {
               // A trigger waits for the next advance, so taking it back before then leaves
               // nothing to fire and Idle stays.
               a.setTrigger("HIT");
               a.resetTrigger("HIT");
           },
           kFrame, "Idle"}}},
        {"held_bool_into_any_state_does_not_restart_it",
         {{setBool("dead", true), kFrame, "Dead", 0},
          {nothing, 0.3f, "Dead", 0.3f},
          {nothing, 0.3f, "Dead", 0.6f}}},
        {"a_state_that_does_not_loop_holds_at_its_end",
         {{setBool("reloading", true), kFrame, "Player_Reload"}, {nothing, 5, "Player_Reload", 1}}},
    }),
    [](const auto& info) { return std::string(info.param.what); });

// ---- in a scene
// ---------------------------------------------------------------------------------------------

TEST(AnimatorInScene, AStateChangeIsSeenFromTheFrameAfterTheParameterIsSet) {
    Rig rig;
    // Goes on the animator's own object, where the probe looks for it, and after the scene has
    // begun. Its first update still falls in the first of the four frames.
    auto& probe = rig.animator->gameObject().addComponent<ReloadProbe>();
    rig.frames(4);
    // Frame 2's update sets the parameter; that frame's advance switches; frame 3's update sees it.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"Idle", "Idle", "Player_Reload", "Player_Reload"}));
}

TEST(AnimatorInScene, AdvancesByScaledFrameTime) {
    Rig rig;
    rig.scene.time().timeScale = 0.5f;
    rig.frames(10);
    // Ten frames of 0.1 s at half speed make 0.5 s of game time, which is half of Idle's 1 s
    // length.
    EXPECT_NEAR(rig.animator->normalizedTime(), 0.5f, 1e-4);
}

TEST(AnimatorInScene, ASwitchedOffAnimatorIsFrozen) {
    Rig rig;
    // Brings the clock to 0.3, so that frozen can be told from started over.
    rig.frames(3);
    rig.animator->setEnabled(false);
    // Set while the animator is off, to show further down that the parameter is kept though
    // nothing acts on it.
    rig.animator->setTrigger("HIT");
    rig.frames(10);
    // A direct call is ignored as well, so the freeze does not depend on the system passing the
    // animator over.
    rig.animator->advance(1);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
    EXPECT_NEAR(rig.animator->normalizedTime(), 0.3f, 1e-4);
    // The system's count leaves out an animator that is switched off.
    EXPECT_EQ(rig.system.animatorCount(), 0u);

    rig.animator->setEnabled(true);
    // One frame is enough, since the trigger set before is still there for the first advance.
    rig.frames(1);
    EXPECT_EQ(rig.animator->currentStateName(), "Hit") << "the trigger waited";
}

TEST(AnimatorInScene, AnInactiveObjectsAnimatorDoesNotAdvance) {
    Rig rig;
    rig.animator->gameObject().setActive(false);
    rig.frames(5);
    // Compared exactly, because a clock that has not moved is still 0 and has no rounding in it.
    EXPECT_EQ(rig.animator->normalizedTime(), 0);
}

TEST(AnimatorParameters, UnknownOrMismatchedNamesAreIgnoredWithOneLineEach) {
    Rig rig;
    Animator& a = *rig.animator;
    // Three rounds, so a line logged per call would be counted three times below.
    for (int i = 0; i < 3; ++i) {
        a.setBool("Reload", true); // not declared
        a.setTrigger("reloading"); // a bool, not a trigger
    }
    EXPECT_FALSE(a.getBool("Reload"));
    // The refused trigger did not turn the bool on either.
    EXPECT_FALSE(a.getBool("reloading"));
    EXPECT_EQ(a.getFloat("State"), 0) << "an int read as a float gives the default";
    // Had one of the refused calls changed "reloading", this advance would have gone to
    // Player_Reload.
    a.advance(kFrame);
    EXPECT_EQ(a.currentStateName(), "Idle");

    // Right names with the right types are stored as given, including a negative integer. 1.5 has
    // an exact float form, so the plain comparison holds.
    a.setFloat("Speed", 1.5f);
    a.setInteger("State", -7);
    EXPECT_EQ(a.getFloat("Speed"), 1.5f);
    EXPECT_EQ(a.getInteger("State"), -7);

    // Counts lines and not hits within a line, as each comparison adds 0 or 1.
    auto count = [&](std::string_view fragment) {
        int n = 0;
        for (const auto& line : rig.log.lines)
            n += line.text.find(fragment) != std::string::npos;
        return n;
    };
    // The quotes in the fragment keep names that merely end in Reload out of the count. The
    // getBool above asked for the same name and added no second line.
    EXPECT_EQ(count("\"Reload\""), 1);
    EXPECT_EQ(count("\"reloading\" is a bool, used as a trigger"), 1);
}

TEST(AnimatorParameters, ChangingTheControllerStartsOverInItsEntryState) {
    Rig rig;
    std::vector<std::string> errors;
    // This controller has no "entry" and no parameters, so it starts in its one state and does not
    // know "Speed".
    ASSERT_TRUE(rig.library.add("animators/other", R"({"states": [{"name": "Stand"}]})", errors));
    rig.animator->setFloat("Speed", 3);
    rig.animator->advance(kFrame);
    // Makes sure the animator has left its first state, otherwise the start over would prove
    // little.
    ASSERT_EQ(rig.animator->currentStateName(), "Walk");
    rig.animator->controller = {"animators/other"};
    // No advance comes in between: asking for the state is enough for the new id to take effect.
    EXPECT_EQ(rig.animator->currentStateName(), "Stand");
    // "Speed" was 3 under the old controller. The new one does not declare it, so the default
    // comes back.
    EXPECT_EQ(rig.animator->getFloat("Speed"), 0);
}

// A state's clock (time in it / its length, times the speed) stays a finite number of 0 or more, however
// short the state and fast the animator: whatever poses from it never sees infinity.
struct ExtremeClock {
    const char* what;
    // Kept as text because it is pasted into the JSON, so the value goes through the same reading
    // as a real file.
    const char* length; // as the controller file writes it
    float speed;
    // For a clock that would overflow this is the largest float, and for one running backwards it
    // is 0.
    float expected; // the normalised time after three frames
};
void PrintTo(const ExtremeClock& c, std::ostream* os) {
    *os << c.what;
}

class ExtremeClocks : public ::testing::TestWithParam<ExtremeClock> {};

TEST_P(ExtremeClocks, StayFinite) {
    const ExtremeClock& c = GetParam();
    // The single state loops, so its clock is not held at 1 and can grow until the limit is what
    // stops it.
    const std::string controller =
        std::string(R"({"states": [{"name": "Spin", "loop": true, "length": )") + c.length + "}]}";
    Rig rig(controller.c_str());
    // Set before the first frame, so all three frames run at this speed.
    rig.animator->speed = c.speed;
    rig.frames(3);
    // Exact on purpose: infinity does not equal the largest float, and a NaN equals nothing.
    EXPECT_EQ(rig.animator->normalizedTime(), c.expected);
}

// The largest float is about 3.4e38. A frame of 0.1 s over a length near 1e-45 gives about 1e44,
// and the largest speed over 0.001 s gives about 3.4e40, so both stop at the limit. The backwards
// case goes below 0 in its first frame and is held at 0.
INSTANTIATE_TEST_SUITE_P(Table, ExtremeClocks,
                         ::testing::ValuesIn(std::vector<ExtremeClock>{
                             {"shortest_float_length", "1e-45", 1, std::numeric_limits<float>::max()},
                             {"largest_float_speed", "0.001", std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::max()},
                             {"largest_float_speed_backwards", "0.5", -std::numeric_limits<float>::max(), 0},
                         }),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AnimatorWithoutController, HasNoStateAndLogsTheMissingControllerOnce) {
    MemoryLogger log;
    Scene scene{"Bare", SceneServices{.log = &log}}; // the stand-in library knows no controllers
    scene.addSystem<AnimationSystem>();
    std::vector<Animator*> animators;
    // Two animators share one id, so a line for each animator would show up as a count of 2.
    for (const char* name : {"A", "B"}) {
        auto& a = scene.createObject(name).addComponent<Animator>();
        a.controller = {"animators/zombie"};
        animators.push_back(&a);
    }
    // Names no controller at all, which also leaves it without one.
    auto& empty = scene.createObject("C").addComponent<Animator>();
    scene.begin();
    scene.frame(kFrame);
    for (Animator* a : animators) {
        // Without a controller no parameter is declared, so the call is ignored and the read below
        // gives false.
        a->setBool("reloading", true);
        EXPECT_FALSE(a->hasController());
        EXPECT_EQ(a->currentStateName(), "");
        EXPECT_FALSE(a->getBool("reloading"));
    }
    EXPECT_FALSE(empty.hasController());
    // Beginning, a frame and the calls above all had a chance to log, and together they may add
    // just one line for the id.
    int lines = 0;
    for (const auto& line : log.lines)
        lines += line.text.find("animators/zombie") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for the id, however many animators name it";
}

} // namespace
} // namespace grim
