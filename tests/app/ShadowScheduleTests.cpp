// When the sun's shadow map is drawn: every second frame of a still or slowly moving view, and at once
// for a new map, a step or a turn that moves the region it covers, or a sun that moved.
#include <gtest/gtest.h>

#include "app/render/ShadowSchedule.h"

namespace grim::test {
namespace {

struct Frame {
    Vec3 eye, forward, sun;
    bool drawn;
};

struct ScheduleCase {
    const char* what;
    std::vector<Frame> frames;
};

const Vec3 kAhead{0, 0, 1}, kDown{0.3f, -1, 0.2f};

class ShadowScheduleCases : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ShadowScheduleCases, DrawsWhenTheMapWouldBeStale) {
    ShadowSchedule schedule;
    int n = 0;
    for (const Frame& f : GetParam().frames)
        EXPECT_EQ(schedule.drawNow(f.eye, f.forward, f.sun), f.drawn) << GetParam().what << ", frame " << n++;
}

INSTANTIATE_TEST_SUITE_P(
    Views, ShadowScheduleCases,
    ::testing::Values(
        ScheduleCase{"a still view: every second frame",
                     {{{}, kAhead, kDown, true}, {{}, kAhead, kDown, false}, {{}, kAhead, kDown, true},
                      {{}, kAhead, kDown, false}}},
        ScheduleCase{"a slow walk stays within the step",
                     {{{}, kAhead, kDown, true}, {{0, 0, 0.1f}, kAhead, kDown, false}}},
        ScheduleCase{"a long step draws at once",
                     {{{}, kAhead, kDown, true}, {{0, 0, 1}, kAhead, kDown, true}}},
        ScheduleCase{"a quick turn draws at once",
                     {{{}, kAhead, kDown, true}, {{}, Vec3{1, 0, 1}.normalized(), kDown, true}}},
        ScheduleCase{"looking up or down alone keeps the region",
                     {{{}, kAhead, kDown, true}, {{}, Vec3{0, 0.5f, 1}.normalized(), kDown, false}}},
        ScheduleCase{"a moving sun draws at once",
                     {{{}, kAhead, kDown, true}, {{}, kAhead, Vec3{0.5f, -1, 0.2f}, true}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ShadowSchedule, ANewMapIsDrawnOnTheNextFrame) {
    ShadowSchedule schedule;
    EXPECT_TRUE(schedule.drawNow({}, kAhead, kDown));
    schedule.forget();
    EXPECT_TRUE(schedule.drawNow({}, kAhead, kDown));
    EXPECT_FALSE(schedule.drawNow({}, kAhead, kDown));
}

} // namespace
} // namespace grim::test
