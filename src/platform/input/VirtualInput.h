#pragma once
// The virtual input layer: named buttons ("Fire1", "Jump", ...) and axes ("Horizontal", "Mouse X", ...)
// that the game reads, fed by the keyboard and mouse, a game controller and on-screen touch controls.
// The front end (or a test's script) reports raw input as it happens; Scene::frame calls beginFrame()
// first, which turns what happened since the last frame into this frame's pressed/held/released states.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace grim {

enum class Key : std::uint16_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Up, Down, Left, Right, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2, Count = 3 };

enum class PadButton : std::uint8_t {
    South, East, West, North, LeftShoulder, RightShoulder, Back, Start, LeftStick, RightStick,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Which raw inputs feed each named button and axis. One table, in one place: InputBindings::defaults().
struct InputBindings {
    struct Button {
        std::vector<Key> keys;
        std::vector<MouseButton> mouse;
        std::vector<PadButton> pad;
        std::vector<PadAxis> padTriggers; // a trigger pulled past half way holds the button
    };
    struct Axis {
        std::vector<Key> positive, negative; // -1, 0 or 1 from keys
        std::vector<PadAxis> pad;            // -1 to 1, dead zone applied
        bool padInverted = false;
        int mouseAxis = -1;                  // 0 x, 1 y: mouse motion this frame times mouseScale
        float mouseScale = 0.1f;             // per pixel
        float padLookRate = 0;               // look axes: stick deflection times this, per second
    };
    std::map<std::string, Button, std::less<>> buttons;
    std::map<std::string, Axis, std::less<>> axes;
    float padDeadZone = 0.2f;

    // Keyboard and mouse, and a controller with the usual shooter layout.
    static InputBindings defaults();
};

// Which device gave the last look input ("Mouse X" / "Mouse Y"): aim assist helps the controller and touch,
// never the mouse.
enum class LookDevice : std::uint8_t { Mouse, Pad, Touch };

// What the options page listens for when the player rebinds: the next key (the keyboard column) or the
// next controller button or trigger (the controller column). Escape or the controller's B (East) cancels
// either.
enum class ListenFor : std::uint8_t { Key, Pad };

struct HeardInput {
    enum class Kind : std::uint8_t { Key, PadButton, PadTrigger, Cancelled } kind = Kind::Cancelled;
    Key key = Key::Unknown;
    PadButton button = PadButton::Count;
    PadAxis trigger = PadAxis::Count;
    bool operator==(const HeardInput&) const = default;
};

class VirtualInput {
public:
    VirtualInput() : VirtualInput(InputBindings::defaults()) {}
    explicit VirtualInput(InputBindings bindings) : bindings_(std::move(bindings)) {}

    // ---- what the game reads ---------------------------------------------------------------------
    bool getButton(std::string_view name) const;     // held this frame
    bool getButtonDown(std::string_view name) const; // pressed this frame
    bool getButtonUp(std::string_view name) const;   // released this frame
    float getAxis(std::string_view name) const;
    bool getKey(Key k) const { return keys_.held[index(k)]; }
    bool getKeyDown(Key k) const { return keys_.pressed[index(k)]; }
    bool getKeyUp(Key k) const { return keys_.released[index(k)]; }
    bool getMouseButton(MouseButton b) const { return mouse_.held[index(b)]; }
    bool getMouseButtonDown(MouseButton b) const { return mouse_.pressed[index(b)]; }
    bool getMouseButtonUp(MouseButton b) const { return mouse_.released[index(b)]; }
    // A controller's own buttons, for panels that a controller works directly (a keypad's d-pad).
    bool getPadButton(PadButton b) const { return pad_.held[index(b)]; }
    bool getPadButtonDown(PadButton b) const { return pad_.pressed[index(b)]; }
    // A controller axis as reported, -1 to 1, no dead zone (menus read the stick's pushes from it).
    float getPadAxis(PadAxis a) const { return padAxes_[index(a)]; }
    float padDeadZone() const { return bindings_.padDeadZone; }
    Vec2 mousePosition() const { return mousePosition_; }
    // The device of the latest frame with look input; the mouse until anything else looks.
    LookDevice lookDevice() const { return lookDevice_; }
    // Whether the last thing used was a touch (on-screen controls shown) or keyboard, mouse or controller.
    bool touchInUse() const { return touchInUse_; }

    // ---- what the front end and test scripts report ------------------------------------------------------
    void setKey(Key k, bool down);
    void setMouseButton(MouseButton b, bool down);
    void addMouseMotion(Vec2 pixels); // y up: moving the mouse away from the player is positive
    void setMousePosition(Vec2 pixels) { mousePosition_ = pixels; }
    void setPadButton(PadButton b, bool down);
    void setPadAxis(PadAxis a, float value);
    // An on-screen control holding a named button; `source` tells several controls (or touches) apart.
    void setVirtualButton(std::string_view name, bool held, int source = 0);
    // A touch in the world or an on-screen control holding a mouse button, as the mouse's own button does:
    // the button is held while the mouse or any source holds it. `source` tells the holders apart.
    void holdMouseButton(MouseButton b, bool held, int source);
    // An on-screen control adding to a named axis this frame (a touch look area feeding "Mouse X").
    void addVirtualAxis(std::string_view name, float amount);
    void setTouchInUse(bool touch) { touchInUse_ = touch; }
    // The game asks for the pointer to be locked to the window (for looking); the front end honours it.
    void requestCursorLock(bool locked) { cursorLockRequested_ = locked; }
    bool cursorLockRequested() const { return cursorLockRequested_; }
    // Lets go of everything (the window lost focus).
    void releaseAll();

    // Turns what was reported since the last call into this frame's states. `dt` scales the controller's
    // look axes.
    void beginFrame(float dt);

    // The one table every reader of bindings goes through (the named buttons here, the input scripts,
    // the bot, the options page). A new table is in force from the next frame on.
    const InputBindings& bindings() const { return bindings_; }
    void setBindings(InputBindings b) { bindings_ = std::move(b); }

    // ---- listening for a binding (the options page) ----------------------------------------------------
    // From the next frame on, the first new press of that kind is kept for takeHeard(); Escape or the
    // controller's B is heard as a cancel. The frame it is heard in, inputTakenByListen() is true, so
    // menus leave that press alone.
    void listenForNext(ListenFor what);
    void stopListening() { listening_.reset(); }
    bool listening() const { return listening_.has_value(); }
    // What the listen heard, once; nothing while it still listens (or never listened).
    std::optional<HeardInput> takeHeard();
    // This frame's press went to a listen (or a listen is open): menus must not act on keys or the pad.
    bool inputTakenByListen() const { return listening_.has_value() || heardThisFrame_; }

private:
    // The controller's fire trigger is also its primary pointer button, as the mouse's left button is both:
    // the grenade thrower, the noise alert and grabbing hear it. It holds the button as this source.
    static constexpr PadAxis kPointerTrigger = PadAxis::RightTrigger;
    static constexpr int kPadPointerSource = -1000;
    void setMouseHolder(MouseButton b, bool held, int source);
    template <std::size_t N>
    struct Edges {
        std::array<bool, N> held{}, pressed{}, released{};
        std::array<bool, N> downEvent{}, upEvent{}, now{};
        void set(std::size_t i, bool down) {
            if (down && !now[i]) downEvent[i] = true;
            if (!down && now[i]) upEvent[i] = true;
            now[i] = down;
        }
        void advance() {
            for (std::size_t i = 0; i < N; ++i) {
                pressed[i] = downEvent[i];
                released[i] = upEvent[i];
                held[i] = now[i] || downEvent[i]; // a tap within one frame still counts as held for it
                downEvent[i] = upEvent[i] = false;
            }
        }
    };
    template <class E> static std::size_t index(E e) { return static_cast<std::size_t>(e); }

    struct NamedState {
        bool held = false, pressed = false, released = false;
    };
    float deadZoned(float v) const;
    void listenStep();
    void noteLookDevice();

    InputBindings bindings_;
    Edges<static_cast<std::size_t>(Key::Count)> keys_;
    Edges<static_cast<std::size_t>(MouseButton::Count)> mouse_;
    std::array<bool, static_cast<std::size_t>(MouseButton::Count)> mouseOwn_{}; // the mouse itself
    std::array<std::set<int>, static_cast<std::size_t>(MouseButton::Count)> mouseHolders_; // touches, controls
    Edges<static_cast<std::size_t>(PadButton::Count)> pad_;
    std::array<float, static_cast<std::size_t>(PadAxis::Count)> padAxes_{};
    Edges<static_cast<std::size_t>(PadAxis::Count)> padPulled_; // an axis past half way, as a button
    Vec2 mouseMotion_, mouseMotionThisFrame_, mousePosition_;
    std::map<std::string, std::set<int>, std::less<>> virtualHeld_;
    std::set<std::string, std::less<>> virtualPressedEvents_;
    std::map<std::string, float, std::less<>> virtualAxis_, virtualAxisThisFrame_;
    std::map<std::string, NamedState, std::less<>> named_;
    std::optional<ListenFor> listening_;
    std::optional<HeardInput> heard_;
    bool heardThisFrame_ = false;
    LookDevice lookDevice_ = LookDevice::Mouse;
    float frameDt_ = 0;
    bool touchInUse_ = false;
    bool cursorLockRequested_ = false;
};

} // namespace grim
