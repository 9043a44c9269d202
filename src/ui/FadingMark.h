#pragma once
// The fade shared by the heads-up marks that flash and die away (the hit marker, the strike direction):
// full opacity at a flash, then down to clear over `seconds` of game time. The owner keeps the group and
// the length; this keeps only the time left.
#include <algorithm>

#include "platform/ui/CanvasGroup.h"

namespace grim {

class FadingMark {
  public:
    // At set-up: clear, unless a flash came first.
    void hideUnlessShown(CanvasGroup* group) const {
        if (group && left_ <= 0) group->alpha = 0;
    }

    void flash(CanvasGroup* group, float seconds) {
        left_ = length(seconds);
        if (group) group->alpha = 1;
    }

    // Once a frame: fades by `deltaTime`; nothing once clear.
    void tick(CanvasGroup* group, float seconds, float deltaTime) {
        if (left_ <= 0) return;
        left_ = std::max(0.f, left_ - deltaTime);
        if (group) group->alpha = left_ / length(seconds);
    }

  private:
    // A length of 0 or less still shows the flash for a moment rather than dividing by it.
    static float length(float seconds) { return std::max(seconds, 1e-3f); }

    float left_ = 0;
};

} // namespace grim
