/*
 * Registers the two widget references of a focus group as named fields; the class holds no
 * behaviour of its own.
 */
#include "platform/ui/FocusGroup.h"

#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"

namespace grim {

GRIM_REGISTER(FocusGroup) {
    t.field("firstSelected", &FocusGroup::firstSelected,
            "focused when keys or the controller first reach the panel");
    t.field("cancelButton", &FocusGroup::cancelButton,
            "clicked by the controller's B (a Back or Close button)");
}

} // namespace grim
