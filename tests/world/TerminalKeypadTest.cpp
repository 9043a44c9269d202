// The shipped terminal and its on-screen keypad: opened by using the terminal, worked by mouse clicks and
// taps on its buttons, by the keyboard and by a controller, closed again with the pointer given back. And a
// key in the world, pressed through its collider.
#include <filesystem>

#include "TerminalRig.h"

#include "platform/Camera.h"
#include "platform/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "world/KeypadPanel.h"
#include "world/Namera.h"

namespace grim::test {
namespace {

// This size is given to UiEvents in both the panel tests and the world key test. The last press
// position in the world key test is worked out from 1280 by 720, so a new size here means
// reworking that position too.
constexpr Vec2 kScreen{1280, 720};

// Member order matters here. The scene is handed pointers to the log, preferences, templates and
// input, so these are declared first: they are built before the scene and destroyed after it. The
// references to the UI system and the player come from the scene, so they have to follow it.
struct KeypadRig {
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    Scene scene{"KeypadRig",
                SceneServices{.log = &log, .prefs = &prefs, .templates = &templates, .input = &input}, 9};
    UiEvents& ui = scene.addSystem<UiEvents>(scene, kScreen);
    GameObject& player = scene.createObject("Player");
    GameObject* root = nullptr;
    Terminal* terminal = nullptr;
    KeypadPanel* panel = nullptr;

    // The terminal 1.5 m ahead of the player, its front towards them.
    KeypadRig() {
        player.tag = "Player";
        root = scene.instantiateTemplate("prefabs/terminal", {0, 1, 1.5f}, Quat::fromEuler(0, 180, 0));
        // When the template can't be instantiated, the constructor stops before begin and leaves
        // terminal and panel null. That is why the tests assert rig.terminal before they touch
        // anything else.
        if (!root) return;
        terminal = root->getComponent<Terminal>();
        panel = terminal->keypadPanel.get();
        scene.begin();
        // One frame runs after begin, so a test starts from a scene that has already started and
        // updated once.
        scene.frame(kFrame);
    }

    // The result of findChild is dereferenced without a check, so the name must be that of an
    // object under Keypad/Panel in the template. Renaming a button there breaks the tests that use
    // it.
    GameObject& button(const std::string& name) const { return *root->findChild("Keypad/Panel/" + name); }
    Vec2 centreOf(const std::string& name) const { return screenRectOf(button(name)).center(); }
    // A click goes through the button's place on the screen, not through the button object, so it
    // also tests the layout and which element the UI finds at that point. Down and up use the same
    // pointer and position, and the frame afterwards lets the panel react before the test looks at
    // it.
    void click(const std::string& name, int pointer = UiEvents::kMouse) {
        ui.pointerDown(pointer, centreOf(name));
        ui.pointerUp(pointer, centreOf(name));
        scene.frame(kFrame);
    }
    // The key is held for one frame and released for another. Without the second frame, pressing
    // the same key twice in a row would look like one long press.
    void key(Key k) {
        input.setKey(k, true);
        scene.frame(kFrame);
        input.setKey(k, false);
        scene.frame(kFrame);
    }
    void pad(PadButton b) {
        input.setPadButton(b, true);
        scene.frame(kFrame);
        input.setPadButton(b, false);
        scene.frame(kFrame);
    }
    // Calls Open directly, so the player's distance and facing play no part. The WalkingUp cases
    // cover those.
    void open() {
        terminal->Open();
        scene.frame(kFrame);
    }
    std::string display() const { return terminal->text0->text; }
};

TEST(Keypad, TheShippedTerminalOpensItsPanelAndFreesThePointerUntilClosed) {
    KeypadRig rig;
    // If the rig is incomplete, the failure message gives the number of logged lines, a hint that
    // the template reported something.
    ASSERT_TRUE(rig.terminal && rig.panel) << ::testing::PrintToString(rig.log.lines.size());
    EXPECT_FALSE(rig.panel->isOpen());
    EXPECT_FALSE(rig.scene.screen().pointerFree());

    rig.open();
    EXPECT_TRUE(rig.panel->isOpen());
    EXPECT_TRUE(rig.scene.screen().pointerFree());
    EXPECT_EQ(rig.display(), "ENTER CODE");
    rig.open(); // using it again while open changes nothing
    EXPECT_TRUE(rig.panel->isOpen());

    // Closing has to undo both effects of opening: the panel goes away and the pointer is no
    // longer free.
    rig.click("Close");
    EXPECT_FALSE(rig.panel->isOpen());
    EXPECT_FALSE(rig.scene.screen().pointerFree());
}

// ---- pointer
// ------------------------------------------------------------------------------------------------

struct ClickCase {
    const char* what;
    // kMouse stands for the mouse; the touch cases pass a finger number instead, 0 or 1. The
    // outcome must not depend on which finger it is.
    int pointer;
    std::vector<std::string> buttons;
    std::string display;
    // Compared with the terminal's activate flag, which becomes true only in the cases where the
    // right code is accepted.
    bool accepted;
};

// The terminal from the template takes 3, 1, 4. Its texts, such as ACCEPTED, come with the
// template too and differ from those that TerminalRig sets in code. Each case gets a fresh rig, so
// no digits carry over from one to the next.
const ClickCase kClickCases[] = {
    {"mouse: the right code", UiEvents::kMouse, {"Key3", "Key1", "Key4", "Accept"}, "ACCEPTED", true},
    {"touch: the right code", 0, {"Key3", "Key1", "Key4", "Accept"}, "ACCEPTED", true},
    {"mouse: digits", UiEvents::kMouse, {"Key9", "Key0"}, "**", false},
    {"mouse: a wrong code", UiEvents::kMouse, {"Key3", "Key1", "Key5", "Accept"}, "ERROR", false},
    {"touch: cancel", 1, {"Key3", "Key1", "Cancel"}, "ENTER CODE", false},
    {"mouse: the shade around the panel is no key", UiEvents::kMouse, {"Key3", "../Shade"}, "*", false},
};

class KeypadClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(KeypadClicks, PressTheTerminalsKeys) {
    const ClickCase& c = GetParam();
    KeypadRig rig;
    ASSERT_TRUE(rig.terminal);
    rig.open();
    for (const std::string& b : c.buttons) {
        // "../Shade" is only a marker and is not looked up as a path. It stands for a press at
        // (20, 20), near the corner of the screen and away from the keys. After Key3 the display
        // must still show a single asterisk. No frame runs in this branch, so the checks see what
        // the pointer events did at once.
        if (b == "../Shade") {
            rig.ui.pointerDown(c.pointer, {20, 20});
            rig.ui.pointerUp(c.pointer, {20, 20});
            continue;
        }
        rig.click(b, c.pointer);
    }
    EXPECT_EQ(rig.display(), c.display);
    EXPECT_EQ(rig.terminal->activate, c.accepted);
}

// CaseName turns characters other than letters and digits into underscores, so "mouse: digits" is
// named mouse__digits. The texts must still differ from one another after that change, because
// GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Terminal, KeypadClicks, ::testing::ValuesIn(kClickCases), CaseName());

TEST(Keypad, ClosesASecondAfterTheRightCode) {
    KeypadRig rig;
    ASSERT_TRUE(rig.terminal);
    rig.open();
    for (const char* b : {"Key3", "Key1", "Key4", "Accept"})
        rig.click(b);
    // The click on Accept has run just one frame, 0.02 s, so the delay before closing has barely
    // begun.
    EXPECT_TRUE(rig.panel->isOpen()) << "the accepted text shows for a moment";
    // 1.1 / 0.02 gives 55 frames, which carries the scene a little past the one second delay. The
    // margin keeps the check clear of rounding right at the limit.
    for (int i = 0; i < static_cast<int>(1.1f / kFrame); ++i)
        rig.scene.frame(kFrame);
    EXPECT_FALSE(rig.panel->isOpen());
    EXPECT_FALSE(rig.scene.screen().pointerFree());
}

// ---- keyboard
// -----------------------------------------------------------------------------------------------

struct KeyboardCase {
    const char* what;
    std::vector<Key> keys;
    std::string display;
    bool accepted;
    // Serves for two checks, the panel being open and the pointer being free, because the two must
    // change together.
    bool open;
};

// Escape differs from Backspace: it closes the panel but leaves the entry alone, so one asterisk
// remains on the hidden display. In the last case W and Space add nothing and Num7 alone accounts
// for the asterisk.
const KeyboardCase kKeyboardCases[] = {
    {"digits and Enter", {Key::Num3, Key::Num1, Key::Num4, Key::Enter}, "ACCEPTED", true, true},
    {"a wrong code", {Key::Num3, Key::Num1, Key::Num0, Key::Enter}, "ERROR", false, true},
    {"Backspace cancels", {Key::Num3, Key::Num1, Key::Backspace}, "ENTER CODE", false, true},
    {"Escape closes and keeps the digits", {Key::Num3, Key::Escape}, "*", false, false},
    {"other keys do nothing", {Key::W, Key::Space, Key::Num7}, "*", false, true},
};

class KeypadKeyboard : public ::testing::TestWithParam<KeyboardCase> {};

TEST_P(KeypadKeyboard, WorksTheKeypad) {
    const KeyboardCase& c = GetParam();
    KeypadRig rig;
    ASSERT_TRUE(rig.terminal);
    rig.open();
    for (Key k : c.keys)
        rig.key(k);
    EXPECT_EQ(rig.display(), c.display);
    EXPECT_EQ(rig.terminal->activate, c.accepted);
    EXPECT_EQ(rig.panel->isOpen(), c.open);
    EXPECT_EQ(rig.scene.screen().pointerFree(), c.open);
}

INSTANTIATE_TEST_SUITE_P(Terminal, KeypadKeyboard, ::testing::ValuesIn(kKeyboardCases), CaseName());

TEST(Keypad, DigitsTypedWhileClosedDoNothing) {
    KeypadRig rig;
    ASSERT_TRUE(rig.terminal);
    rig.key(Key::Num3);
    // index counts the digits entered. It is checked in place of the display because it shows
    // directly that the closed panel passed nothing on to the terminal.
    EXPECT_EQ(rig.terminal->index, 0);
}

// ---- controller
// ---------------------------------------------------------------------------------------------

TEST(Keypad, TheControllerWalksAHighlightOverTheKeysAndPressesThem) {
    KeypadRig rig;
    ASSERT_TRUE(rig.terminal);
    rig.open();
    // -1 means that no key is highlighted, which is how the panel opens.
    EXPECT_EQ(rig.panel->highlighted(), -1);
    struct Step {
        PadButton button;
        int highlighted; // index into the panel's keys: 1 2 3 / 4 5 6 / 7 8 9 / C 0 OK / Close
        std::string display;
    };
    // The rows form one continuous walk, so each depends on those before it. Left and right change
    // the index by one within a row, and down adds three, as in 0, 3, 6, 9. The South presses
    // enter 3, 1, 4 and then OK, which is the right code.
    const Step steps[] = {
        {PadButton::DpadRight, 0, "ENTER CODE"}, // the first press shows the highlight on "1"
        {PadButton::DpadRight, 1, "ENTER CODE"}, // "2"
        {PadButton::DpadRight, 2, "ENTER CODE"}, // "3"
        {PadButton::DpadRight, 2, "ENTER CODE"}, // the edge stops it
        {PadButton::South, 2, "*"},              // "3"
        {PadButton::DpadLeft, 1, "*"},           // "2"
        {PadButton::DpadLeft, 0, "*"},           // "1"
        {PadButton::South, 0, "**"},             // "1"
        {PadButton::DpadDown, 3, "**"},          // "4"
        {PadButton::South, 3, "***"},            // "4"
        {PadButton::DpadDown, 6, "***"},         // "7"
        {PadButton::DpadDown, 9, "***"},         // "C"
        {PadButton::DpadRight, 10, "***"},       // "0"
        {PadButton::DpadRight, 11, "***"},       // "OK"
        {PadButton::South, 11, "ACCEPTED"},
    };
    for (const Step& s : steps) {
        rig.pad(s.button);
        EXPECT_EQ(rig.panel->highlighted(), s.highlighted) << static_cast<int>(s.button);
        EXPECT_EQ(rig.display(), s.display) << static_cast<int>(s.button);
    }
    // The walk ended on index 11, the Accept button. The highlight is a single object that is made
    // a child of the current key, so both its parent and its centre on the screen must match that
    // button.
    GameObject* frame = rig.panel->highlight.get();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->activeInHierarchy());
    EXPECT_EQ(frame->parent(), &rig.button("Accept")) << "the frame lies over the highlighted key";
    EXPECT_EQ(screenRectOf(*frame).center(), rig.centreOf("Accept"));
}

TEST(Keypad, ControllerBClosesAndTheNextOpeningHasNoHighlight) {
    KeypadRig rig;
    ASSERT_TRUE(rig.terminal);
    rig.open();
    // This press brings up a highlight first. Without it, the check after reopening would pass
    // even if closing never cleared anything.
    rig.pad(PadButton::DpadDown);
    rig.pad(PadButton::East);
    EXPECT_FALSE(rig.panel->isOpen());
    rig.open();
    EXPECT_EQ(rig.panel->highlighted(), -1);
    EXPECT_FALSE(rig.panel->highlight->activeSelf());
}

TEST(Keypad, TheControllersAOnCloseClosesThePanel) {
    KeypadRig rig;
    ASSERT_TRUE(rig.terminal);
    rig.open();
    // The count relies on the first South bringing up the highlight on index 0. Four presses down
    // then go through 3, 6 and 9 to 12, which is Close, and the last South presses it. Without
    // that first press the walk would stop a row short, on the cancel key.
    for (PadButton b : {PadButton::South, PadButton::DpadDown, PadButton::DpadDown, PadButton::DpadDown,
                        PadButton::DpadDown, PadButton::South})
        rig.pad(b);
    EXPECT_FALSE(rig.panel->isOpen());
}

// ---- walking up
// -----------------------------------------------------------------------------------------------

struct WalkUpCase {
    const char* what;
    Vec3 playerAt;
    // Degrees about the vertical axis, where 0 looks along +z, towards the terminal. From (-1, 0,
    // 1) the terminal lies at about 63 degrees, so a yaw of 60 nearly faces it.
    float playerYaw;
    // The reach within which the use key works; 0 switches it off. From (0, 0, 0) the terminal is
    // 1.5 m away on the ground and about 1.8 m with the height counted, inside 2 either way. From
    // (0, 0, -1) it is at least 2.5 m.
    float useDistance;
    bool opens;
};

// The terminal stands at (0, 1, 1.5).
const WalkUpCase kWalkUpCases[] = {
    {"near and facing it", {0, 0, 0}, 0, 2, true},
    {"near, facing it from the side", {-1, 0, 1}, 60, 2, true},
    {"near with its back to it", {0, 0, 0}, 180, 2, false},
    {"too far", {0, 0, -1}, 0, 2, false},
    {"walking up switched off", {0, 0, 0}, 0, 0, false},
};

class WalkingUp : public ::testing::TestWithParam<WalkUpCase> {};

TEST_P(WalkingUp, OpensTheKeypadWithUse) {
    const WalkUpCase& c = GetParam();
    KeypadRig rig;
    ASSERT_TRUE(rig.terminal);
    rig.terminal->useDistance = c.useDistance;
    rig.player.transform().localPosition = c.playerAt;
    rig.player.transform().setEulerAngles({0, c.playerYaw, 0});
    // Reach, position, facing and key are all in place before the single frame below, so that one
    // frame decides whether the panel opens.
    rig.input.setKey(Key::E, true); // "Vzat"
    rig.scene.frame(kFrame);
    EXPECT_EQ(rig.panel->isOpen(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Terminal, WalkingUp, ::testing::ValuesIn(kWalkUpCases), CaseName());

TEST(Keypad, TheUseMessageOpensIt) {
    KeypadRig rig;
    ASSERT_TRUE(rig.terminal);
    // No frame runs before the check, so the message has to open the panel at once. It needs no
    // player nearby either.
    rig.root->sendMessage("Use");
    EXPECT_TRUE(rig.panel->isOpen());
}

// ---- a key in the world
// ---------------------------------------------------------------------------------------

// The player's camera looks along +z at two key boxes on a wall: "7" straight ahead, "1" to the right.
TEST(WorldKeys, APressOnAKeysColliderIsThatKeysPress) {
    TerminalRig rig;
    PhysicsWorld& physics = rig.scene.addSystem<PhysicsWorld>(rig.scene);
    // TerminalRig builds its scene without a physics service, so the world is registered by hand,
    // before begin starts the components.
    rig.scene.services().physics = &physics;
    UiEvents& ui = rig.scene.addSystem<UiEvents>(rig.scene, kScreen);
    GameObject& player = rig.scene.createObject("Player");
    player.addComponent<BoxCollider>().size = {0.8f, 1.8f, 0.8f}; // the camera sits inside the body
    GameObject& eye = rig.scene.createObject("Camera", &player);
    eye.tag = "MainCamera";
    eye.addComponent<Camera>();
    auto wallKey = [&](int digit, Vec3 at) {
        // The rig has already made a plain object for this digit and linked it to the terminal.
        // Here it only gets a place, a collider to be hit and a Namera that names the terminal as
        // its keypad.
        GameObject& key = *rig.terminal.digitKey(digit);
        key.transform().localPosition = at;
        key.addComponent<BoxCollider>().size = {0.3f, 0.3f, 0.1f};
        key.addComponent<Namera>().keypad = &rig.terminalObject;
    };
    wallKey(7, {0, 0, 3});
    wallKey(1, {1.5f, 0, 3});
    rig.begin();

    struct Press {
        Vec2 at;
        int button;
        std::string display;
    };
    // The display builds up from row to row, so a press that does nothing repeats the text before
    // it. In the last row, 1.5 / 3 = 0.5 is divided by 0.57735 * 1280 / 720, about 1.026, giving
    // 0.487 of the half width of 640. That puts the press at x = 952 or so.
    const Press presses[] = {
        {{640, 360}, 0, "*"}, // the middle of the screen: "7"
        {{640, 360}, 1, "*"}, // a right click is no press of a key
        {{100, 600}, 0, "*"}, // nothing there
        {{640 + 1280 * 0.5f * 1.5f / 3 / (0.57735f * 1280 / 720), 360}, 0, "**"}, // "1", 1.5 m right at 3 m
    };
    for (const Press& p : presses) {
        ui.pointerDown(UiEvents::kMouse, p.at, p.button);
        ui.pointerUp(UiEvents::kMouse, p.at, p.button);
        rig.frames(1);
        EXPECT_EQ(rig.display.text, p.display) << p.at.x << ", " << p.at.y;
    }
    // cod holds the digits entered, in order, while Cod is the code they are compared with. The
    // asterisks alone could not show that the presses reached the right keys.
    EXPECT_EQ(rig.terminal.cod, (std::vector<std::int32_t>{7, 1}));

    // An interface over the key takes the press first.
    GameObject& canvas = rig.scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<Image>();
    // The same point entered "7" earlier. With the image in front, index must stay at 2 and not
    // rise to 3.
    ui.pointerDown(UiEvents::kMouse, {640, 360});
    ui.pointerUp(UiEvents::kMouse, {640, 360});
    rig.frames(1);
    EXPECT_EQ(rig.terminal.index, 2);
}

} // namespace
} // namespace grim::test
