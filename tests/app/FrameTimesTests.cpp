// The slowest frames of a run, as the summary at exit gives them: the first frame (shaders and textures
// built) is left out, and the share is at least one frame.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/FrameTimes.h"

namespace grim::test {
namespace {

struct WorstCase {
    const char* what;
    std::vector<double> seconds;
    double share;
    double expected;
};

class WorstFrames : public ::testing::TestWithParam<WorstCase> {};

TEST_P(WorstFrames, AreTheMeanOfTheSlowestShare) {
    const WorstCase& c = GetParam();
    FrameTimes times;
    for (double s : c.seconds)
        times.add(s);
    EXPECT_DOUBLE_EQ(times.worstMeanSeconds(c.share), c.expected) << c.what;
}

std::vector<double> steadyWithHitches() {
    std::vector<double> s(201, 0.016);
    s[0] = 0.5; // the first frame: left out
    s[50] = 0.1;
    s[150] = 0.06;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorstFrames,
    ::testing::ValuesIn(std::vector<WorstCase>{
        {"no frames", {}, 0.01, 0},
        {"only the first frame", {0.3}, 0.01, 0},
        {"one frame after the first", {0.3, 0.02}, 0.01, 0.02},
        {"the slowest 1 % of 200 frames: two hitches", steadyWithHitches(), 0.01, 0.08},
        {"a share under one frame takes the slowest", {0.3, 0.01, 0.04, 0.02}, 0.01, 0.04},
        {"all of them", {0.3, 0.01, 0.03}, 1, 0.02},
    }));

} // namespace
} // namespace grim::test
