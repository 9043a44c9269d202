#pragma once
// Every frame's wall-clock time of a run, for the summary at exit: how long the slowest frames took, which
// an average hides (a hitch now and then is what a player notices).
#include <vector>

namespace grim {

class FrameTimes {
  public:
    void add(double seconds) { seconds_.push_back(seconds); }
    // The mean of the slowest `share` of the frames (at least one), the first frame left out (it builds
    // shaders and textures); 0 without frames after the first.
    double worstMeanSeconds(double share = 0.01) const;
    std::size_t count() const { return seconds_.size(); }

  private:
    std::vector<double> seconds_;
};

} // namespace grim
