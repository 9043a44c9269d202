// The front end's own logic, without a window: window events onto the game's input, text and images laid
// out in their rects, and scene requests checked against the build list.
#include <gtest/gtest.h>

#include <cfloat>

#include <imgui.h>

#include "app/desktop/InputMapper.h"
#include "app/SceneSwitcher.h"
#include "app/render/TextureLibrary.h"
#include "app/ui/UiFonts.h"
#include "app/ui/UiPainter.h"
#include "platform/ContentTexts.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

namespace grim::test {
namespace {

// ---- input ------------------------------------------------------------------------------------------------------

// Records what reaches the interface.
class PointerLog : public Component, public PointerHandler {
    GRIM_COMPONENT(PointerLog, Component)
public:
    int downs = 0, ups = 0;
    Vec2 last;
    // Starts at a number that is not 0, so an event that never came cannot pass for the first
    // finger.
    int lastPointer = -99;
    void onPointerDown(const PointerEvent& e) override { ++downs, last = e.position, lastPointer = e.pointerId; }
    void onPointerUp(const PointerEvent& e) override { ++ups, last = e.position, lastPointer = e.pointerId; }
    int scrolls = 0;
    Vec2 lastScroll;
    void onScroll(const PointerEvent& e) override { ++scrolls, last = e.position, lastScroll = e.scrollDelta; }
    // Answers yes to every kind of event, so presses, lifts and scrolls all arrive here.
    bool handlesPointer(PointerEventKind) const override { return true; }
};
GRIM_REGISTER(PointerLog) {}

// The input and the log come before the scene that is given pointers to them, and the mapper comes
// last, so members are destroyed in an order that leaves no pointer dangling.
struct InputRig {
    VirtualInput input;
    MemoryLogger log;
    Scene scene{"Input", SceneServices{.log = &log, .input = &input}};
    UiEvents& ui = scene.addSystem<UiEvents>(scene, Vec2{800, 600});
    InputMapper mapper{input};
    PointerLog* target = nullptr;

    InputRig() {
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& full = scene.createObject("Everywhere", &canvas);
        auto& rt = full.addComponent<RectTransform>();
        // Anchors at opposite corners stretch the object over its parent, so a press anywhere on
        // the canvas lands on the recorder.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        full.addComponent<Image>();
        target = &full.addComponent<PointerLog>();
        scene.begin();
        // Window points are half the pixels (a high-density screen).
        mapper.setInterface(&ui, {800, 600}, {2, 2});
    }
    void send(SDL_Event e) { mapper.handle(e); }
    // Only the physical key is filled in, because the mapper goes by that and not by the letter on
    // the keyboard's layout.
    void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        send(e);
    }
    // SDL gives mouse positions in window points from the top left. The last argument tells a real
    // mouse, 0 here, from a press that SDL makes out of a touch.
    void mouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y, e.button.which = which;
        send(e);
    }
    // SDL gives a finger's position as a share of the window from 0 to 1, unlike the mouse's
    // points.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        send(e);
    }
};

TEST(InputMapper, KeysAndButtonsReachTheNamedButtons) {
    InputRig rig;
    rig.key(SDL_SCANCODE_SPACE, true);
    rig.key(SDL_SCANCODE_W, true);
    // Events only gather until the frame begins; that call turns them into the frame's presses and
    // releases, so the buttons are asked after it.
    rig.input.beginFrame(0.02f);
    EXPECT_TRUE(rig.input.getButtonDown("Jump"));
    EXPECT_EQ(rig.input.getAxis("Vertical"), 1);
    rig.key(SDL_SCANCODE_SPACE, false);
    rig.input.beginFrame(0.02f);
    EXPECT_TRUE(rig.input.getButtonUp("Jump"));

    // From here the same left click means Fire1 and no longer a press on the interface.
    rig.mapper.setPointerLocked(true);
    rig.mouseButton(true, 10, 10);
    rig.input.beginFrame(0.02f);
    EXPECT_TRUE(rig.input.getButton("Fire1"));
    EXPECT_EQ(rig.target->downs, 0) << "a locked pointer presses nothing on the interface";
}

TEST(InputMapper, LockedMouseMotionLooksWithUpPositive) {
    InputRig rig;
    rig.mapper.setPointerLocked(true);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 10;
    e.motion.yrel = -4; // the window's y grows downwards: this is the mouse pushed away
    rig.send(e);
    rig.input.beginFrame(0.02f);
    EXPECT_GT(rig.input.getAxis("Mouse X"), 0);
    EXPECT_GT(rig.input.getAxis("Mouse Y"), 0);
}

// The point (100, 50) at two pixels a point is pixel (200, 100) from the top; counted from the
// bottom of 600 that is 500. The interface hears of a click at once, without a new frame.
TEST(InputMapper, AFreePointerClicksTheInterfaceInPixelsFromTheBottom) {
    InputRig rig;
    rig.mouseButton(true, 100, 50); // window points, from the top-left
    rig.mouseButton(false, 100, 50);
    EXPECT_EQ(rig.target->downs, 1);
    EXPECT_EQ(rig.target->ups, 1);
    EXPECT_EQ(rig.target->lastPointer, UiEvents::kMouse);
    EXPECT_EQ(rig.target->last, (Vec2{200, 500}));
    // The copy of a touch as a mouse press is left out: the touch itself is what counts.
    rig.mouseButton(true, 100, 50, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(rig.target->downs, 1);
}

TEST(InputMapper, TheFreeWheelScrollsWhereTheMouseLastWas) {
    InputRig rig;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100, move.motion.y = 50;
    rig.send(move);
    // The wheel event is sent without a position, so the place must come from the motion before
    // it: (200, 500) by the same sum as for a click.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2; // turned towards the player
    rig.send(wheel);
    EXPECT_EQ(rig.target->scrolls, 1);
    EXPECT_EQ(rig.target->last, (Vec2{200, 500}));
    EXPECT_EQ(rig.target->lastScroll, (Vec2{0, -2}));
    rig.mapper.setPointerLocked(true);
    rig.send(wheel);
    EXPECT_EQ(rig.target->scrolls, 1) << "a locked pointer scrolls nothing on the interface";
}

TEST(InputMapper, TouchesArePointersFromZeroAndBringUpTheTouchControls) {
    InputRig rig;
    // A key press alone must not bring up the touch controls, so it comes first.
    rig.key(SDL_SCANCODE_A, true);
    EXPECT_FALSE(rig.input.touchInUse());
    rig.finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    EXPECT_TRUE(rig.input.touchInUse());
    EXPECT_EQ(rig.target->lastPointer, 0);
    // A quarter of 800 is 200 across; a quarter of 600 is 150 down, which is 450 from the bottom.
    EXPECT_EQ(rig.target->last, (Vec2{200, 450}));
    rig.finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f);
    EXPECT_EQ(rig.target->lastPointer, 1) << "a second finger is pointer 1";
    rig.finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    EXPECT_EQ(rig.target->lastPointer, 0);
    // Finger 91 still holds number 1, so the new finger takes the lowest free number, 0, whatever
    // id SDL gave it.
    rig.finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f);
    EXPECT_EQ(rig.target->lastPointer, 0) << "a lifted finger's number is free again";
    EXPECT_EQ(rig.target->downs, 3);
}

TEST(InputMapper, LosingTheFocusLetsGoOfEverything) {
    InputRig rig;
    rig.key(SDL_SCANCODE_LSHIFT, true);
    rig.finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    rig.input.beginFrame(0.02f);
    // Makes sure that Run was held before, as otherwise finding it released below would prove
    // nothing.
    ASSERT_TRUE(rig.input.getButton("Run"));
    // No key or finger has sent its release by now, so the mapper itself has to end whatever is
    // still held.
    rig.mapper.releaseAll();
    rig.input.beginFrame(0.02f);
    EXPECT_FALSE(rig.input.getButton("Run"));
    EXPECT_EQ(rig.target->ups, 1) << "the touch's press ends, so on-screen buttons let go";
    rig.finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    EXPECT_EQ(rig.target->ups, 1) << "the late lift of that finger goes nowhere";
}

struct KeyCase {
    SDL_Scancode code;
    Key key;
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, PhysicalKeysMapOntoTheGamesKeys) { EXPECT_EQ(InputMapper::keyOf(GetParam().code), GetParam().key); }

// Takes the ends of each run of keys, where a slip by one would show. SDL's digits run from 1 to 9
// with 0 after them, so 0 is checked by itself. The keypad's Enter counts as the plain one, and a
// key the game does not use reads as Unknown.
INSTANTIATE_TEST_SUITE_P(InputMapper, KeyTable, ::testing::Values(
    KeyCase{SDL_SCANCODE_A, Key::A}, KeyCase{SDL_SCANCODE_Z, Key::Z}, KeyCase{SDL_SCANCODE_0, Key::Num0},
    KeyCase{SDL_SCANCODE_1, Key::Num1}, KeyCase{SDL_SCANCODE_9, Key::Num9}, KeyCase{SDL_SCANCODE_F1, Key::F1},
    KeyCase{SDL_SCANCODE_F12, Key::F12}, KeyCase{SDL_SCANCODE_ESCAPE, Key::Escape},
    KeyCase{SDL_SCANCODE_RSHIFT, Key::RightShift}, KeyCase{SDL_SCANCODE_KP_ENTER, Key::Enter},
    KeyCase{SDL_SCANCODE_CAPSLOCK, Key::Unknown}));

// ---- interface drawing ------------------------------------------------------------------------------------------

class Painter : public ::testing::Test {
protected:
    MemoryLogger log;
    std::unique_ptr<TextureLibrary> textures;
    std::unique_ptr<UiFonts> fonts;
    std::unique_ptr<UiPainter> painter;

    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from writing its settings file into the folder the tests run in.
        io.IniFilename = nullptr;
        io.DisplaySize = {800, 600};
        const ContentTexts texts(GRIM_CONTENT_DIR, log);
        // The order matters: the fonts go into the atlas first, the atlas is built from them next,
        // and only then may a frame begin.
        fonts = std::make_unique<UiFonts>(texts.folder() / UiFonts::kContentFile, interfaceGlyphRanges(texts), log);
        unsigned char* pixels;
        int w, h;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h); // builds the atlas; nothing is drawn on screen
        textures = std::make_unique<TextureLibrary>(log);
        painter = std::make_unique<UiPainter>(*textures, *fonts);
        ImGui::NewFrame();
    }
    void TearDown() override {
        // Closes the frame begun in the setup. Nothing is rendered, since the tests only read the
        // vertices.
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }
    // The extent of everything drawn into a fresh list.
    template <class Draw>
    Rect drawn(Draw&& draw) {
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        // The list keeps growing through the frame, so only vertices from here on belong to this
        // drawing. That lets one test measure several drawings in turn.
        const int first = list.VtxBuffer.Size;
        draw(list);
        // The bounds start inside out, so the first vertex sets all four.
        float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
        for (int i = first; i < list.VtxBuffer.Size; ++i) {
            x0 = std::min(x0, list.VtxBuffer[i].pos.x), y0 = std::min(y0, list.VtxBuffer[i].pos.y);
            x1 = std::max(x1, list.VtxBuffer[i].pos.x), y1 = std::max(y1, list.VtxBuffer[i].pos.y);
        }
        // With nothing drawn the bounds are still inside out, so an empty rect is returned in
        // their place.
        return first == list.VtxBuffer.Size ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
    }
};

struct AlignCase {
    TextAlignment alignment;
    float wantX, wantY; // where the text's extent should sit in the box: 0 start, 0.5 middle, 1 end
};

class TextAlignmentTable : public Painter, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTable, PlacesTheTextInItsBox) {
    const Rect box{100, 100, 400, 100};
    const Rect r = drawn([&](ImDrawList& l) {
        painter->text(l, box, "Ammo 30", LabelStyle{{1, 1, 1, 1}, 28, GetParam().alignment});
    });
    // An empty drawing would have no width and could still pass one of the position checks, so it
    // is ruled out first.
    ASSERT_GT(r.width, 0);
    // The room left over in the box is shared out by the alignment. A text 120 wide leaves 400 -
    // 120 = 280, so a centred one starts 140 from the box's left edge. The tolerances allow for
    // letters that do not fill their line.
    const float freeX = box.width - r.width, freeY = box.height - r.height;
    EXPECT_NEAR(r.x - box.x, freeX * GetParam().wantX, 6);
    EXPECT_NEAR(r.y - box.y, freeY * GetParam().wantY, 10);
}

INSTANTIATE_TEST_SUITE_P(UiPainter, TextAlignmentTable, ::testing::Values(
    AlignCase{TextAlignment::upperLeft, 0, 0}, AlignCase{TextAlignment::upperCenter, 0.5f, 0},
    AlignCase{TextAlignment::upperRight, 1, 0}, AlignCase{TextAlignment::middleLeft, 0, 0.5f},
    AlignCase{TextAlignment::middleCenter, 0.5f, 0.5f}, AlignCase{TextAlignment::lowerRight, 1, 1},
    AlignCase{TextAlignment::lowerCenter, 0.5f, 1}));

TEST_F(Painter, WrapsLongTextToTheBoxAndSizesItsLetters) {
    const Rect box{0, 0, 200, 300};
    const Rect small = drawn([&](ImDrawList& l) { painter->text(l, box, "Inventory", LabelStyle{{}, 14}); });
    const Rect big = drawn([&](ImDrawList& l) { painter->text(l, box, "Inventory", LabelStyle{{}, 42}); });
    // Letter size 42 against 14 should give three times the width; the slack is for rounding of
    // the glyphs.
    EXPECT_NEAR(big.width / small.width, 3, 0.4) << "sizes come from the draw item";
    const Rect wrapped = drawn([&](ImDrawList& l) {
        painter->text(l, box, "Инвентарь полон, освободите место и попробуйте снова", LabelStyle{{}, 20});
    });
    EXPECT_LE(wrapped.width, box.width + 1);
    // More than 40 high at letter size 20 cannot be a single line.
    EXPECT_GT(wrapped.height, 2 * 20) << "several lines";
    EXPECT_FALSE(log.contains("not found")) << "the typeface with Cyrillic letters is installed";
}

// A quarter of 300 is 75, and the left edge stays at 50, so the bar shrinks from its right end
// only.
TEST_F(Painter, AFilledBarShowsOnlyItsPartFromTheLeft) {
    const Rect box{50, 60, 300, 20};
    const Rect r = drawn([&](ImDrawList& l) { painter->image(l, box, "", Color{1, 0, 0, 1}, 0.25f); });
    EXPECT_FLOAT_EQ(r.x, 50);
    EXPECT_FLOAT_EQ(r.width, 75);
    EXPECT_FLOAT_EQ(r.height, 20);
}

// ---- scene requests ---------------------------------------------------------------------------------------------

std::optional<std::string> takeName(SceneSwitcher& switcher) {
    // Taking the request also clears it, so a second call returns nothing until another scene is
    // asked for.
    auto request = switcher.takeRequest();
    return request ? std::optional(request->name) : std::nullopt;
}

// Scenes count from 0, so with two in the list the number 2 is one past the end. A refused request
// must leave nothing behind to take.
TEST(SceneSwitcher, TakesOnlyScenesOfTheBuildListOnce) {
    SceneCatalog catalog;
    catalog.setScenes("/levels", {"MainMenu", "Level1"});
    SceneSwitcher switcher(catalog);
    EXPECT_FALSE(switcher.loadScene("Level9"));
    EXPECT_FALSE(switcher.loadScene(2));
    EXPECT_FALSE(takeName(switcher));
    EXPECT_TRUE(switcher.loadScene(1));
    EXPECT_EQ(takeName(switcher), "Level1");
    EXPECT_FALSE(takeName(switcher)) << "carried out once";
    EXPECT_TRUE(switcher.loadScene("MainMenu"));
    EXPECT_EQ(takeName(switcher), "MainMenu");
    EXPECT_FALSE(switcher.quitRequested());
    switcher.quit();
    EXPECT_TRUE(switcher.quitRequested());
}

// The next scene is the one that follows the given name in the list. The last take shows that
// neither refusal left a request waiting.
TEST(SceneSwitcher, GoesOnToTheSceneAfterTheCurrentOneUntilTheLast) {
    SceneCatalog catalog;
    catalog.setScenes("/levels", {"MainMenu", "Level1", "Level2"});
    SceneSwitcher switcher(catalog);
    EXPECT_TRUE(switcher.loadSceneAfter("Level1"));
    EXPECT_EQ(takeName(switcher), "Level2");
    EXPECT_FALSE(switcher.loadSceneAfter("Level2")) << "the last scene has none after it";
    EXPECT_FALSE(switcher.loadSceneAfter("Level9")) << "not in the build list";
    EXPECT_FALSE(takeName(switcher));
}

} // namespace
} // namespace grim::test
