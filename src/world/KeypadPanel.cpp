/*
 * Turns keyboard and gamepad input into key presses on a Terminal while the panel's object is
 * active. open() notes the terminal and activates the object, upon which onEnable() takes the
 * pointer and resets the highlight; Close() deactivates it, and onDisable() gives the pointer
 * back. Each frame update() handles the keyboard, then the controller, then places the highlight.
 * The controller's position lives in `selected_` and `highlightShown_`.
 */
#include "world/KeypadPanel.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "world/Namera.h"
#include "world/Terminal.h"

namespace grim {

GRIM_REGISTER(KeypadPanel) {
    t.field(
        "keys", &KeypadPanel::keys,
        "the panel's buttons in reading order, `columns` to a row: the controller's highlight walks them");
    t.field("columns", &KeypadPanel::columns, "buttons to a row of `keys`");
    t.field("highlight", &KeypadPanel::highlight, "a frame laid over the button the controller points at");
    t.method("Close", &KeypadPanel::Close);
}

Terminal* KeypadPanel::terminal() const {
    // The terminal passed to open() goes before the one found among the parents. With neither the
    // result is null, which callers have to test.
    if (Terminal* t = terminal_.get()) return t;
    return gameObject().getComponentInParent<Terminal>(true);
}

void KeypadPanel::open(Terminal& terminal) {
    terminal_ = &terminal;
    gameObject().setActive(true);
}

void KeypadPanel::Close() {
    highlightShown_ = false;
    placeHighlight(); // hidden now, so that the panel opens without the last one's highlight
    gameObject().setActive(false);
}

void KeypadPanel::closeAfter(float seconds) {
    startRoutine("Closing", closing(seconds));
}

Routine KeypadPanel::closing(float seconds) {
    co_await waitRealtime(seconds);
    Close();
}

// The panel's own objects are left alone here: they are being switched on or off along with it.
void KeypadPanel::onEnable() {
    scene().screen().holdPointerFree(*this);
    selected_ = 0;
    highlightShown_ = false;
}

void KeypadPanel::onDisable() {
    scene().screen().releasePointerFree(*this);
}

void KeypadPanel::update() {
    const VirtualInput& in = *services().input;
    keyboard(in);
    // Escape, or a key the terminal reacted to, may have closed the panel just now; a controller
    // press in the same frame must not act on a closed panel.
    if (!isOpen()) return;
    controller(in);
    placeHighlight();
}

void KeypadPanel::keyboard(const VirtualInput& in) {
    Terminal* t = terminal();
    if (!t) return;
    // Relies on the number keys having consecutive values, so that Num0 + 7 is the key for 7.
    // Several digits pressed in one frame all go through, lowest first.
    for (int d = 0; d < 10; ++d)
        if (in.getKeyDown(static_cast<Key>(static_cast<int>(Key::Num0) + d))) pressKey(t->digitKey(d));
    if (in.getKeyDown(Key::Backspace)) pressKey(t->canse.get());
    if (in.getKeyDown(Key::Enter)) pressKey(t->Acepts.get());
    if (in.getKeyDown(Key::Escape)) Close();
}

void KeypadPanel::controller(const VirtualInput& in) {
    if (in.getPadButtonDown(PadButton::East)) {
        Close();
        return;
    }
    // Moves are handled before the click, so with the highlight showing, right and South in one
    // frame click the button moved to.
    if (in.getPadButtonDown(PadButton::DpadLeft)) moveHighlight(-1, 0);
    if (in.getPadButtonDown(PadButton::DpadRight)) moveHighlight(1, 0);
    if (in.getPadButtonDown(PadButton::DpadUp)) moveHighlight(0, -1);
    if (in.getPadButtonDown(PadButton::DpadDown)) moveHighlight(0, 1);
    if (in.getPadButtonDown(PadButton::South)) clickHighlighted();
}

void KeypadPanel::pressKey(GameObject* key) {
    // A null key is accepted and ignored, so callers can pass on a reference the terminal has left
    // empty.
    if (Terminal* t = terminal(); t && key) t->receberSignal(key);
}

void KeypadPanel::clickHighlighted() {
    if (!highlightShown_) {
        highlightShown_ = true;
        return;
    }
    // `selected_` starts at 0, which is already out of range when `keys` is empty.
    if (selected_ >= static_cast<int>(keys.size())) return;
    GameObject* key = keys[static_cast<std::size_t>(selected_)].get();
    if (!key) return;
    // What a click on it does, so a button that closes the panel closes it here too.
    if (auto* button = key->getComponent<Button>())
        button->press();
    else if (auto* namera = key->getComponent<Namera>())
        namera->Press();
    else
        pressKey(key);
}

void KeypadPanel::moveHighlight(int columnStep, int rowStep) {
    if (!highlightShown_) {
        highlightShown_ = true;
        return;
    }
    const int count = static_cast<int>(keys.size());
    // A `columns` of 0 or less counts as 1, which keeps the remainder below from dividing by zero.
    const int perRow = columns > 0 ? columns : 1;
    // The column is checked apart from the index, because the index alone would let a sideways
    // step slip into the next row. With 3 columns and 12 keys, right from index 5 gives index 6
    // but column 3, so it is refused; down from 5 gives 8 and is taken; down from 10 gives 13 and
    // is refused.
    const int column = selected_ % perRow + columnStep;
    const int next = selected_ + columnStep + rowStep * perRow;
    // Stops at the panel's edges rather than wrapping round.
    if (column < 0 || column >= perRow || next < 0 || next >= count) return;
    selected_ = next;
}

// Lays the frame over the highlighted button (as its last child, so it draws over the button's label).
void KeypadPanel::placeHighlight() {
    GameObject* frame = highlight.get();
    if (!frame) return;
    GameObject* key =
        selected_ < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(selected_)].get() : nullptr;
    // The frame is moved only under a key that is neither the frame itself nor below it, since
    // either would make the frame its own ancestor.
    if (highlightShown_ && key && key != frame && !key->isDescendantOf(*frame)) frame->setParent(key, false);
    // An empty entry in `keys` hides the frame, though `selected_` stays on it and the next move
    // starts from there.
    frame->setActive(highlightShown_ && key);
}

} // namespace grim
