/*
 * Measures drift across the floor from an anchor spot; leaving it, or play stopping, moves the
 * anchor and restarts the clock.
 */
#include "app/bot/BotStayWatch.h"

#include <algorithm>
#include <cmath>

namespace grim {

void BotStayWatch::watch(Vec3 feet, double now, bool playing) {
    now_ = now;
    const bool moved = std::hypot(feet.x - spot_.x, feet.z - spot_.z) > kSpotRadius;
    if (!playing || !counting_ || moved) {
        counting_ = playing;
        spot_ = feet;
        since_ = now;
        return;
    }
    longest_ = std::max(longest_, now - since_);
}

} // namespace grim
