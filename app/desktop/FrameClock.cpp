/*
 * Measures the time between ticks, keeps the full figure and returns it capped at the maximum
 * step.
 */
#include "app/desktop/FrameClock.h"

#include <algorithm>

namespace grim {

float FrameClock::tick() {
    const auto now = std::chrono::steady_clock::now();
    lastReal_ = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::min(static_cast<float>(lastReal_), maxStep_);
}

} // namespace grim
