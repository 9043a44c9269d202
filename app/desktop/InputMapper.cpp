/*
 * Sorts window events by kind and passes them to the virtual input layer, the interface's pointer
 * events, or both. Buttons, axes and keys are translated first; buttons and axes without a
 * counterpart are dropped, and such keys become Key::Unknown. Pointer positions use the screen
 * size and scale last given to setInterface, so it has to be called again when either changes. The
 * pointer lock decides whether the mouse looks around or points at the interface, and the finger
 * map holds each touch to one pointer id from press to lift.
 */
#include "app/desktop/InputMapper.h"

#include <optional>

namespace grim {
namespace {

std::optional<MouseButton> mouseButtonOf(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// The interface's button numbers: 0 left (or a touch), 1 right, 2 middle.
int pointerButtonOf(MouseButton b) { return static_cast<int>(b); }

std::optional<PadButton> padButtonOf(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
    }
}

std::optional<PadAxis> padAxisOf(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
    }
}

} // namespace

// Letters, 1 to 9 and F1 to F12 are mapped by their offset, so Key has to keep each of these runs
// unbroken and in SDL's order: the scancode for C is two past A and gives Key::A + 2. Both Enter
// keys give the same Key.
Key InputMapper::keyOf(SDL_Scancode code) {
    // Physical positions, so the movement keys sit under the same fingers on every keyboard layout.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    // SDL puts 0 after 9, outside the run above that starts at 1, so it needs its own case.
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    default: return Key::Unknown;
    }
}

// The mapper owns the controllers it opened, so it has to be destroyed before SDL's controller
// subsystem is shut down.
InputMapper::~InputMapper() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

void InputMapper::setInterface(UiEvents* ui, Vec2 screenPixels, Vec2 pixelsPerPoint) {
    // A finger's id belongs to the interface that saw it go down. With a new interface the ids are
    // dropped, so a finger still held sends it no stray moves or lift. A mere change of size keeps
    // the touches going.
    if (ui != ui_) fingers_.clear();
    ui_ = ui;
    screen_ = screenPixels;
    pixelsPerPoint_ = pixelsPerPoint;
}

// On a screen 1440 pixels high with 2 pixels per point, window point (100, 50) becomes (200,
// 1340).
Vec2 InputMapper::screenPoint(int x, int y) const {
    return {static_cast<float>(x) * pixelsPerPoint_.x, screen_.y - static_cast<float>(y) * pixelsPerPoint_.y};
}

// Gives a finger's pointer id. An unknown finger gets the lowest free id when `assign` is set,
// otherwise -1. With fingers on 0, 1 and 2, lifting the one on 1 lets the next finger take 1 while
// the others keep theirs.
int InputMapper::pointerOf(SDL_FingerID finger, bool assign) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!assign) return -1;
    auto taken = [&](int candidate) {
        for (const auto& [f, pointer] : fingers_)
            if (pointer == candidate) return true;
        return false;
    };
    int id = 0;
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: keyboard(e.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouseButton(e.button); break;
    case SDL_MOUSEMOTION: mouseMotion(e.motion); break;
    case SDL_MOUSEWHEEL: mouseWheel(e.wheel); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(e.tfinger); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: controllerDevice(e.cdevice); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto b = padButtonOf(e.cbutton.button)) input_.setPadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // SDL gives sticks as signed 16-bit values, so 32767 becomes 1 and 16384 about 0.5.
        if (auto a = padAxisOf(e.caxis.axis)) input_.setPadAxis(*a, static_cast<float>(e.caxis.value) / 32767.f);
        break;
    default: break;
    }
}

void InputMapper::keyboard(const SDL_KeyboardEvent& e) {
    // The system sends more key-down events while a key is held; only the first one is a press.
    if (e.repeat) return;
    input_.setKey(keyOf(e.keysym.scancode), e.type == SDL_KEYDOWN);
}

void InputMapper::mouseButton(const SDL_MouseButtonEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return; // a touch's copy as a mouse: the touch itself is handled
    auto b = mouseButtonOf(e.button);
    if (!b) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Set before the checks below, so the game gets the buttons even while the pointer is locked
    // or no interface is set.
    input_.setMouseButton(*b, down);
    if (pointerLocked_ || !ui_) return;
    const Vec2 p = screenPoint(e.x, e.y);
    mousePosition_ = p;
    input_.setMousePosition(p);
    if (down) ui_->pointerDown(UiEvents::kMouse, p, pointerButtonOf(*b));
    else ui_->pointerUp(UiEvents::kMouse, p, pointerButtonOf(*b));
}

void InputMapper::mouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    if (pointerLocked_) {
        // The window reports y down; the game takes motion away from the player as positive.
        input_.addMouseMotion({static_cast<float>(e.xrel), -static_cast<float>(e.yrel)});
        return;
    }
    const Vec2 p = screenPoint(e.x, e.y);
    // Remembered for the wheel, which scrolls at the place where the free mouse was last seen.
    mousePosition_ = p;
    input_.setMousePosition(p);
    if (ui_) ui_->pointerMove(UiEvents::kMouse, p);
}

void InputMapper::mouseWheel(const SDL_MouseWheelEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID || pointerLocked_ || !ui_) return;
    Vec2 steps{static_cast<float>(e.x), static_cast<float>(e.y)};
    // A wheel the system reports flipped (natural scrolling) stays flipped: that is the player's choice.
    if (steps.x != 0 || steps.y != 0) ui_->pointerScroll(UiEvents::kMouse, mousePosition_, steps);
}

// The conversion flips y as well: on a 1280x720 screen a finger at (0.25, 0.1) lands on (320,
// 648). Touch is marked as in use even when there is no interface to send it to.
void InputMapper::finger(const SDL_TouchFingerEvent& e) {
    input_.setTouchInUse(true);
    if (!ui_) return;
    // Fingers come as parts of the window, 0..1 from the top-left.
    const Vec2 p{e.x * screen_.x, (1 - e.y) * screen_.y};
    if (e.type == SDL_FINGERDOWN) {
        ui_->pointerDown(pointerOf(e.fingerId, true), p);
        return;
    }
    const int id = pointerOf(e.fingerId, false);
    // A finger that went down before the interface was set or before releaseAll has no id, so its
    // moves and its lift are ignored until it touches again.
    if (id < 0) return;
    if (e.type == SDL_FINGERMOTION) {
        ui_->pointerMove(id, p);
    } else {
        ui_->pointerUp(id, p);
        // The id becomes free only after the interface has heard of the lift, so the next finger
        // can take it over.
        fingers_.erase(e.fingerId);
    }
}

void InputMapper::controllerDevice(const SDL_ControllerDeviceEvent& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is the device index here; the joystick's instance id names it from then on.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.which))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        return;
    }
    // On removal `which` is already the instance id, the key used in the map. A controller that
    // could not be opened was never stored and is passed over.
    if (auto it = controllers_.find(e.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // A controller pulled out mid-press lets go of what it held.
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) input_.setPadButton(static_cast<PadButton>(b), false);
        // Buttons and axes are not kept per controller, so the whole set goes back to rest.
        for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) input_.setPadAxis(static_cast<PadAxis>(a), 0);
    }
}

// Fingers still on the screen lose their ids here, after the interface has let go of them. They
// count again only from their next touch.
void InputMapper::releaseAll() {
    input_.releaseAll();
    if (ui_) ui_->releaseAll();
    fingers_.clear();
}

} // namespace grim
