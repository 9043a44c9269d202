/*
 * Sets the group's opacity from the input layer when enabled and on each update, so any other
 * value written to alpha is soon replaced.
 */
#include "ui/TouchControls.h"

#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"

namespace grim {

GRIM_REGISTER(TouchControls) {
    t.field("shownAlpha", &TouchControls::shownAlpha, "opacity while touch is in use (alpha follows it)");
}

void TouchControls::follow() { alpha = services().input->touchInUse() ? shownAlpha : 0.f; }

} // namespace grim
