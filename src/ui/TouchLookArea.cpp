/*
 * Turns each drag step's pixel delta into virtual "Mouse X" and "Mouse Y" input: at 0.1 units per
 * pixel, a 20-pixel drag adds 2.
 */
#include "ui/TouchLookArea.h"

#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"

namespace grim {

GRIM_REGISTER(TouchLookArea) {
    t.field("unitsPerPixel", &TouchLookArea::unitsPerPixel, "look-axis units per pixel dragged");
}

void TouchLookArea::onDrag(const PointerEvent& e) {
    VirtualInput& input = *services().input;
    input.addVirtualAxis("Mouse X", e.delta.x * unitsPerPixel);
    input.addVirtualAxis("Mouse Y", e.delta.y * unitsPerPixel);
}

} // namespace grim
