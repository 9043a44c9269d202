// The on-screen stick: touches on its base set the input and move the knob; at rest the keyboard stands in.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "ui/MobileInput.h"

namespace grim::test {
namespace {

// A 200 x 200 base centred at (300, 200) on an 800 x 600 screen, its knob in the middle.
class Stick : public ::testing::Test {
protected:
    // Declared before the scene, which is given its address. Members are destroyed in reverse
    // order, so the scene is gone before the input it points to.
    VirtualInput input;
    Scene scene{"Stick", SceneServices{.input = &input}};
    UiEvents& ui = scene.addSystem<UiEvents>(scene, Vec2{800, 600});
    MobileInput* stick = nullptr;
    RectTransform* knob = nullptr;

    void SetUp() override {
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& base = scene.createObject("Joystick", &canvas);
        base.tag = "Joystick";
        auto& rect = base.addComponent<RectTransform>();
        // With both anchors at {0, 0} the anchored position counts from the screen's corner, so
        // {300, 200} is the base's centre in the same pixels the touches use.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = {200, 200};
        rect.anchoredPosition = {300, 200};
        base.addComponent<Image>();
        stick = &base.addComponent<MobileInput>();
        GameObject& knobObject = scene.createObject("Knob", &base);
        knob = &knobObject.addComponent<RectTransform>();
        knob->sizeDelta = {80, 80};
        // The knob lies over the middle of the base, where the tests press. As it is no raycast
        // target, it leaves those presses to the base.
        knobObject.addComponent<Image>().raycastTarget = false;
        scene.begin();
        scene.frame(0.02f);
    }
};

// The expected input is the offset from the base's centre divided by 100, half its width, and cut
// to length 1; the knob then sits at 100 times the input. For beyondTheCorner the offset (200,
// 200) gives (2, 2), cut to (0.70711, 0.70711), with the knob at (70.711, 70.711).
struct Touch {
    const char* what;
    Vec2 at;           // screen pixels
    Vec2 input;        // InputV afterwards
    Vec2 knob;         // the knob's anchored position afterwards
};

class StickTouches : public Stick, public ::testing::WithParamInterface<Touch> {};

// The press lands on the centre and the move follows, so rows whose point lies outside the base
// still test a drag that began on it. Letting go must bring both values back to exactly zero,
// wherever the finger ended.
TEST_P(StickTouches, SetTheInputAndMoveTheKnob) {
    const Touch& t = GetParam();
    ui.pointerDown(0, {300, 200});
    ui.pointerMove(0, t.at);
    EXPECT_NEAR(stick->InputV.x, t.input.x, 1e-4f);
    EXPECT_NEAR(stick->InputV.y, t.input.y, 1e-4f);
    EXPECT_NEAR(knob->anchoredPosition.x, t.knob.x, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition.y, t.knob.y, 1e-3f);
    EXPECT_LE(stick->InputV.length(), 1.f + 1e-6f);

    ui.pointerUp(0, t.at);
    EXPECT_EQ(stick->InputV, (Vec2{0, 0}));
    EXPECT_EQ(knob->anchoredPosition, (Vec2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StickTouches,
    ::testing::Values(Touch{"rightEdge", {400, 200}, {1, 0}, {100, 0}},
                      Touch{"halfwayUp", {300, 250}, {0, 0.5f}, {0, 50}},
                      Touch{"beyondTheCorner", {500, 400}, {0.70711f, 0.70711f}, {70.711f, 70.711f}},
                      Touch{"farLeftSlightlyDown", {100, 180}, {-0.99504f, -0.09950f}, {-99.504f, -9.950f}},
                      Touch{"centre", {300, 200}, {0, 0}, {0, 0}}),
    [](const auto& info) { return info.param.what; });

TEST_F(Stick, AtRestTheKeyboardAxesStandInOneByOne) {
    input.setKey(Key::W, true);
    input.setKey(Key::A, true);
    scene.frame(0.02f);
    EXPECT_EQ(stick->Horizontal(), -1.f);
    EXPECT_EQ(stick->Vertical(), 1.f);

    ui.pointerDown(0, {300, 200}); // the very centre: still at rest
    EXPECT_EQ(stick->Horizontal(), -1.f);
    EXPECT_EQ(stick->Vertical(), 1.f);

    // 50 pixels over 100 give 0.5 on x. The y offset is exactly zero, so that axis alone still
    // falls back to the W key.
    ui.pointerMove(0, {350, 200}); // purely sideways
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_EQ(stick->Vertical(), 1.f) << "forward still comes from the keyboard";
}

// The base spans x 200 to 400 and y 100 to 300, so neither point touches it.
TEST_F(Stick, ATouchOutsideTheBaseLeavesItAlone) {
    ui.pointerDown(0, {700, 500});
    ui.pointerMove(0, {720, 520});
    EXPECT_EQ(stick->InputV, (Vec2{0, 0}));
}

} // namespace
} // namespace grim::test
