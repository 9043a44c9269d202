// The widgets: buttons wired to button methods in level data (and what a broken wiring says), sliders,
// toggles and scroll bars under the pointer, the draw list, the overlay pass and on-screen input buttons.
#include <functional>

#include "UiTestKit.h"
#include "platform/LevelLoader.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/VirtualButtonWidget.h"

namespace grim {

// What the shop's buttons call, as it was called.
class ShopScript : public Component {
    GRIM_COMPONENT(ShopScript, Component)
public:
    // One entry per call: the method's name and its argument as text. Comparing this vector
    // therefore checks which calls were made, with what, and in what order.
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void Buy(int n) { calls.push_back("Buy " + std::to_string(n)); }
    void Rename(const std::string& s) { calls.push_back("Rename " + s); }
    // Records hundredths as an integer, so the expected text needs no float formatting: 3 becomes
    // "SetVolume 300" and 10 becomes "SetVolume 1000". The cast cuts off any further fraction
    // instead of rounding.
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(static_cast<int>(v * 100))); }
    void SetMuted(bool on) { calls.push_back(on ? "SetMuted on" : "SetMuted off"); }
};
// The names given here are the ones a call's "method" may use in level data. The "unknown method"
// case below expects the full list in alphabetical order, not in this order, so adding or renaming
// a method means changing that message too.
GRIM_REGISTER(ShopScript) {
    t.method("Open", &ShopScript::Open);
    t.method("Buy", &ShopScript::Buy);
    t.method("Rename", &ShopScript::Rename);
    t.method("SetVolume", &ShopScript::SetVolume);
    t.method("SetMuted", &ShopScript::SetMuted);
}

// Draws a crosshair and a line of text in the overlay pass.
class HudProbe : public Component {
    GRIM_COMPONENT(HudProbe, Component)
protected:
    // Takes the overlay from the scene's services without a null check, so a scene given no
    // overlay must still supply one. The last part of the overlay test relies on that.
    void onOverlay() override {
        Overlay& o = *services().overlay;
        // Subtracting half of the 32-pixel size centres the texture: on a 1280 x 720 overlay it
        // starts at 640 - 16 = 624 and 360 - 16 = 344.
        o.drawTexture({o.screenWidth() / 2 - 16, o.screenHeight() / 2 - 16, 32, 32}, AssetRef{"textures/crosshair"},
                      Color{1, 0, 0, 1});
        o.drawLabel({10, 10, 200, 20}, "HP 100", LabelStyle{{1, 1, 1, 1}, 18, TextAlignment::upperLeft});
    }
};
GRIM_REGISTER(HudProbe) {}

namespace test {
namespace {

using Calls = std::vector<std::string>;

// The tests press at fixed screen points, so moving anything here means changing them. On the 800
// x 600 screen, Buy covers 100..300 x 100..150, Volume 100..300 x 300..320 and Mute 100..140 x
// 400..440. Icon takes the left 50 pixels of Buy and Label stretches over all of it. Targets and
// part rects are named by their path from the root object.
const char* kShopMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 2}], "children": [
    {"name": "Shop", "components": [{"type": "ShopScript"}]},
    {"name": "Buy", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "sizeDelta": [200, 50], "anchoredPosition": [100, 100]},
       {"type": "Image", "color": [0.2, 0.2, 0.2]},
       {"type": "Button", "onClick": [
          {"target": "Canvas/Shop", "component": "ShopScript", "method": "Open"},
          {"target": "Canvas/Shop", "component": "ShopScript", "method": "Buy", "arg": 3},
          {"target": "Canvas/Shop", "component": "ShopScript", "method": "Rename", "arg": "Бур"}]}],
     "children": [
       {"name": "Icon", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [50, 0]},
          {"type": "Image", "sprite": "textures/coin"}]},
       {"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "Buy", "fontSize": 20, "alignment": "middleCenter"}]}]},
    {"name": "Volume", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "sizeDelta": [200, 20], "anchoredPosition": [100, 300]},
       {"type": "Image"},
       {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4,
        "fillRect": "Canvas/Volume/Fill", "handleRect": "Canvas/Volume/Handle",
        "onValueChanged": [{"target": "Canvas/Shop", "component": "ShopScript", "method": "SetVolume"}]}],
     "children": [
       {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
       {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [10, 0]}, {"type": "Image"}]}]},
    {"name": "Mute", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "sizeDelta": [40, 40], "anchoredPosition": [100, 400]},
       {"type": "Image"},
       {"type": "Toggle", "isOn": false, "graphic": "Canvas/Mute/Check",
        "onValueChanged": [{"target": "Canvas/Shop", "component": "ShopScript", "method": "SetMuted"}]}],
     "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})";

// The shop menu loaded and begun, ready for pointer input. Tests built on it start with an empty
// call list unless loading or beginning already made a call, which the exact comparisons below
// would show.
struct ShopUi : UiScene {
    ShopScript* shop = nullptr;
    // Uses EXPECT because gtest's ASSERT macros return from the function, which a constructor does
    // not allow. After a failed load the body carries on, and `shop` stays null if the object is
    // not found.
    ShopUi() {
        LevelLoader loader;
        std::vector<std::string> errors;
        EXPECT_TRUE(loader.loadText("Menu.json", kShopMenu, scene, errors)) << ::testing::PrintToString(errors);
        scene.begin();
        if (GameObject* o = scene.findPath("Canvas/Shop")) shop = o->getComponent<ShopScript>();
    }
    // Dereferences both lookups unchecked, so the path must exist and its object must carry a W.
    template <class W> W& widget(const char* path) { return *scene.findPath(path)->getComponent<W>(); }
};

// ---- buttons ----------------------------------------------------------------------------------------------------

TEST(Button, AClickOnItsIconMakesItsCallsFromLevelDataInOrder) {
    // Follows one click from the pointer to the recorded calls, then checks the same wiring in the
    // other direction, from the button back to data.
    ShopUi s;
    ASSERT_NE(s.shop, nullptr);
    // The button itself, its icon and its label all cover this point. The raycast is expected to
    // give the icon, so the press has to find its way from there up to the Button on the parent.
    EXPECT_EQ(s.ui.raycast({120, 125})->name, "Icon");
    s.click({120, 125});
    EXPECT_EQ(s.shop->calls, (Calls{"Open", "Buy 3", "Rename Бур"}));

    // The wiring writes back as it was read.
    const Button& buy = s.widget<Button>("Canvas/Buy");
    // Writes the field through the type's own description, the way data is addressed by field
    // name, and not through the button's members.
    Value written = Button::staticType().field("onClick")->write(buy);
    ASSERT_TRUE(written.isArray());
    ASSERT_EQ(written.asArray().size(), 3u);
    // The argument must come back as the number 3 under the same four keys, so a saved call can be
    // loaded again.
    EXPECT_EQ(written.asArray()[1], Value(Value::Object{{"target", "Canvas/Shop"}, {"component", "ShopScript"},
                                                        {"method", "Buy"}, {"arg", 3}}));
}

// One way of changing the loaded menu, and whether Buy still answers a click afterwards.
struct InteractableCase {
    const char* what;
    // Runs after the scene has begun, so the flags must take effect on a live scene and not just
    // at load.
    std::function<void(Scene&)> change;
    bool clicks;
};

class ButtonInput : public ::testing::TestWithParam<InteractableCase> {};

// Any recorded call counts as a click. Buy's wiring makes three, so a button that answers leaves
// the list non-empty.
TEST_P(ButtonInput, FollowsItsOwnFlagAndTheGroupsAbove) {
    ShopUi s;
    GetParam().change(s.scene);
    s.click({150, 125});
    EXPECT_EQ(!s.shop->calls.empty(), GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Interactable, ButtonInput,
    ::testing::Values(
        InteractableCase{"as loaded", [](Scene&) {}, true},
        InteractableCase{"switched off", [](Scene& sc) { sc.findPath("Canvas/Buy")->getComponent<Button>()->interactable = false; },
                         false},
        InteractableCase{"a group above switched off",
                         [](Scene& sc) { sc.findPath("Canvas")->addComponent<CanvasGroup>().interactable = false; }, false},
        InteractableCase{"a disabled group above",
                         [](Scene& sc) {
                             // The group says "not interactable" but is itself disabled, so its
                             // flag must be ignored and the click goes through. It differs from
                             // the case before only in the setEnabled call.
                             auto& g = sc.findPath("Canvas")->addComponent<CanvasGroup>();
                             g.interactable = false;
                             g.setEnabled(false);
                         },
                         true},
        InteractableCase{"the button component disabled",
                         [](Scene& sc) { sc.findPath("Canvas/Buy")->getComponent<Button>()->setEnabled(false); }, false}),
    CaseName());

TEST(Button, OnlyThePrimaryButtonPressesIt) {
    ShopUi s;
    // The last argument is the mouse button. UiScene::click leaves it out and so presses the
    // primary one, while 1 is another button and must make no call.
    s.ui.pointerDown(UiEvents::kMouse, {150, 125}, 1);
    s.ui.pointerUp(UiEvents::kMouse, {150, 125}, 1);
    EXPECT_TRUE(s.shop->calls.empty());
    // Here the 4 is the pointer's id, not a button: a finger presses just as the primary mouse
    // button does. Three calls are one click's worth of Buy's wiring.
    s.click({150, 125}, 4); // a touch
    EXPECT_EQ(s.shop->calls.size(), 3u);
}

// A widget whose wiring cannot work, and what the loader must say about it. The message is
// compared whole, so rewording one in the loader means changing it here.
struct BrokenWiring {
    const char* what;
    const char* component; // the widget component's entry on object "Buy"
    const char* error;     // the first error, exactly
};

class BrokenWirings : public ::testing::TestWithParam<BrokenWiring> {};

TEST_P(BrokenWirings, FailTheLoadSayingWhere) {
    // Shop and Buy are both root objects here, so targets read "Shop" and not "Canvas/Shop" as in
    // the menu above.
    std::string level = std::string(R"({"objects": [{"name": "Shop", "components": [{"type": "ShopScript"}]},
        {"name": "Buy", "components": [)") + GetParam().component + "]}]}";
    Scene scene;
    LevelLoader loader;
    std::vector<std::string> errors;
    EXPECT_FALSE(loader.loadText("Menu.json", level, scene, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), GetParam().error);
    // A failed load leaves nothing behind: Shop is well formed and comes first, yet it must not
    // stay in the scene either.
    EXPECT_TRUE(scene.roots().empty());
}

// Messages lead from the file to the object, the component's field and, except where the target
// lacks the component, the index of the call. Arguments are checked against the method's
// parameter: 1e39 is a valid double but exceeds the largest float, about 3.4e38. A call without
// "arg" is fine only if the widget passes a value of the right kind, so a slider's number cannot
// feed SetMuted.
INSTANTIATE_TEST_SUITE_P(
    Calls, BrokenWirings,
    ::testing::Values(
        BrokenWiring{"unknown method",
                     R"({"type": "Button", "onClick": [{"target": "Shop", "component": "ShopScript", "method": "Sell"}]})",
                     R"(Menu.json: Buy: Button.onClick: [0]: ShopScript has no button method "Sell" (it has Buy, Open, Rename, SetMuted, SetVolume))"},
        BrokenWiring{"unknown component",
                     R"({"type": "Button", "onClick": [{"target": "Shop", "component": "Shopp", "method": "Open"}]})",
                     R"(Menu.json: Buy: Button.onClick: [0]: unknown component type "Shopp")"},
        BrokenWiring{"text for an integer",
                     R"({"type": "Button", "onClick": [{"target": "Shop", "component": "ShopScript", "method": "Buy", "arg": "three"}]})",
                     R"(Menu.json: Buy: Button.onClick: [0]: ShopScript.Buy takes an integer, got "three")"},
        BrokenWiring{"fraction for an integer",
                     R"({"type": "Button", "onClick": [{"target": "Shop", "component": "ShopScript", "method": "Buy", "arg": 2.5}]})",
                     "Menu.json: Buy: Button.onClick: [0]: ShopScript.Buy takes an integer, got 2.5"},
        BrokenWiring{"a number too large for a float",
                     R"({"type": "Button", "onClick": [{"target": "Shop", "component": "ShopScript", "method": "SetVolume", "arg": 1e39}]})",
                     "Menu.json: Buy: Button.onClick: [0]: ShopScript.SetVolume takes a finite number, got 1e39"},
        BrokenWiring{"a button gives no value of its own",
                     R"({"type": "Button", "onClick": [{"target": "Shop", "component": "ShopScript", "method": "Buy"}]})",
                     R"(Menu.json: Buy: Button.onClick: [0]: ShopScript.Buy needs an "arg": an integer)"},
        BrokenWiring{"a slider passes a number, not true or false",
                     R"({"type": "Slider", "onValueChanged": [{"target": "Shop", "component": "ShopScript", "method": "SetMuted"}]})",
                     R"(Menu.json: Buy: Slider.onValueChanged: [0]: ShopScript.SetMuted needs an "arg": true or false (the widget passes a number))"},
        BrokenWiring{"an argument for a method without one",
                     R"({"type": "Button", "onClick": [{"target": "Shop", "component": "ShopScript", "method": "Open", "arg": 1}]})",
                     "Menu.json: Buy: Button.onClick: [0]: ShopScript.Open takes no argument, got 1"},
        BrokenWiring{"a target without the component",
                     R"({"type": "Button", "onClick": [{"target": "Buy", "component": "ShopScript", "method": "Open"}]})",
                     R"(Menu.json: Buy: Button.onClick: "Buy" has no ShopScript)"},
        BrokenWiring{"no target",
                     R"({"type": "Button", "onClick": [{"component": "ShopScript", "method": "Open"}]})",
                     R"(Menu.json: Buy: Button.onClick: [0]: "target" must be a text, got none)"},
        BrokenWiring{"a misspelt key",
                     R"({"type": "Button", "onClick": [{"target": "Shop", "component": "ShopScript", "method": "Open", "args": 1}]})",
                     R"(Menu.json: Buy: Button.onClick: [0]: unknown key "args" (a call takes target, component, method and arg))"}),
    CaseName());

// Calls added in code do not go through the loader's checks, so the same mistakes show up at the
// click. Each is logged with the button's path, and the calls after it are still made.
TEST(Button, CallsThatCannotBeMadeWhenClickedAreLoggedAndSkipped) {
    UiScene s;
    GameObject& canvas = s.canvas();
    GameObject& shopObject = s.scene.createObject("Shop", &canvas);
    auto& shop = shopObject.addComponent<ShopScript>();
    GameObject& other = s.scene.createObject("Other", &canvas);
    auto& button = s.box("Buy", canvas, {100, 100}, {200, 50}).addComponent<Button>();
    button.onClick.add(shopObject, "ShopScript", "Buy");       // built in code without its argument
    button.onClick.add(other, "ShopScript", "Open");           // on an object without a shop
    // The one good call comes last on purpose of the check: it is recorded only if the two failing
    // calls before it do not end the loop.
    button.onClick.add(shopObject, "ShopScript", "Open");
    s.scene.begin();
    s.click({150, 125});
    EXPECT_EQ(shop.calls, (Calls{"Open"}));
    EXPECT_TRUE(s.log.contains("Canvas/Buy: Button.onClick: ShopScript.Buy: takes an integer, got null"));
    EXPECT_TRUE(s.log.contains("Canvas/Buy: Button.onClick: ShopScript.Open: \"Canvas/Other\" has no ShopScript"));

    // From here on `shop` refers to a component of a destroyed object and must not be used. The
    // button still holds its calls to that object.
    s.scene.destroy(shopObject);
    s.scene.frame(kFrame);
    // Clears the messages of the first click, so the next check can match only what the press
    // below logs.
    s.log.lines.clear();
    // Presses the button directly, without a pointer. The calls must notice that their target no
    // longer exists instead of reaching into it.
    button.press();
    EXPECT_TRUE(s.log.contains("ShopScript.Open: the target object is gone"));
}

// The call's target lies inside the copied tree, so in the copy it must point at the copied Shop.
// A reference carried over unchanged would record "Open" on the original, which the last check
// rules out.
TEST(Button, ACopiedTreeCallsItsOwnCopy) {
    UiScene s;
    GameObject& canvas = s.canvas();
    GameObject& dialog = s.scene.createObject("Dialog", &canvas);
    GameObject& shopObject = s.scene.createObject("Shop", &dialog);
    shopObject.addComponent<ShopScript>();
    auto& button = s.scene.createObject("Ok", &dialog).addComponent<Button>();
    button.onClick.add(shopObject, "ShopScript", "Open");
    s.scene.begin();

    GameObject& copy = s.scene.instantiate(dialog, &canvas);
    // Ok has neither a rect nor an image for a pointer to hit, so the test presses it in code.
    copy.findChild("Ok")->getComponent<Button>()->press();
    EXPECT_EQ(copy.findChild("Shop")->getComponent<ShopScript>()->calls, (Calls{"Open"}));
    EXPECT_TRUE(shopObject.getComponent<ShopScript>()->calls.empty());
}

// ---- sliders, toggles, scroll bars ---------------------------------------------------------------------------------

TEST(Slider, PressAndDragSetWholeValuesAndPlaceItsParts) {
    ShopUi s; // the slider spans 100..300 x 300..320, 0 to 10 in whole numbers, starting at 4
    auto& slider = s.widget<Slider>("Canvas/Volume");
    EXPECT_FLOAT_EQ(slider.value(), 4);
    // Value 4 of 0..10 is 0.4 of the way, so the fill's right anchor sits at 0.4 before any input
    // arrives.
    EXPECT_FLOAT_EQ(s.widget<RectTransform>("Canvas/Volume/Fill").anchorMax.x, 0.4f) << "placed as loaded";

    s.ui.pointerDown(UiEvents::kMouse, {160, 310}); // 0.3 along
    // The pointer is now above the slider's top edge at 320, but the press began on it, so the
    // drag goes on and only x counts: (256 - 100) / 200 = 0.78, or 7.8, which rounds to 8.
    s.ui.pointerMove(UiEvents::kMouse, {256, 350}); // 0.78 along, off the slider upwards
    s.ui.pointerMove(UiEvents::kMouse, {258, 350}); // still 8: no new call
    // x = 500 would be twice the slider's length, so the value stops at 10. Releasing at the same
    // point must not add a call.
    s.ui.pointerMove(UiEvents::kMouse, {500, 350}); // past the end
    s.ui.pointerUp(UiEvents::kMouse, {500, 350});
    // Three calls for one press and three moves, as a call is made only when the rounded value
    // changes. The wiring has no "arg", so SetVolume receives the slider's value: 3, 8 and 10,
    // recorded in hundredths.
    EXPECT_EQ(s.shop->calls, (Calls{"SetVolume 300", "SetVolume 800", "SetVolume 1000"}));
    EXPECT_FLOAT_EQ(slider.value(), 10);
    const auto& fill = s.widget<RectTransform>("Canvas/Volume/Fill");
    const auto& handle = s.widget<RectTransform>("Canvas/Volume/Handle");
    EXPECT_EQ(fill.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(fill.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(handle.anchorMin, (Vec2{1, 0}));
    // At the top value the handle's anchor is the slider's right edge, 300. Its 10-pixel width is
    // centred there, giving 295..305, and its height comes from the slider's 20.
    EXPECT_EQ(handle.screenRect(), (Rect{295, 300, 10, 20}));
}

// A press on a square slider and the value it must give in one direction.
struct SlideCase {
    const char* what;
    SlideDirection direction;
    Vec2 press;        // on a slider covering 100..300 x 100..300
    float expected;    // its normalized value
};

class SliderDirections : public ::testing::TestWithParam<SlideCase> {};

// Both axes are the same length and the press is 0.25 along the measured one but (280 - 100) / 200
// = 0.9 along the other. Reading the wrong axis gives 0.9 or 0.1, never the expected value. The
// reversed directions give 1 - 0.25 = 0.75.
TEST_P(SliderDirections, MeasureFromTheLowEnd) {
    UiScene s;
    // This slider has no fill or handle, which must not keep it from following the pointer.
    auto& slider = s.box("Slider", s.canvas(), {100, 100}, {200, 200}).addComponent<Slider>();
    slider.direction = GetParam().direction;
    s.scene.begin();
    s.ui.pointerDown(UiEvents::kMouse, GetParam().press);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Directions, SliderDirections,
                         ::testing::Values(SlideCase{"leftToRight", SlideDirection::leftToRight, {150, 280}, 0.25f},
                                           SlideCase{"rightToLeft", SlideDirection::rightToLeft, {150, 280}, 0.75f},
                                           SlideCase{"bottomToTop", SlideDirection::bottomToTop, {280, 150}, 0.25f},
                                           SlideCase{"topToBottom", SlideDirection::topToBottom, {280, 150}, 0.75f}),
                         CaseName());

// A range, a value to set, and the value the slider must then hold.
struct ValueCase {
    const char* what;
    float minValue, maxValue;
    bool wholeNumbers;
    float set, expected;
};

class SliderValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SliderValues, StayInRange) {
    const ValueCase& c = GetParam();
    // The slider stands alone, with no object, scene or parts, so setting its value must work
    // without any of them.
    Slider slider;
    slider.minValue = c.minValue;
    slider.maxValue = c.maxValue;
    slider.wholeNumbers = c.wholeNumbers;
    slider.setValueWithoutNotify(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// In the last case the range runs from 10 down to 0. The ends must be put in order before
// limiting, or 4 would count as below the bottom of 10 and be moved.
INSTANTIATE_TEST_SUITE_P(Ranges, SliderValues,
                         ::testing::Values(ValueCase{"above the top", 0, 1, false, 1.5f, 1},
                                           ValueCase{"below the bottom", 0, 1, false, -2, 0},
                                           ValueCase{"below a raised bottom", 2, 8, false, 0, 2},
                                           ValueCase{"rounded down to a whole number", 0, 10, true, 3.4f, 3},
                                           ValueCase{"rounded up to a whole number", 0, 10, true, 3.6f, 4},
                                           ValueCase{"inside a range given high to low", 10, 0, false, 4, 4}),
                         CaseName());

// The check mark's image is enabled exactly when the toggle is on: after loading, after each click
// and after a silent change.
TEST(Toggle, AClickFlipsItShowsItsCheckAndReports) {
    ShopUi s; // the toggle covers 100..140 x 400..440
    auto& toggle = s.widget<Toggle>("Canvas/Mute");
    Image& check = s.widget<Image>("Canvas/Mute/Check");
    EXPECT_FALSE(check.enabled()) << "off as loaded";
    s.click({120, 420});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    s.click({120, 420});
    EXPECT_FALSE(toggle.isOn());
    // Changes the state and the check mark without reporting. The list compared next therefore
    // still holds just the two clicks.
    toggle.setIsOnWithoutNotify(true);
    EXPECT_EQ(s.shop->calls, (Calls{"SetMuted on", "SetMuted off"}));
    EXPECT_TRUE(check.enabled());
}

// The value is the handle's position within the free part of the bar. At size 0.25 the handle
// takes 50 of 200 pixels, which leaves 150 for the value's way from 0 to 1.
TEST(Scrollbar, DraggingTheHandleMovesTheValueAndPressingTheBarJumps) {
    UiScene s;
    GameObject& bar = s.box("Bar", s.canvas(), {100, 100}, {200, 20});
    auto& handle = s.scene.createObject("Handle", &bar).addComponent<RectTransform>();
    // With no size of its own beyond its anchors, the handle covers exactly the span the scroll
    // bar gives it, so the rects below can be compared exactly.
    handle.sizeDelta = {};
    auto& scrollbar = bar.addComponent<Scrollbar>();
    scrollbar.setSize(0.25f); // the handle covers 100..150 at value 0
    scrollbar.handleRect = &handle;
    s.scene.begin();
    EXPECT_EQ(handle.screenRect(), (Rect{100, 100, 50, 20}));

    s.ui.pointerDown(UiEvents::kMouse, {125, 110}); // the handle's middle
    // The handle keeps its place under the pointer: both move by 50, so its left edge goes from
    // 100 to 150 and the value becomes 50 / 150.
    s.ui.pointerMove(UiEvents::kMouse, {175, 110}); // 50 px on: a third of the free 150 px
    EXPECT_NEAR(scrollbar.value(), 1.f / 3, 1e-5);
    EXPECT_EQ(handle.screenRect(), (Rect{150, 100, 50, 20}));
    // Far past the bar's end at 300. The value stops at 1, which puts the handle at 250..300 for
    // the next press.
    s.ui.pointerMove(UiEvents::kMouse, {400, 110});
    s.ui.pointerUp(UiEvents::kMouse, {400, 110});
    EXPECT_FLOAT_EQ(scrollbar.value(), 1);

    // Centring the 50-pixel handle on 125 puts its left edge at 100, which is value 0.
    s.ui.pointerDown(UiEvents::kMouse, {125, 110}); // the bar, away from the handle: its middle comes here
    s.ui.pointerUp(UiEvents::kMouse, {125, 110});
    EXPECT_NEAR(scrollbar.value(), 0, 1e-5);
    // The handle now covers 100..150, so this press is on the bare bar again. Centred on 200, the
    // handle starts at 175: 75 of the free 150 pixels, or 0.5.
    s.ui.pointerDown(UiEvents::kMouse, {200, 110});
    EXPECT_NEAR(scrollbar.value(), 0.5f, 1e-5);
}

// ---- drawing ----------------------------------------------------------------------------------------------------

TEST(DrawList, ListsWhatShowsInDrawingOrderWithTheGroupsOpacity) {
    UiScene s;
    GameObject& hud = s.canvas("Hud", 1);
    // The 800 x 600 screen is twice the reference size, so everything under this canvas doubles:
    // the panel's {10, 10, 100, 50} becomes {20, 20, 200, 100} and font size 10 becomes 20.
    hud.getComponent<Canvas>()->referenceResolution = {400, 300}; // twice as large on screen
    hud.addComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& panel = s.box("Panel", hud, {10, 10}, {100, 50});
    panel.getComponent<Image>()->color = {1, 0, 0, 0.8f};
    panel.getComponent<Image>()->sprite = AssetRef{"textures/panel"};
    auto& label = s.scene.createObject("Label", &panel).addComponent<Text>();
    label.text = "Здоровье";
    label.fontSize = 10;
    // A fully transparent image draws nothing and must be left out of the list, like the empty
    // text below.
    s.box("Invisible", hud, {0, 0}, {10, 10}).getComponent<Image>()->color.a = 0;
    s.scene.createObject("Blank", &panel).addComponent<Text>(); // no text
    // Created after Hud but with a lower sort order, so it shows that canvases are ordered by that
    // number and not by creation.
    GameObject& back = s.canvas("Back", 0);
    s.box("Sky", back, {0, 0}, {800, 600});
    s.scene.begin();

    std::vector<UiDrawItem> items = buildUiDrawList(s.scene);
    // Five graphics exist, and the transparent image and the blank text drop out. The rest are
    // Sky, then the panel, then the label, as a child is drawn over its parent.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic->gameObject().name, "Sky") << "the lower sort order first";
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Image);
    EXPECT_EQ(items[1].sprite.id, "textures/panel");
    EXPECT_EQ(items[1].rect, (Rect{20, 20, 200, 100}));
    // The image's own alpha times the group's: 0.8 * 0.5 = 0.4. The label keeps its full alpha, so
    // the group alone makes it 0.5.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.4f);
    EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[2].text, "Здоровье");
    EXPECT_EQ(items[2].rect, (Rect{20, 20, 200, 100})) << "a child without a rect fills its parent";
    EXPECT_FLOAT_EQ(items[2].style.fontSize, 20);
    EXPECT_FLOAT_EQ(items[2].style.color.a, 0.5f);
}

TEST(Overlay, ComponentsDrawThroughTheScenesOverlayEachFrame) {
    RecordingOverlay overlay{1280, 720};
    Scene scene{"Hud", SceneServices{.overlay = &overlay}};
    GameObject& hud = scene.createObject("Hud");
    hud.addComponent<HudProbe>();
    scene.frame(kFrame);
    // One frame gives exactly the two calls HudProbe makes, in the order it makes them.
    ASSERT_EQ(overlay.calls.size(), 2u);
    EXPECT_EQ(overlay.calls[0].kind, RecordingOverlay::Call::Kind::Texture);
    EXPECT_EQ(overlay.calls[0].rect, (Rect{624, 344, 32, 32}));
    EXPECT_EQ(overlay.calls[0].texture.id, "textures/crosshair");
    EXPECT_EQ(overlay.calls[1].kind, RecordingOverlay::Call::Kind::Label);
    EXPECT_EQ(overlay.calls[1].text, "HP 100");
    EXPECT_FLOAT_EQ(overlay.calls[1].style.fontSize, 18);

    // An inactive object gets no overlay pass. The recorded calls are cleared first, so anything
    // found after the next frame was drawn while it was hidden.
    hud.setActive(false);
    overlay.calls.clear();
    scene.frame(kFrame);
    EXPECT_TRUE(overlay.calls.empty());

    Scene plain; // the stand-in overlay takes the same calls and draws nothing
    plain.createObject("Hud").addComponent<HudProbe>();
    plain.frame(kFrame);
    // A width of 0 shows that the scene supplied its own default overlay, so HudProbe's unchecked
    // access worked here too.
    EXPECT_EQ(plain.services().overlay->screenWidth(), 0);
}

TEST(Overlay, FlipsBetweenTheLayoutsAndTheOverlaysOrigin) {
    // The flipped y measures from the opposite edge to the rect's other side: 600 - 20 - 50 = 530.
    // Position x and the size stay, so flipping twice gives the first rect back.
    EXPECT_EQ(flipY({10, 20, 100, 50}, 600), (Rect{10, 530, 100, 50}));
    EXPECT_EQ(flipY(flipY({10, 20, 100, 50}, 600), 600), (Rect{10, 20, 100, 50}));
}

// ---- on-screen input buttons -------------------------------------------------------------------------------------

TEST(VirtualButtonWidget, HoldsItsInputButtonWhileAnyFingerIsDown) {
    UiScene s;
    // The scene was given only a logger, so this input is the one its services provide by default,
    // and the widget writes to the same one.
    VirtualInput& input = *s.scene.services().input;
    GameObject& fire = s.box("Fire", s.canvas(), {600, 100}, {100, 100});
    fire.addComponent<VirtualButtonWidget>().buttonName = "Fire1";
    s.scene.begin();

    s.ui.pointerDown(0, {650, 150});
    // Button state is read after a frame has run, so each step here is pointer events first, then
    // a frame, then the check.
    s.scene.frame(kFrame);
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    s.ui.pointerDown(1, {620, 120});
    // The first finger leaves while the second is down. The widget must keep track of its fingers:
    // releasing on the first pointerUp would drop the button here.
    s.ui.pointerUp(0, {650, 150});
    s.scene.frame(kFrame);
    EXPECT_TRUE(input.getButton("Fire1")) << "the second finger still holds it";
    s.ui.pointerMove(1, {100, 500}); // sliding off keeps it held
    // The release happens far outside the widget's 600..700 x 100..200, yet it must still reach
    // the widget, or the button would stay held.
    s.ui.pointerUp(1, {100, 500});
    s.scene.frame(kFrame);
    EXPECT_TRUE(input.getButtonUp("Fire1"));

    s.ui.pointerDown(0, {650, 150});
    s.scene.frame(kFrame);
    // No pointerUp follows, so hiding the widget must itself let go of the button. Otherwise the
    // player would keep firing with no control left to stop it.
    fire.setActive(false); // the controls hide while held
    s.scene.frame(kFrame);
    EXPECT_FALSE(input.getButton("Fire1"));
}

} // namespace
} // namespace test
} // namespace grim
