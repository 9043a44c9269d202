/*
 * Turns one slot of a binding table into the texts of a controls row and passes clicks on the
 * row's cells to the ControlsPage above it. The row keeps no copy of the bindings: show() rebuilds
 * all three texts from the table it is given, so it has to be called again after a binding
 * changes. showListening() overwrites one cell with "...", which stays until the next show(). The
 * Listen methods look the page up at each click and do nothing when there is none.
 */
#include "menu/KeyBindingRow.h"

#include <cctype>

#include "menu/ControlsPage.h"
#include "platform/GameObject.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(KeyBindingRow) {
    t.field("action", &KeyBindingRow::action, "the action's name as the player reads it");
    t.field("binding", &KeyBindingRow::binding,
            "a button (\"Jump\") or an axis (\"Vertical\") of the binding table");
    t.field("part", &KeyBindingRow::part, "button, or the axis's positive or negative side");
    t.field("actionText", &KeyBindingRow::actionText, "shows the action");
    t.field("keyText", &KeyBindingRow::keyText, "shows the keys (and mouse buttons)");
    t.field("padText", &KeyBindingRow::padText, "shows the controller buttons and triggers");
    t.method("ListenKey", &KeyBindingRow::ListenKey);
    t.method("ListenPad", &KeyBindingRow::ListenPad);
}

namespace {

// "LeftCtrl" -> "Left Ctrl", "Num1" -> "1".
std::string spaced(std::string_view name) {
    // Only a name of exactly four characters loses its "Num"; a longer one that starts the same
    // way goes on to the splitting below.
    if (name.size() == 4 && name.substr(0, 3) == "Num") return std::string(name.substr(3));
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A space goes in only where a capital follows a small letter, so "LeftCtrl" splits
        // between "t" and "C" while "F12" stays whole. The casts matter because isupper and
        // islower are undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            out.push_back(' ');
        out.push_back(name[i]);
    }
    return out;
}

// An empty list gives an empty string, which show() relies on to tell that nothing is bound. The
// label function has to return a std::string, since its result is added to a plain literal.
template <class T, class F> std::string joined(const std::vector<T>& list, F label) {
    std::string out;
    for (const T& item : list)
        out += (out.empty() ? "" : " / ") + label(item);
    return out;
}

} // namespace

std::string keyLabel(Key key) {
    return spaced(nameOf(key));
}

std::string padLabel(PadButton button) {
    switch (button) {
    case PadButton::South:
        return "A";
    case PadButton::East:
        return "B";
    case PadButton::West:
        return "X";
    case PadButton::North:
        return "Y";
    case PadButton::LeftShoulder:
        return "LB";
    case PadButton::RightShoulder:
        return "RB";
    case PadButton::LeftStick:
        return "L3";
    case PadButton::RightStick:
        return "R3";
    case PadButton::DpadUp:
        return "D-pad Up";
    case PadButton::DpadDown:
        return "D-pad Down";
    case PadButton::DpadLeft:
        return "D-pad Left";
    case PadButton::DpadRight:
        return "D-pad Right";
    // Buttons without a short label of their own show their name, split into words.
    default:
        return spaced(nameOf(button));
    }
}

// Anything but the left trigger reads "RT", so only the two triggers may be passed.
std::string triggerLabel(PadAxis trigger) {
    return trigger == PadAxis::LeftTrigger ? "LT" : "RT";
}

// Only the action can be filled in here; the other two cells need the bindings that come with
// show().
void KeyBindingRow::awake() {
    if (Text* t = actionText.get()) t->text = Wording(services()).words(action);
}

ControlsPage* KeyBindingRow::page() const {
    return gameObject().getComponentInParent<ControlsPage>(true);
}

void KeyBindingRow::show(const InputBindings& bindings) {
    std::string keys = joined(keysOf(bindings, slot()), keyLabel), pad;
    if (part == BindingSlot::Part::Button) {
        // A binding the table does not hold adds no mouse or controller text, so the controller
        // cell falls back to "-".
        if (auto it = bindings.buttons.find(binding); it != bindings.buttons.end()) {
            const InputBindings::Button& b = it->second;
            const std::string mouse =
                joined(b.mouse, [](MouseButton m) { return "Mouse " + std::string(nameOf(m)); });
            // The separator depends on what is there already: Space with the left mouse button
            // gives "Space / Mouse Left", the mouse button alone gives "Mouse Left".
            if (!mouse.empty()) keys += (keys.empty() ? "" : " / ") + mouse;
            pad = joined(b.pad, padLabel);
            const std::string triggers = joined(b.padTriggers, triggerLabel);
            if (!triggers.empty()) pad += (pad.empty() ? "" : " / ") + triggers;
        }
    } else {
        pad = "Left stick"; // the stick moves; only its keys are rebound
    }
    if (Text* t = actionText.get()) t->text = Wording(services()).words(action);
    if (Text* t = keyText.get()) t->text = keys.empty() ? "-" : keys;
    if (Text* t = padText.get()) t->text = pad.empty() ? "-" : pad;
}

void KeyBindingRow::showListening(ListenFor what) {
    Text* t = (what == ListenFor::Key ? keyText : padText).get();
    if (t) t->text = "...";
}

void KeyBindingRow::ListenKey() {
    if (ControlsPage* p = page()) p->listen(*this, ListenFor::Key);
}

void KeyBindingRow::ListenPad() {
    // An axis's side moves with the stick: there is no controller button to bind.
    if (part != BindingSlot::Part::Button) return;
    if (ControlsPage* p = page()) p->listen(*this, ListenFor::Pad);
}

} // namespace grim
