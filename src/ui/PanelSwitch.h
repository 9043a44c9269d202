#pragma once
// Button targets that open and close the panel they sit on ("Open", "Close", "Toggle"): the close button of
// a panel that a game component opened, such as the note-reading panel.
#include "platform/Component.h"

namespace grim {

class PanelSwitch : public Component {
    GRIM_COMPONENT(PanelSwitch, Component)
public:
    void Open();
    void Close();
    void Toggle();
};

} // namespace grim
