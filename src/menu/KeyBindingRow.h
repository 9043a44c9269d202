#pragma once
// One row of the controls page: an action's name, its key and its controller button. Clicking the key
// cell ("ListenKey") or the controller cell ("ListenPad") asks the page to listen for the next key or
// controller button and bind it to this row's slot. `binding` names a button of the binding table
// ("Jump") or an axis ("Vertical"), `part` which of it: "button", "positive" or "negative".
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/input/Rebinding.h"

namespace grim {

class ControlsPage;
class Text;

GRIM_ENUM_NAMES(BindingSlot::Part, {"button", 0}, {"positive", 1}, {"negative", 2})

class KeyBindingRow : public Component {
    GRIM_COMPONENT(KeyBindingRow, Component)
  public:
    std::string action;  // what the player reads ("Jump")
    std::string binding; // the table's name ("Jump", "Vertical")
    BindingSlot::Part part = BindingSlot::Part::Button;
    ComponentRef<Text> actionText, keyText, padText;

    BindingSlot slot() const { return {binding, part}; }
    // Shows the action and what `bindings` give it.
    void show(const InputBindings& bindings);
    // Shows that the page listens for this row's key or controller button.
    void showListening(ListenFor what);

    void ListenKey();
    void ListenPad();

  protected:
    void awake() override;

  private:
    ControlsPage* page() const;
};

// How the page shows keys, mouse buttons and the controller's buttons ("Left Ctrl", "Mouse Left", "A").
std::string keyLabel(Key key);
std::string padLabel(PadButton button);
std::string triggerLabel(PadAxis trigger);

} // namespace grim
