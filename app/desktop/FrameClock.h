#pragma once
// The wall clock, read once a frame: the front end is the only part of the game that looks at it. A frame
// after a stall (the window dragged, the machine busy, a breakpoint) counts as at most `maxStep` seconds,
// so the game never jumps.
#include <chrono>

namespace grim {

class FrameClock {
public:
    explicit FrameClock(float maxStep = 0.1f) : maxStep_(maxStep), last_(std::chrono::steady_clock::now()) {}

    // Seconds since the last tick (or the clock's start), at most maxStep.
    float tick();
    // The same time unclamped, for frame-rate figures.
    double lastRealSeconds() const { return lastReal_; }

private:
    float maxStep_;
    std::chrono::steady_clock::time_point last_;
    double lastReal_ = 0;
};

} // namespace grim
