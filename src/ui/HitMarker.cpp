/*
 * Connects a canvas group to a FadingMark: Flash restarts the fade at full opacity, and each
 * update passes on the frame's time until the mark is clear.
 */
#include "ui/HitMarker.h"

#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"

namespace grim {

GRIM_REGISTER(HitMarker) {
    t.field("group", &HitMarker::group, "the mark's opacity group (this object's when left out)");
    t.field("seconds", &HitMarker::seconds, "how long a flash takes to fade");
    t.method("Flash", &HitMarker::Flash);
}

void HitMarker::start() {
    if (!group) group = getComponent<CanvasGroup>();
    // A Flash that came before this step keeps its mark visible.
    fade_.hideUnlessShown(group.get());
}

void HitMarker::Flash() {
    fade_.flash(group.get(), seconds);
}

void HitMarker::update() {
    fade_.tick(group.get(), seconds, scene().time().deltaTime);
}

} // namespace grim
