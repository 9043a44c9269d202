/*
 * Turns pointer presses into one held state and reports it to the input layer when the first
 * pointer goes down and when the last one lifts.
 */
#include "platform/ui/VirtualButtonWidget.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"

namespace grim {

GRIM_REGISTER(VirtualButtonWidget) {
    t.field("buttonName", &VirtualButtonWidget::buttonName, "the virtual input button it holds (\"Fire1\", \"Jump\")");
    t.field("holdsPointer", &VirtualButtonWidget::holdsPointer, "holds the primary pointer button instead");
}

void VirtualButtonWidget::onPointerDown(const PointerEvent& e) {
    // The insert comes before the size test, so a second finger is remembered but not reported:
    // with pointers 1 and 2 down, lifting 1 leaves 2 holding.
    if (!accepts(e) || !pointers_.insert(e.pointerId).second || pointers_.size() > 1) return;
    report();
}

void VirtualButtonWidget::onPointerUp(const PointerEvent& e) {
    if (e.button != 0 || !pointers_.erase(e.pointerId) || isHeld()) return;
    report();
}

void VirtualButtonWidget::onDisable() {
    if (!isHeld()) return;
    // Cleared before the report, because report() sends isHeld(), which must be false by then.
    pointers_.clear();
    report();
}

void VirtualButtonWidget::report() {
    // The object's id tells this control apart from others that hold the same button.
    const int source = static_cast<int>(gameObject().id());
    if (holdsPointer) services().input->holdMouseButton(MouseButton::Left, isHeld(), source);
    else services().input->setVirtualButton(buttonName, isHeld(), source);
}

} // namespace grim
