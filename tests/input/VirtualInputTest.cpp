// The virtual input layer: named buttons turn raw presses into pressed / held / released per frame, axes
// combine keys, sticks, mouse motion and on-screen controls.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/VirtualInput.h"

namespace grim {
namespace {

// Feeds raw presses, stick values and pointer motion into a VirtualInput, starts a frame, and
// compares what the named buttons and axes then report. Button and axis reports show up at the
// next beginFrame, while touchInUse is also read right after a report. Two tables run one check
// over many sources, and the single tests cover mixed sources, releaseAll and unknown names.
// ButtonFrames gathers the three answers about a button, so one comparison covers its whole state
// in a frame.
struct ButtonFrames {
    bool pressed, held, released;
    bool operator==(const ButtonFrames&) const = default;
};

// The input is const here, so reading cannot advance the frame and may be repeated. The
// initialisers follow the field order pressed, held, released.
ButtonFrames read(const VirtualInput& in, const char* name) {
    return {in.getButtonDown(name), in.getButton(name), in.getButtonUp(name)};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ButtonFrames; without it a failed comparison would print raw bytes.
void PrintTo(const ButtonFrames& f, std::ostream* os) {
    *os << "{pressed " << f.pressed << ", held " << f.held << ", released " << f.released << "}";
}

// One source of "Fire1" at a time, scripted as "what happens before each frame".
struct EdgeCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    std::string name;
    // Called with true to press and false to let go; a source has to handle both.
    std::function<void(VirtualInput&, bool down)> report;
};

class ButtonEdges : public testing::TestWithParam<EdgeCase> {};

// Four frames in a row: pressed with held, held alone, released without held, then nothing. The
// second and fourth frames get no new report, which proves that an edge lasts one frame even when
// the source stays silent.
TEST_P(ButtonEdges, PressHoldReleaseEachShowForOneFrame) {
    VirtualInput in;
    const auto& report = GetParam().report;
    report(in, true);
    in.beginFrame(0.02f);
    EXPECT_EQ(read(in, "Fire1"), (ButtonFrames{true, true, false}));
    in.beginFrame(0.02f);
    EXPECT_EQ(read(in, "Fire1"), (ButtonFrames{false, true, false}));
    report(in, false);
    in.beginFrame(0.02f);
    EXPECT_EQ(read(in, "Fire1"), (ButtonFrames{false, false, true}));
    in.beginFrame(0.02f);
    EXPECT_EQ(read(in, "Fire1"), (ButtonFrames{false, false, false}));
}

// Both reports arrive before the first beginFrame, when the source is already up again. The press
// must still be remembered: the first frame shows pressed and held, and the release moves to the
// second.
TEST_P(ButtonEdges, ATapBetweenTwoFramesStillCountsForOne) {
    VirtualInput in;
    GetParam().report(in, true);
    GetParam().report(in, false);
    in.beginFrame(0.02f);
    EXPECT_TRUE(in.getButtonDown("Fire1"));
    EXPECT_TRUE(in.getButton("Fire1"));
    in.beginFrame(0.02f);
    EXPECT_FALSE(in.getButton("Fire1"));
    EXPECT_TRUE(in.getButtonUp("Fire1"));
}

// Each source here has to feed Fire1 under the default bindings. The trigger is an axis, so its
// press is the value 1 and its release 0.
INSTANTIATE_TEST_SUITE_P(
    Sources, ButtonEdges,
    testing::Values(EdgeCase{"key", [](VirtualInput& in, bool d) { in.setKey(Key::LeftCtrl, d); }},
                    EdgeCase{"mouse", [](VirtualInput& in, bool d) { in.setMouseButton(MouseButton::Left, d); }},
                    EdgeCase{"trigger", [](VirtualInput& in, bool d) { in.setPadAxis(PadAxis::RightTrigger, d ? 1.f : 0.f); }},
                    EdgeCase{"onScreen", [](VirtualInput& in, bool d) { in.setVirtualButton("Fire1", d); }}),
    [](const auto& info) { return info.param.name; });

TEST(VirtualButtons, StayHeldWhileAnySourceHoldsThem) {
    VirtualInput in;
    in.setKey(Key::LeftCtrl, true);
    in.setMouseButton(MouseButton::Left, true);
    in.beginFrame(0.02f);
    // One of two sources lets go. The frame must show held with no edge, since a release here
    // would end the action while the mouse button is still down.
    in.setKey(Key::LeftCtrl, false);
    in.beginFrame(0.02f);
    EXPECT_EQ(read(in, "Fire1"), (ButtonFrames{false, true, false}));

    // The last argument tells two on-screen holders of one button apart. Letting go of holder 1
    // leaves holder 2 in force, and the release comes when both are gone.
    in.setVirtualButton("Jump", true, 1);
    in.setVirtualButton("Jump", true, 2);
    in.beginFrame(0.02f);
    in.setVirtualButton("Jump", false, 1);
    in.beginFrame(0.02f);
    EXPECT_TRUE(in.getButton("Jump"));
    in.setVirtualButton("Jump", false, 2);
    in.beginFrame(0.02f);
    EXPECT_TRUE(in.getButtonUp("Jump"));
}

// The controller's fire trigger is its primary pointer button too, as the mouse's left button is: the
// grenade thrower, the noise alert and grabbing read that button. It does not count as a touch.
TEST(VirtualButtons, TheFireTriggerHoldsThePrimaryPointerButton) {
    VirtualInput in;
    in.setPadAxis(PadAxis::RightTrigger, 1.f);
    in.beginFrame(0.02f);
    EXPECT_TRUE(in.getMouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(in.touchInUse());
    // The mouse takes over and the trigger lets go before the same beginFrame. The trigger's
    // release must not clear a button that another source holds.
    in.setMouseButton(MouseButton::Left, true);
    in.setPadAxis(PadAxis::RightTrigger, 0.f);
    in.beginFrame(0.02f);
    EXPECT_TRUE(in.getMouseButton(MouseButton::Left)) << "the mouse still holds it";
    in.setMouseButton(MouseButton::Left, false);
    in.beginFrame(0.02f);
    EXPECT_TRUE(in.getMouseButtonUp(MouseButton::Left));
    in.setPadAxis(PadAxis::LeftTrigger, 1.f);
    in.beginFrame(0.02f);
    EXPECT_FALSE(in.getMouseButton(MouseButton::Left)) << "the aiming trigger is not the pointer";
}

// A name the bindings lack, such as a misspelled one, gives false or 0 instead of throwing.
TEST(VirtualButtons, UnknownNamesReadAsUntouched) {
    VirtualInput in;
    in.beginFrame(0.02f);
    EXPECT_EQ(read(in, "NoSuchButton"), (ButtonFrames{false, false, false}));
    EXPECT_EQ(in.getAxis("NoSuchAxis"), 0.f);
}

TEST(VirtualButtons, ReleaseAllLetsGoOfEverything) {
    VirtualInput in;
    in.setKey(Key::W, true);
    in.setVirtualButton("Run", true);
    in.beginFrame(0.02f);
    // This also waits for the next beginFrame. Run then gets an ordinary released edge, so code
    // that waits for getButtonUp still sees the end of the press.
    in.releaseAll();
    in.beginFrame(0.02f);
    EXPECT_FALSE(in.getButton("Run"));
    EXPECT_TRUE(in.getButtonUp("Run"));
    EXPECT_EQ(in.getAxis("Vertical"), 0.f);
}

struct AxisCase {
    std::string name;
    std::function<void(VirtualInput&)> report;
    // Points at a string literal in the table, so it stays valid for the whole run.
    const char* axis;
    float expected;
};

class Axes : public testing::TestWithParam<AxisCase> {};

// Compares with a tolerance because several results are products of fractions that a float cannot
// hold exactly. The frame time matters to the look stick case: 120 * 0.02 gives 2.4.
TEST_P(Axes, CombineTheirSources) {
    VirtualInput in;
    GetParam().report(in);
    in.beginFrame(0.02f);
    EXPECT_NEAR(in.getAxis(GetParam().axis), GetParam().expected, 1e-5f);
}

// Mouse motion counts a tenth per pixel, so 25 pixels give 2.5, and the touch case adds 4 + 10 *
// 0.1 = 5. Movement axes are clamped: a stick pushed fully forward and W would sum to 2 but read
// 1, while the mouse axes may pass 1. The left stick's vertical value changes sign, so 1 reads as
// -1; the mouse's vertical motion keeps its sign. A stick at 0.15 is inside the dead zone and
// reads 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Axes,
    testing::Values(
        AxisCase{"forwardKey", [](VirtualInput& in) { in.setKey(Key::W, true); }, "Vertical", 1},
        AxisCase{"arrowBack", [](VirtualInput& in) { in.setKey(Key::Down, true); }, "Vertical", -1},
        AxisCase{"oppositeKeysCancel", [](VirtualInput& in) { in.setKey(Key::A, true), in.setKey(Key::D, true); }, "Horizontal", 0},
        AxisCase{"twoKeysOneWayStayAtOne", [](VirtualInput& in) { in.setKey(Key::D, true), in.setKey(Key::Right, true); }, "Horizontal", 1},
        AxisCase{"stickInsideDeadZone", [](VirtualInput& in) { in.setPadAxis(PadAxis::LeftX, 0.15f); }, "Horizontal", 0},
        AxisCase{"stickFull", [](VirtualInput& in) { in.setPadAxis(PadAxis::LeftX, 1); }, "Horizontal", 1},
        AxisCase{"stickDownIsBack", [](VirtualInput& in) { in.setPadAxis(PadAxis::LeftY, 1); }, "Vertical", -1},
        AxisCase{"stickAndKeyClampAtOne", [](VirtualInput& in) { in.setPadAxis(PadAxis::LeftY, -1), in.setKey(Key::W, true); }, "Vertical", 1},
        AxisCase{"mousePixels", [](VirtualInput& in) { in.addMouseMotion({25, -10}); }, "Mouse X", 2.5f},
        AxisCase{"mouseUp", [](VirtualInput& in) { in.addMouseMotion({0, 30}); }, "Mouse Y", 3},
        AxisCase{"lookStickScalesWithFrameTime", [](VirtualInput& in) { in.setPadAxis(PadAxis::RightX, 1); }, "Mouse X", 120 * 0.02f},
        AxisCase{"touchLookArea", [](VirtualInput& in) { in.addVirtualAxis("Mouse X", 4), in.addMouseMotion({10, 0}); }, "Mouse X", 5}),
    [](const auto& info) { return info.param.name; });

// Two reports before one frame add up, 10 + 5 pixels giving 1.5. The next frame has no motion and
// must read 0, or the view would keep turning after the mouse stopped.
TEST(Axes, MouseMotionCountsOnlyForTheFrameItHappenedIn) {
    VirtualInput in;
    in.addMouseMotion({10, 0});
    in.addMouseMotion({5, 0});
    in.beginFrame(0.02f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 1.5f);
    in.beginFrame(0.02f);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.f);
}

// No beginFrame here: the flag changes with the report itself, on for an on-screen control and off
// again for a key.
TEST(Axes, TouchInUseFollowsTheLastSource) {
    VirtualInput in;
    in.setVirtualButton("Fire1", true);
    EXPECT_TRUE(in.touchInUse());
    in.setKey(Key::W, true);
    EXPECT_FALSE(in.touchInUse());
}

} // namespace
} // namespace grim
