/*
 * Keeps recent frame times in a ring, where the newest overwrites the oldest, and a running sum
 * for the long-term average.
 */
#include "app/ui/FpsCounter.h"

namespace grim {

void FpsCounter::addFrame(double seconds) {
    // The first frame adds no time, so the average divides frames_ - 1 by the sum.
    if (frames_++ > 0) totalSeconds_ += seconds;
    recent_[next_] = seconds;
    next_ = (next_ + 1) % kWindow;
    if (filled_ < kWindow) ++filled_;
}

double FpsCounter::framesPerSecond() const {
    double sum = 0;
    for (std::size_t i = 0; i < filled_; ++i) sum += recent_[i];
    return sum > 0 ? static_cast<double>(filled_) / sum : 0;
}

double FpsCounter::averageFramesPerSecond() const {
    return totalSeconds_ > 0 ? static_cast<double>(frames_ - 1) / totalSeconds_ : 0;
}

} // namespace grim
