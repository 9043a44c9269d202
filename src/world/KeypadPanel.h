#pragma once
// The on-screen keypad of a code terminal: a panel of buttons (the digits, cancel, accept, close) and the
// terminal's display, shown while the player uses the terminal. Its object is the panel; it shows only
// while open, and holds the pointer free for clicks and taps meanwhile.
//
// Each key button's click calls its `Namera`'s Press, so a key pressed here is the terminal's own key
// press (receberSignal). Without a pointer:
//   keyboard     digits 0-9 press the terminal's digit keys, Enter its accept key, Backspace its cancel
//                key; Escape closes the panel
//   controller   the d-pad walks a highlight over `keys` (reading order, `columns` to a row), A (South)
//                clicks the highlighted button, B (East) closes the panel. The first d-pad or A press only
//                shows the highlight, on the first key.
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace grim {

class Terminal;
class VirtualInput;

class KeypadPanel : public Component {
    GRIM_COMPONENT(KeypadPanel, Component)
  public:
    std::vector<ObjectRef> keys;
    std::int32_t columns = 3;
    ObjectRef highlight;

    // Shows the panel for `terminal` (nothing changes while it is open already).
    void open(Terminal& terminal);
    void Close();
    bool isOpen() const { return isActiveAndEnabled(); }
    // Closes it after `seconds` of real time (the game may be paused by then).
    void closeAfter(float seconds);
    // The key the controller's highlight is on, as an index into `keys`; -1 while it is not shown.
    int highlighted() const { return highlightShown_ ? selected_ : -1; }
    // The terminal it serves: the one that opened it, else the one it sits under.
    Terminal* terminal() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void keyboard(const VirtualInput& in);
    void controller(const VirtualInput& in);
    void pressKey(GameObject* key);
    void clickHighlighted();
    void moveHighlight(int columnStep, int rowStep);
    void placeHighlight();
    Routine closing(float seconds);

    ComponentRef<Terminal> terminal_;
    int selected_ = 0;
    bool highlightShown_ = false;
};

} // namespace grim
