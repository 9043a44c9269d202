// The flickering lamp: a pattern fixed by its seed, always within its range, really flickering, and driving
// its light and bulb through the frames of a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "world/LampFlicker.h"

namespace grim::test {
namespace {

// Samples LampFlicker as a plain function of time, then runs it as a component in a scene. The
// parameterised test compares two lamps with equal settings and measures how the samples spread
// over the range; a second test changes the seed alone. The last one checks that the light follows
// intensityAt() frame by frame and that the bulb darkens with it.
struct FlickerCase {
    const char* what;
    int seed;
    float low, high;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure, where
// it would otherwise dump the struct's bytes.
void PrintTo(const FlickerCase& c, std::ostream* os) {
    *os << c.what;
}

class Flicker : public ::testing::TestWithParam<FlickerCase> {};

// Builds the times by repeated addition, so two calls with the same arguments ask for exactly the
// same floats. That is why the caller may compare the vectors for exact equality.
std::vector<float> samples(const LampFlicker& lamp, float seconds, float step) {
    std::vector<float> out;
    for (float t = 0; t < seconds; t += step)
        out.push_back(lamp.intensityAt(t));
    return out;
}

TEST_P(Flicker, StaysInItsRangeRepeatsForItsSeedAndReallyFlickers) {
    LampFlicker lamp, twin;
    lamp.seed = twin.seed = GetParam().seed;
    lamp.minIntensity = twin.minIntensity = GetParam().low;
    lamp.maxIntensity = twin.maxIntensity = GetParam().high;
    const std::vector<float> a = samples(lamp, 120, 0.01f);
    EXPECT_EQ(a, samples(twin, 120, 0.01f)) << "the same seed flickers the same way";
    // The range may be given upside down: with 2.0 and 0.5 the bounds become 0.5 and 2.0, so the
    // darkest sample must fall below 0.95 and the brightest rise above 1.85.
    const float low = std::min(GetParam().low, GetParam().high),
                high = std::max(GetParam().low, GetParam().high);
    for (float v : a) {
        ASSERT_GE(v, low);
        ASSERT_LE(v, high);
    }
    const auto [darkest, brightest] = std::minmax_element(a.begin(), a.end());
    EXPECT_LT(*darkest, low + (high - low) * 0.3f) << "drops deep at times";
    EXPECT_GT(*brightest, low + (high - low) * 0.9f) << "burns near full the rest";
    const auto steady =
        std::count_if(a.begin(), a.end(), [&](float v) { return v > low + (high - low) * 0.9f; });
    // Of about 12000 samples, more than half must lie in the top tenth of the range.
    EXPECT_GT(steady, static_cast<long>(a.size() / 2)) << "mostly steady: a failing lamp, not a strobe";
}

// The names are used as they stand in the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(LampFlicker, Flicker,
                         ::testing::Values(FlickerCase{"default_range", 1, 0.15f, 1.2f},
                                           FlickerCase{"another_seed", 77, 0.15f, 1.2f},
                                           FlickerCase{"dim_lamp", 5, 0.0f, 0.4f},
                                           FlickerCase{"range_given_upside_down", 9, 2.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LampFlicker, OtherSeedsFlickerOutOfStep) {
    LampFlicker a, b;
    a.seed = 3;
    b.seed = 4;
    EXPECT_NE(samples(a, 60, 0.05f), samples(b, 60, 0.05f));
}

TEST(LampFlicker, DrivesItsLightAndDimsItsBulbOverTheFrames) {
    Scene scene("Lamp");
    GameObject& lamp = scene.createObject("Lamp");
    auto& light = lamp.addComponent<Light>();
    auto& bulb = scene.createObject("Bulb", &lamp).addComponent<MeshRenderer>();
    // Starting from white makes the red channel readable as the dimming factor, between 0 and 1.
    bulb.color = {1, 1, 1, 1};
    auto& flicker = lamp.addComponent<LampFlicker>();
    flicker.seed = 12;
    flicker.bulb = &bulb;
    scene.begin();
    float time = 0;
    bool dimmed = false;
    // 3000 frames of 0.02 s cover a minute, long enough for this seed to show a deep drop.
    for (int i = 0; i < 3000; ++i) {
        scene.frame(0.02f);
        // Added after the frame, so the light must already show the intensity for a time that
        // includes this frame. The tolerance below absorbs rounding in the summed time.
        time += 0.02f;
        ASSERT_NEAR(light.intensity, flicker.intensityAt(time), 1e-3f) << "frame " << i;
        if (bulb.color.r < 0.6f) dimmed = true;
        ASSERT_GT(bulb.color.r, 0.f);
        ASSERT_LE(bulb.color.r, 1.f);
    }
    EXPECT_TRUE(dimmed) << "the bulb's look follows the drops";
}

} // namespace
} // namespace grim::test
