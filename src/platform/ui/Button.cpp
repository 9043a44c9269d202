/*
 * Turns a pointer click the button accepts into its onClick calls, with press() itself checking
 * that the button is interactable.
 */
#include "platform/ui/Button.h"

namespace grim {

GRIM_REGISTER(Button) {
    t.field("onClick", &Button::onClick, "the button methods a click calls, in order");
}

void Button::press() {
    if (isInteractable()) onClick.invoke(*this, "onClick");
}

bool Button::handlesPointer(PointerEventKind kind) const {
    // Click is added to what Selectable already handles.
    return Selectable::handlesPointer(kind) || kind == PointerEventKind::Click;
}

void Button::onPointerClick(const PointerEvent& e) {
    if (accepts(e)) press();
}

} // namespace grim
