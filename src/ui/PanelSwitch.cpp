/*
 * Shows, hides or flips the object it sits on by setting that object's active flag, with Toggle
 * deciding from the object's own flag.
 */
#include "ui/PanelSwitch.h"

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(PanelSwitch) {
    t.method("Open", &PanelSwitch::Open);
    t.method("Close", &PanelSwitch::Close);
    t.method("Toggle", &PanelSwitch::Toggle);
}

void PanelSwitch::Open() {
    gameObject().setActive(true);
}
void PanelSwitch::Close() {
    gameObject().setActive(false);
}
void PanelSwitch::Toggle() {
    gameObject().setActive(!gameObject().activeSelf());
}

} // namespace grim
