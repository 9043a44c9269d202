/*
 * Keeps a toggle's state and its graphic in step: a click goes through the notifying setter, which
 * hands over to the silent one before making its calls.
 */
#include "platform/ui/Toggle.h"

namespace grim {

GRIM_REGISTER(Toggle) {
    t.field("isOn", &Toggle::isOn_);
    t.field("graphic", &Toggle::graphic, "shown while on (a check mark)");
    t.field("onValueChanged", &Toggle::onValueChanged, "button methods called with the new state when it changes");
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    // By now the state and the graphic are updated, so a method called here reads the new value
    // from isOn().
    onValueChanged.invoke(*this, "onValueChanged", Value(on));
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

bool Toggle::handlesPointer(PointerEventKind kind) const {
    return Selectable::handlesPointer(kind) || kind == PointerEventKind::Click;
}

void Toggle::onPointerClick(const PointerEvent& e) {
    if (accepts(e)) setIsOn(!isOn_);
}

} // namespace grim
