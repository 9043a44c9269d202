/*
 * Gathers raw input from keyboard, mouse, controller and screen controls, and turns it into named
 * buttons and axes. The setters may be called at any point between frames; beginFrame then
 * advances the device states, takes over the motion collected so far and computes each name's
 * held, pressed and released flags. getButton and its siblings read those flags, and getAxis adds
 * up its sources when asked. The setters also keep touchInUse_ up to date, and a listening mode
 * catches the next input for rebinding.
 */
#include "platform/input/VirtualInput.h"

#include <cmath>

namespace grim {

// Each button's braces list keys, mouse buttons, controller buttons and triggers, in that order.
InputBindings InputBindings::defaults() {
    InputBindings b;
    // Buttons: keyboard and mouse first, then the controller.
    b.buttons["Fire1"] = {{Key::LeftCtrl}, {MouseButton::Left}, {}, {PadAxis::RightTrigger}};
    b.buttons["Fire2"] = {{Key::LeftAlt}, {MouseButton::Right}, {}, {PadAxis::LeftTrigger}};
    b.buttons["Reload"] = {{Key::R}, {}, {PadButton::West}, {}};
    b.buttons["Attack"] = {{Key::F}, {MouseButton::Middle}, {PadButton::RightStick}, {}};
    b.buttons["Up1"] = {{Key::Q}, {}, {PadButton::RightShoulder}, {}};
    b.buttons["Down1"] = {{Key::Z}, {}, {PadButton::LeftShoulder}, {}};
    b.buttons["Vzat"] = {{Key::E}, {}, {PadButton::North}, {}};
    b.buttons["Jump"] = {{Key::Space}, {}, {PadButton::South}, {}};
    b.buttons["Run"] = {{Key::LeftShift, Key::RightShift}, {}, {PadButton::LeftStick}, {}};
    b.buttons["Cancel"] = {{Key::Escape}, {}, {PadButton::Start}, {}};
    b.buttons["Inventory"] = {{Key::I}, {}, {PadButton::Back}, {}};
    b.buttons["QuickHeal"] = {{Key::H}, {}, {PadButton::DpadUp}, {}};
    b.buttons["Shop"] = {{Key::B}, {}, {PadButton::DpadRight}, {}};

    InputBindings::Axis horizontal;
    horizontal.positive = {Key::D, Key::Right};
    horizontal.negative = {Key::A, Key::Left};
    horizontal.pad = {PadAxis::LeftX};
    b.axes["Horizontal"] = horizontal;
    InputBindings::Axis vertical;
    vertical.positive = {Key::W, Key::Up};
    vertical.negative = {Key::S, Key::Down};
    vertical.pad = {PadAxis::LeftY};
    vertical.padInverted = true; // controllers report down as positive
    b.axes["Vertical"] = vertical;
    InputBindings::Axis mouseX;
    mouseX.mouseAxis = 0;
    mouseX.pad = {PadAxis::RightX};
    // A stick gives a position, not a movement, so getAxis turns it into a rate: full deflection
    // adds 120 per second, which is 2 in a frame of 1/60 second.
    mouseX.padLookRate = 120;
    b.axes["Mouse X"] = mouseX;
    InputBindings::Axis mouseY;
    mouseY.mouseAxis = 1;
    mouseY.pad = {PadAxis::RightY};
    mouseY.padInverted = true;
    mouseY.padLookRate = 90;
    b.axes["Mouse Y"] = mouseY;
    return b;
}

void VirtualInput::setKey(Key k, bool down) {
    // Unknown and Count are no real keys; Count would index past the last one.
    if (k == Key::Unknown || k >= Key::Count) return;
    keys_.set(index(k), down);
    touchInUse_ = false;
}

void VirtualInput::setMouseButton(MouseButton b, bool down) {
    if (b >= MouseButton::Count) return;
    mouseOwn_[index(b)] = down;
    // The mouse's own state is kept apart from the other holders, so letting go of the real button
    // does not end a hold from elsewhere.
    mouse_.set(index(b), down || !mouseHolders_[index(b)].empty());
    touchInUse_ = false;
}

void VirtualInput::holdMouseButton(MouseButton b, bool held, int source) {
    if (b >= MouseButton::Count) return;
    setMouseHolder(b, held, source);
    touchInUse_ = true;
}

// With sources 1 and 2 holding, the button comes up after both have let go and the mouse's own
// button is up. touchInUse_ is left to the callers, because a controller trigger also comes
// through here.
void VirtualInput::setMouseHolder(MouseButton b, bool held, int source) {
    auto& holders = mouseHolders_[index(b)];
    if (held) holders.insert(source);
    else holders.erase(source);
    mouse_.set(index(b), mouseOwn_[index(b)] || !holders.empty());
}

// Adds up, since several motions may arrive before the next beginFrame.
void VirtualInput::addMouseMotion(Vec2 pixels) { mouseMotion_ = mouseMotion_ + pixels; }

void VirtualInput::setPadButton(PadButton b, bool down) {
    if (b >= PadButton::Count) return;
    pad_.set(index(b), down);
    touchInUse_ = false;
}

void VirtualInput::setPadAxis(PadAxis a, float value) {
    if (a >= PadAxis::Count) return;
    padAxes_[index(a)] = clamp(value, -1.f, 1.f);
    padPulled_.set(index(a), value > 0.5f);
    // The pointer trigger doubles as the left mouse button under a source of its own, so releasing
    // it leaves other holds in place.
    if (a == kPointerTrigger) setMouseHolder(MouseButton::Left, value > 0.5f, kPadPointerSource);
    // A stick resting slightly off centre stays within the dead zone and does not end touch use.
    if (std::fabs(value) > bindings_.padDeadZone) touchInUse_ = false;
}

void VirtualInput::setVirtualButton(std::string_view name, bool held, int source) {
    auto& holders = virtualHeld_[std::string(name)];
    bool was = !holders.empty();
    if (held) holders.insert(source);
    else holders.erase(source);
    bool now = !holders.empty();
    // Recorded when the first holder arrives, so a tap that starts and ends between two frames is
    // still seen. A second finger on a held button is no new press.
    if (now && !was) virtualPressedEvents_.insert(std::string(name));
    touchInUse_ = true;
}

void VirtualInput::addVirtualAxis(std::string_view name, float amount) {
    virtualAxis_[std::string(name)] += amount;
    touchInUse_ = true;
}

// The named flags are not touched here: getButton answers as before until the next beginFrame
// works them out again.
void VirtualInput::releaseAll() {
    for (std::size_t i = 0; i < keys_.now.size(); ++i) keys_.set(i, false);
    mouseOwn_.fill(false);
    for (auto& holders : mouseHolders_) holders.clear();
    for (std::size_t i = 0; i < mouse_.now.size(); ++i) mouse_.set(i, false);
    for (std::size_t i = 0; i < pad_.now.size(); ++i) pad_.set(i, false);
    padAxes_.fill(0);
    for (std::size_t i = 0; i < padPulled_.now.size(); ++i) padPulled_.set(i, false);
    for (auto& [name, holders] : virtualHeld_) holders.clear();
}

float VirtualInput::deadZoned(float v) const {
    float dz = bindings_.padDeadZone;
    if (std::fabs(v) <= dz) return 0;
    // Rescales what lies beyond the dead zone so that the value starts from 0 at its edge and
    // still reaches 1: with a zone of 0.2, 0.6 gives 0.5.
    return (v > 0 ? v - dz : v + dz) / (1 - dz);
}

void VirtualInput::beginFrame(float dt) {
    frameDt_ = dt;
    // The device states advance first, because the named buttons below and listenStep read their
    // held and pressed flags for this frame.
    keys_.advance();
    mouse_.advance();
    pad_.advance();
    padPulled_.advance();
    mouseMotionThisFrame_ = mouseMotion_;
    // Emptied once taken, so that a motion counts in one frame and not again in the next.
    mouseMotion_ = {};
    virtualAxisThisFrame_ = std::move(virtualAxis_);
    // A moved-from map is valid but its contents are unspecified, hence the explicit clear.
    virtualAxis_.clear();

    for (const auto& [name, b] : bindings_.buttons) {
        NamedState& s = named_[name];
        bool wasHeld = s.held;
        bool held = false, pressed = false;
        for (Key k : b.keys) held |= keys_.held[index(k)], pressed |= keys_.pressed[index(k)];
        for (MouseButton m : b.mouse) held |= mouse_.held[index(m)], pressed |= mouse_.pressed[index(m)];
        for (PadButton p : b.pad) held |= pad_.held[index(p)], pressed |= pad_.pressed[index(p)];
        for (PadAxis a : b.padTriggers) held |= padPulled_.held[index(a)], pressed |= padPulled_.pressed[index(a)];
        auto v = virtualHeld_.find(name);
        held |= v != virtualHeld_.end() && !v->second.empty();
        pressed |= virtualPressedEvents_.count(name) > 0;
        held |= pressed; // a tap within one frame still holds for that frame
        // A press is a new hold (or a tap); a release is the first frame without a hold.
        s = {held, pressed || (held && !wasHeld), !held && wasHeld};
    }
    // Names pressed on screen without a binding still work.
    for (const auto& [name, holders] : virtualHeld_) {
        // Bound names were finished above with their screen holders included; a second pass would
        // overwrite a press that came from a key.
        if (bindings_.buttons.count(name)) continue;
        NamedState& s = named_[name];
        bool held = !holders.empty() || virtualPressedEvents_.count(name);
        s = {held, virtualPressedEvents_.count(name) > 0 || (held && !s.held), !held && s.held};
    }
    // Cleared after both loops, since each of them reads it.
    virtualPressedEvents_.clear();
    noteLookDevice();
    listenStep();
}

// The first look axis with movement decides, and within an axis touch comes before mouse and mouse
// before controller. When nothing moves, the last device stays.
void VirtualInput::noteLookDevice() {
    for (const auto& [name, a] : bindings_.axes) {
        if (a.mouseAxis < 0 && a.padLookRate <= 0) continue; // a movement axis
        if (auto v = virtualAxisThisFrame_.find(name); v != virtualAxisThisFrame_.end() && v->second != 0) {
            lookDevice_ = LookDevice::Touch;
            return;
        }
        const float motion = a.mouseAxis == 0 ? mouseMotionThisFrame_.x : a.mouseAxis == 1 ? mouseMotionThisFrame_.y : 0;
        if (motion != 0) {
            lookDevice_ = LookDevice::Mouse;
            return;
        }
        for (PadAxis p : a.pad)
            if (deadZoned(padAxes_[index(p)]) != 0) {
                lookDevice_ = LookDevice::Pad;
                return;
            }
    }
}

void VirtualInput::listenForNext(ListenFor what) {
    listening_ = what;
    // An answer nobody fetched is dropped, so it cannot be taken for the reply to this request.
    heard_.reset();
}

std::optional<HeardInput> VirtualInput::takeHeard() {
    std::optional<HeardInput> h = std::move(heard_);
    // Moving out of an optional leaves it engaged; without the reset the same answer would be
    // handed out twice.
    heard_.reset();
    return h;
}

void VirtualInput::listenStep() {
    // True just for the frame in which an answer arrives.
    heardThisFrame_ = false;
    if (!listening_) return;
    std::optional<HeardInput> h;
    // Tested before the rest, so Escape and East end the listening with a default HeardInput and
    // can never be heard as a binding.
    if (keys_.pressed[index(Key::Escape)] || pad_.pressed[index(PadButton::East)]) {
        h = HeardInput{};
    } else if (*listening_ == ListenFor::Key) {
        // Starts at 1 to skip Unknown. Of several keys pressed in one frame the lowest number
        // wins: A (1) before D (4).
        for (std::size_t k = 1; k < keys_.pressed.size() && !h; ++k)
            if (keys_.pressed[k]) h = HeardInput{HeardInput::Kind::Key, static_cast<Key>(k)};
    } else {
        for (std::size_t b = 0; b < pad_.pressed.size() && !h; ++b)
            if (pad_.pressed[b]) h = HeardInput{HeardInput::Kind::PadButton, Key::Unknown, static_cast<PadButton>(b)};
        for (PadAxis t : {PadAxis::LeftTrigger, PadAxis::RightTrigger})
            if (!h && padPulled_.pressed[index(t)])
                h = HeardInput{HeardInput::Kind::PadTrigger, Key::Unknown, PadButton::Count, t};
    }
    // Listening goes on over the following frames until something suitable is pressed.
    if (!h) return;
    heard_ = h;
    listening_.reset();
    heardThisFrame_ = true;
}

bool VirtualInput::getButton(std::string_view name) const {
    auto it = named_.find(name);
    return it != named_.end() && it->second.held;
}
bool VirtualInput::getButtonDown(std::string_view name) const {
    auto it = named_.find(name);
    return it != named_.end() && it->second.pressed;
}
bool VirtualInput::getButtonUp(std::string_view name) const {
    auto it = named_.find(name);
    return it != named_.end() && it->second.released;
}

float VirtualInput::getAxis(std::string_view name) const {
    float value = 0;
    // Comes before the lookup so that an axis fed from the screen works without a binding.
    if (auto v = virtualAxisThisFrame_.find(name); v != virtualAxisThisFrame_.end()) value += v->second;
    auto it = bindings_.axes.find(name);
    if (it == bindings_.axes.end()) return value;
    const InputBindings::Axis& a = it->second;
    float keysValue = 0;
    for (Key k : a.positive)
        if (keys_.held[index(k)]) keysValue = 1;
    for (Key k : a.negative)
        if (keys_.held[index(k)]) keysValue -= 1;
    // Two negative keys held together, such as A and Left, count down to -2; the clamp makes that
    // -1.
    value += clamp(keysValue, -1.f, 1.f);
    for (PadAxis p : a.pad) {
        float v = deadZoned(padAxes_[index(p)]) * (a.padInverted ? -1.f : 1.f);
        // The frame time applies to the stick's rate alone; mouse motion is already the amount for
        // this frame.
        value += a.padLookRate > 0 ? v * a.padLookRate * frameDt_ : v;
    }
    if (a.mouseAxis == 0) value += mouseMotionThisFrame_.x * a.mouseScale;
    if (a.mouseAxis == 1) value += mouseMotionThisFrame_.y * a.mouseScale;
    // Movement axes stay within -1..1; look axes do not (a fast flick turns far).
    if (a.mouseAxis < 0 && a.padLookRate <= 0) value = clamp(value, -1.f, 1.f);
    return value;
}

} // namespace grim
