#pragma once
// The controls page: rows of actions (KeyBindingRow) below it, each with its key and controller button,
// rebound by clicking a cell and pressing the new key or button (Escape or the controller's B cancels).
// A key or button taken from another action is said on the status line. Every change is stored at once
// (the difference from the defaults, StoredBindings) and in force from the next frame; "ResetToDefaults"
// brings the default table back. While the page is open, and when it opens, the rows show the bindings
// in force; closing it ends a listen under way.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/input/Rebinding.h"

namespace grim {

class KeyBindingRow;
class Text;

class ControlsPage : public Component {
    GRIM_COMPONENT(ControlsPage, Component)
  public:
    ComponentRef<Text> statusText;

    // The row asks the page to listen for its key (ListenFor::Key) or controller button.
    void listen(KeyBindingRow& row, ListenFor what);
    bool listening() const;
    void ResetToDefaults();
    // Shows the bindings in force on every row.
    void refresh();
    const std::string& status() const { return status_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void heard(KeyBindingRow& row, const HeardInput& input);
    void say(std::string line);
    // The action name a row gives a slot, else the slot's own name.
    std::string actionOf(const BindingSlot& slot) const;

    ComponentRef<KeyBindingRow> listeningRow_;
    ListenFor listeningFor_ = ListenFor::Key;
    std::string status_;
};

} // namespace grim
