#pragma once
// Frames per second over the last half second or so, for the on-screen counter (F3, --fps) and the
// summary at exit.
#include <array>
#include <cstddef>

namespace grim {

class FpsCounter {
public:
    void addFrame(double seconds);
    // Over the recent frames; 0 before the first.
    double framesPerSecond() const;
    // Over every frame since the start, the first one left out (it builds shaders and textures).
    double averageFramesPerSecond() const;
    long long frames() const { return frames_; }

private:
    static constexpr std::size_t kWindow = 30;
    std::array<double, kWindow> recent_{};
    std::size_t next_ = 0, filled_ = 0;
    long long frames_ = 0;
    double totalSeconds_ = 0;
};

} // namespace grim
