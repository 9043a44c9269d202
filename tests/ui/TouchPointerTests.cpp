// Touches as the primary pointer button: a touch pressed in the world holds the input layer's left mouse
// button (what the thrower, the noise alert and grabbing read); one on the interface does not.
#include <vector>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/VirtualButtonWidget.h"

namespace grim::test {
namespace {

constexpr Vec2 kWorld{600, 300}; // nothing of the interface there
constexpr Vec2 kWidget{50, 50};  // on the image

struct PointerStep {
    enum Kind { Down, Up, ReleaseAll } kind;
    // ReleaseAll uses neither the pointer nor the position; its case fills them with 0 and {}.
    int pointer;
    Vec2 at;
};
// pressed and released last for one frame, held for as long as the button is down. They do not
// exclude each other: a tap can show all three at once.
struct HeldState {
    bool held, pressed, released;
};
struct TouchCase {
    const char* what;
    std::vector<std::vector<PointerStep>> frames; // the steps reported before each frame
    // Needs one entry per frame, since the test reads it by frame number without a check.
    std::vector<HeldState> expected;              // the left button after each frame
};

class TouchAsPointer : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchAsPointer, HoldsThePrimaryButtonOnlyInTheWorld) {
    UiScene s;
    GameObject& canvas = s.canvas();
    s.box("Widget", canvas, {0, 0}, {100, 100});
    s.scene.begin();
    const VirtualInput& in = *s.scene.services().input;
    const TouchCase& c = GetParam();
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        for (const PointerStep& step : c.frames[f]) {
            if (step.kind == PointerStep::Down) s.ui.pointerDown(step.pointer, step.at);
            if (step.kind == PointerStep::Up) s.ui.pointerUp(step.pointer, step.at);
            if (step.kind == PointerStep::ReleaseAll) s.ui.releaseAll();
        }
        // The steps of this round were reported before the frame; the frame turns them into the
        // button state read below.
        s.scene.frame(kFrame);
        SCOPED_TRACE(f);
        EXPECT_EQ(in.getMouseButton(MouseButton::Left), c.expected[f].held);
        EXPECT_EQ(in.getMouseButtonDown(MouseButton::Left), c.expected[f].pressed);
        EXPECT_EQ(in.getMouseButtonUp(MouseButton::Left), c.expected[f].released);
    }
}

using S = PointerStep;
// Who owns a touch is settled where it starts: pressed on the widget and lifted in the world, it
// leaves the button alone. Down and up before the same frame give held, pressed and released
// together, and nothing in the next, so a quick tap is not lost. A second finger causes no second
// press, and the release comes when the last finger lifts. The mouse case stays false because a
// mouse press reported to the interface is not passed on.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchAsPointer,
    ::testing::Values(
        TouchCase{"a touch in the world holds until it lifts",
                  {{{S::Down, 0, kWorld}}, {}, {{S::Up, 0, kWorld}}, {}},
                  {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        TouchCase{"a tap within one frame still presses",
                  {{{S::Down, 0, kWorld}, {S::Up, 0, kWorld}}, {}},
                  {{true, true, true}, {false, false, false}}},
        TouchCase{"a touch on a widget is the interface's",
                  {{{S::Down, 0, kWidget}}, {{S::Up, 0, kWidget}}},
                  {{false, false, false}, {false, false, false}}},
        TouchCase{"a touch that starts on a widget and lifts in the world stays the interface's",
                  {{{S::Down, 0, kWidget}}, {{S::Up, 0, kWorld}}},
                  {{false, false, false}, {false, false, false}}},
        TouchCase{"the mouse reports its own buttons",
                  {{{S::Down, UiEvents::kMouse, kWorld}}},
                  {{false, false, false}}},
        TouchCase{"two fingers: the button goes with the last",
                  {{{S::Down, 0, kWorld}, {S::Down, 1, kWorld}}, {{S::Up, 0, kWorld}}, {{S::Up, 1, kWorld}}},
                  {{true, true, false}, {true, false, false}, {false, false, true}}},
        TouchCase{"letting go of everything releases it",
                  {{{S::Down, 0, kWorld}}, {{S::ReleaseAll, 0, {}}}},
                  {{true, true, false}, {false, false, true}}}),
    CaseName{});

TEST(TouchAsPointer, AThrowButtonHoldsThePrimaryButtonThroughTheInputLayer) {
    UiScene s;
    GameObject& canvas = s.canvas();
    GameObject& button = s.box("Throw", canvas, {0, 0}, {100, 100});
    // Lets a touch on this widget hold the left button, which a touch on the interface otherwise
    // does not do.
    button.addComponent<VirtualButtonWidget>().holdsPointer = true;
    s.scene.begin();
    const VirtualInput& in = *s.scene.services().input;
    s.ui.pointerDown(3, kWidget);
    s.scene.frame(kFrame);
    EXPECT_TRUE(in.getMouseButtonDown(MouseButton::Left));
    s.ui.pointerUp(3, kWidget);
    s.scene.frame(kFrame);
    EXPECT_TRUE(in.getMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(in.getButton("Throw")); // no named button of its own
}

TEST(TouchAsPointer, TheMouseAndATouchHoldTheButtonTogether) {
    VirtualInput in;
    in.setMouseButton(MouseButton::Left, true);
    // The -2 names the holder, kept apart from the mouse's own state; the release below has to
    // pass the same number.
    in.holdMouseButton(MouseButton::Left, true, -2);
    in.beginFrame(kFrame);
    // One of two holders lets go, so the button stays down until the touch lets go too.
    in.setMouseButton(MouseButton::Left, false);
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.getMouseButton(MouseButton::Left)); // the touch still holds it
    in.holdMouseButton(MouseButton::Left, false, -2);
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.getMouseButtonUp(MouseButton::Left));
}

} // namespace
} // namespace grim::test
