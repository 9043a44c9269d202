#include "ui/HitMarker.h"

#include <algorithm>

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
    if (group && left_ <= 0) group->alpha = 0;
}

void HitMarker::Flash() {
    left_ = std::max(seconds, 1e-3f);
    if (group) group->alpha = 1;
}

void HitMarker::update() {
    if (left_ <= 0) return;
    left_ = std::max(0.f, left_ - scene().time().deltaTime);
    if (group) group->alpha = left_ / std::max(seconds, 1e-3f);
}

} // namespace grim
