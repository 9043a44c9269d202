// Keyboard and controller focus: moving by direction in a grid of buttons (stopping at the edges), A or
// Enter clicking, B clicking the group's cancel button, sliders and toggles, the topmost group winning,
// the pointer taking the focus, and the focus frame in the draw list.
#include <functional>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDrawList.h"
#include "ui/PanelSwitch.h"

namespace grim::test {
namespace {

// A 3 x 2 grid of 100 x 50 buttons "B<column><row>" (row 0 on top) on a panel with a FocusGroup; each
// button's click hides its marker "Clicked<name>".
struct FocusScene : UiScene {
    // These references are set in declaration order, each from one above it or from the base's
    // scene, so reordering them would read one that is not yet bound.
    VirtualInput& input = *scene.services().input;
    GameObject& root = canvas("Menu");
    GameObject& panel = box("Panel", root, {100, 100}, {600, 400}, false);
    FocusGroup& group = panel.addComponent<FocusGroup>();

    // The marker starts active at the scene's root, and the click calls "Close" on its
    // PanelSwitch, so the click leaves a trace that clicked() can read later. Names must be unique
    // across the scene.
    Button& button(const std::string& name, GameObject& parent, Vec2 at) {
        GameObject& o = box(name, parent, at, {100, 50});
        GameObject& marker = scene.createObject("Clicked" + name);
        marker.addComponent<PanelSwitch>();
        auto& b = o.addComponent<Button>();
        b.onClick.add(marker, "PanelSwitch", "Close");
        return b;
    }
    // The name must be one that button() was given, since the found marker is dereferenced
    // unchecked.
    bool clicked(const std::string& name) { return !scene.findPath("Clicked" + name)->activeSelf(); }
    Button& grid(int column, int row) {
        return *scene.findPath("Menu/Panel/B" + std::to_string(column) + std::to_string(row))
                    ->getComponent<Button>();
    }

    FocusScene() {
        // Columns start at x 50, 200 and 350, rows at y 250 and 150. With the origin at the bottom
        // left, row 0 is the upper one.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                button("B" + std::to_string(c) + std::to_string(r), panel, {50.f + 150 * c, 250.f - 100 * r});
    }
    // Not part of the constructor, so that a test can still set the group's first and cancel
    // widgets or hide the panel before the scene starts.
    void begin() {
        scene.begin();
        frame();
    }
    void frame() { scene.frame(kFrame); }
    // The frame after the release lets a second tap of the same key count as a new press.
    void tapKey(Key k) {
        input.setKey(k, true);
        frame();
        input.setKey(k, false);
        frame();
    }
    void tapPad(PadButton b) {
        input.setPadButton(b, true);
        frame();
        input.setPadButton(b, false);
        frame();
    }
    Selectable* focused() { return ui.focus().focused(); }
};

struct Walk {
    const char* what;
    std::vector<std::function<void(FocusScene&)>> presses;
    int column, row;
};

// The key is captured by value because the returned function runs long after this call has ended.
auto keyPress(Key k) {
    return [k](FocusScene& s) { s.tapKey(k); };
}
auto padPress(PadButton b) {
    return [b](FocusScene& s) { s.tapPad(b); };
}
// The stick is held for two frames and then centred for one, so the next push is a new one. If the
// held frame moved again, down then right would end in column 2 instead of 1.
auto stickPush(float x, float y) {
    return [x, y](FocusScene& s) {
        s.input.setPadAxis(PadAxis::LeftX, x);
        s.input.setPadAxis(PadAxis::LeftY, y);
        s.frame();
        s.frame(); // held: one move per push
        s.input.setPadAxis(PadAxis::LeftX, 0);
        s.input.setPadAxis(PadAxis::LeftY, 0);
        s.frame();
    };
}

class FocusWalk : public testing::TestWithParam<Walk> {};

// The group's first widget is B00 (top-left); the first press only focuses it.
TEST_P(FocusWalk, MovesToTheNearestWidgetThatWayAndStopsAtTheEdges) {
    FocusScene s;
    s.group.firstSelected = &s.grid(0, 0);
    s.begin();
    s.tapKey(Key::Down);
    // Every walk counts its moves from B00, so a wrong start ends the test here. A Down that moved
    // at once would have given B01.
    ASSERT_EQ(s.focused(), &s.grid(0, 0)) << "the first press focuses the first widget";
    for (const auto& press : GetParam().presses)
        press(s);
    EXPECT_EQ(s.focused(), &s.grid(GetParam().column, GetParam().row));
}

// At an edge the focus neither wraps nor jumps: three presses to the right go B10, B20 and B20
// again. Down then right goes B01, B11.
INSTANTIATE_TEST_SUITE_P(
    Focus, FocusWalk,
    testing::Values(
        Walk{"right", {keyPress(Key::Right)}, 1, 0},
        Walk{"rightTwice", {keyPress(Key::Right), keyPress(Key::Right)}, 2, 0},
        Walk{"stopsAtTheRightEdge", {keyPress(Key::Right), keyPress(Key::Right), keyPress(Key::Right)}, 2, 0},
        Walk{"stopsAtTheTop", {keyPress(Key::Up)}, 0, 0}, Walk{"stopsAtTheLeft", {keyPress(Key::Left)}, 0, 0},
        Walk{"downThenRight", {keyPress(Key::Down), keyPress(Key::Right)}, 1, 1},
        Walk{"stopsAtTheBottom", {keyPress(Key::Down), keyPress(Key::Down)}, 0, 1},
        Walk{"dpad", {padPress(PadButton::DpadRight), padPress(PadButton::DpadDown)}, 1, 1},
        Walk{"stickDownIsPositive", {stickPush(0, 1), stickPush(1, 0)}, 1, 1},
        Walk{"stickBackAndForth", {stickPush(1, 0), stickPush(1, 0), stickPush(-1, 0)}, 1, 0}),
    CaseName{});

TEST(Focus, WithoutAFirstWidgetTheTopLeftOneIsFocused) {
    FocusScene s;
    s.begin();
    s.tapPad(PadButton::DpadDown);
    EXPECT_EQ(s.focused(), &s.grid(0, 0));
}

TEST(Focus, AAndEnterClickTheFocusedButtonAndBClicksTheCancelButton) {
    FocusScene s;
    // B10 is not the widget a group without this setting would pick, so the setting itself is
    // tested.
    s.group.firstSelected = &s.grid(1, 0);
    s.group.cancelButton = &s.grid(2, 1);
    s.begin();
    s.tapPad(PadButton::South);
    EXPECT_FALSE(s.clicked("B10")) << "the first press only focuses";
    s.tapPad(PadButton::South);
    EXPECT_TRUE(s.clicked("B10"));
    s.tapKey(Key::Right);
    s.tapKey(Key::Enter);
    EXPECT_TRUE(s.clicked("B20"));
    // B21 is clicked although B20 has the focus: the cancel button need not be focused first.
    s.tapPad(PadButton::East);
    EXPECT_TRUE(s.clicked("B21"));
    EXPECT_EQ(s.focused(), &s.grid(2, 0)) << "cancelling leaves the focus";
}

TEST(Focus, TogglesFlipAndSlidersStepLeftAndRight) {
    FocusScene s;
    GameObject& t = s.box("Toggle", s.panel, {50, 20}, {100, 40});
    auto& toggle = t.addComponent<Toggle>();
    GameObject& sl = s.box("Slider", s.panel, {200, 20}, {200, 40});
    auto& slider = sl.addComponent<Slider>();
    // One step from 0 comes to 0.2 here, a tenth of the range.
    slider.minValue = 0;
    slider.maxValue = 2;
    s.group.firstSelected = &toggle;
    s.begin();
    // The first press only gives the toggle the focus; the second turns it on.
    s.tapKey(Key::Space);
    s.tapKey(Key::Space);
    EXPECT_TRUE(toggle.isOn());
    s.tapKey(Key::Right); // onto the slider
    ASSERT_EQ(s.focused(), &slider);
    s.tapKey(Key::Right);
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);
    // The first press goes from 0.2 back to 0. The second has no room left, and must not turn into
    // a move back to the toggle on the left.
    s.tapKey(Key::Left);
    s.tapKey(Key::Left);
    EXPECT_FLOAT_EQ(slider.value(), 0) << "clamped at its low end, and the focus stays on it";
    EXPECT_EQ(s.focused(), &slider);
    s.tapKey(Key::Up);
    EXPECT_NE(s.focused(), &slider) << "up and down still move";
}

TEST(Focus, TheTopmostGroupWinsAndNoGroupLeavesTheKeysToTheGame) {
    FocusScene s;
    GameObject& popup = s.canvas("Popup", 5);
    GameObject& dialog = s.box("Dialog", popup, {300, 300}, {300, 200}, false);
    auto& dialogGroup = dialog.addComponent<FocusGroup>();
    Button& yes = s.button("Yes", dialog, {20, 20});
    Button& no = s.button("No", dialog, {180, 20});
    s.begin();
    // As in the menu, the first press only focuses, here the left button of the dialog, and the
    // second moves on to its neighbour.
    s.tapKey(Key::Right);
    EXPECT_EQ(s.focused(), &yes);
    s.tapKey(Key::Right);
    EXPECT_EQ(s.focused(), &no);
    (void)dialogGroup;

    // The focused button is hidden along with the popup, so this press counts as a first one again
    // and lands on B00 instead of moving.
    popup.setActive(false);
    s.tapKey(Key::Right);
    EXPECT_EQ(s.focused(), &s.grid(0, 0)) << "the menu's group now";

    s.panel.setActive(false);
    // Cleared by hand, so that the last check shows the key press set no new focus.
    s.ui.focus().setFocus(nullptr);
    s.tapKey(Key::Right);
    EXPECT_EQ(s.focused(), nullptr);
}

TEST(Focus, ThePointerTakesTheFocusAndAPressHidesTheFrame) {
    FocusScene s;
    s.begin();
    // Panel corner plus button corner plus half the button's size: (350, 375), the centre of B10.
    s.ui.pointerMove(UiEvents::kMouse, {100 + 200 + 50, 100 + 250 + 25}); // over B10
    EXPECT_EQ(s.focused(), &s.grid(1, 0));
    EXPECT_FALSE(s.ui.focus().shown()) << "no frame before keys work the menu";
    s.frame();
    // The pointer still lies over B10 during these frames. Hovering takes the focus when the
    // pointer moves, not on every frame, or B10 would win it back.
    s.tapKey(Key::Down);
    EXPECT_EQ(s.focused(), &s.grid(1, 1)) << "a still mouse does not hold the focus";
    EXPECT_TRUE(s.ui.focus().shown());
    // (10, 10) lies outside the panel, which starts at (100, 100), so the press hides the frame
    // without hitting a button.
    s.ui.pointerDown(UiEvents::kMouse, {10, 10});
    s.ui.pointerUp(UiEvents::kMouse, {10, 10});
    EXPECT_FALSE(s.ui.focus().shown());
}

TEST(Focus, APanelOpeningUnderAStillPointerLeavesTheFocus) {
    FocusScene s;
    s.panel.setActive(false);
    s.begin();
    s.ui.pointerMove(UiEvents::kMouse, {100 + 200 + 50, 100 + 250 + 25}); // where B10 will be
    // B10 now appears under a pointer that has not moved since, which must not count as hovering.
    // The key press below therefore starts at B00, not B10.
    s.panel.setActive(true);
    s.frame();
    EXPECT_EQ(s.focused(), nullptr);
    s.tapKey(Key::Down);
    EXPECT_EQ(s.focused(), &s.grid(0, 0));
}

TEST(Focus, TheDrawListFramesTheFocusedWidgetOnlyWhileShown) {
    FocusScene s;
    s.begin();
    // Builds a new draw list on each call, so the count reflects the focus at that moment. Frame
    // pieces are told apart by having no graphic and the frame's colour.
    auto frameItems = [&] {
        int n = 0;
        for (const UiDrawItem& item : buildUiDrawList(s.scene))
            n += item.graphic == nullptr && item.color == kFocusFrameColor;
        return n;
    };
    EXPECT_EQ(frameItems(), 0);
    s.tapKey(Key::Down);
    // One bar for each side of the widget.
    EXPECT_EQ(frameItems(), 4);
    const Rect r = screenRectOf(s.grid(0, 0).gameObject());
    bool top = false;
    // The top bar lies inside the widget: it starts one thickness below the upper edge and spans
    // the full width. One matching item is enough.
    for (const UiDrawItem& item : buildUiDrawList(s.scene))
        if (item.graphic == nullptr)
            top |= item.rect.y == r.yMax() - kFocusFrameThickness && item.rect.width == r.width;
    EXPECT_TRUE(top);
}

TEST(Focus, AListenForABindingLeavesTheKeysAlone) {
    FocusScene s;
    s.begin();
    s.tapKey(Key::Down);
    // The next key goes to the listener instead of the menu, so Right is reported as heard and the
    // focus stays on B00 rather than moving to B10.
    s.input.listenForNext(ListenFor::Key);
    s.tapKey(Key::Right);
    EXPECT_EQ(s.focused(), &s.grid(0, 0));
    EXPECT_EQ(s.input.takeHeard(), (HeardInput{HeardInput::Kind::Key, Key::Right}));
}

} // namespace
} // namespace grim::test
