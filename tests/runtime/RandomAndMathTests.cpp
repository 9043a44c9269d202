// The seeded random source and the shared maths helpers the game's components lean on.
#include <gtest/gtest.h>

#include "platform/Math.h"
#include "platform/Random.h"

namespace grim {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.range(0.f, 10.f);
        EXPECT_EQ(x, b.range(0.f, 10.f));
        differs |= x != c.range(0.f, 10.f);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangesKeepTheirEnds) {
    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int n = r.range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3) << "the upper end of an integer range is excluded";
        sawLow |= n == 0;
        sawHigh |= n == 2;
        float f = r.range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        ASSERT_LE(r.insideUnitSphere().length(), 1.0001f);
        ASSERT_NEAR(r.onUnitSphere().length(), 1.f, 1e-4);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its lower end";
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Math, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3{0, 90, 0}, Vec3{30, 45, 10}, Vec3{300, 200, 0}, Vec3{0, 0, 350}}) {
        Vec3 back = Quat::fromEuler(e).euler();
        EXPECT_LT(angleBetween(Quat::fromEuler(back), Quat::fromEuler(e)), 0.01f);
    }
    // Yaw 90 turns forward onto +x; pitch 90 turns forward down onto -y (x points right, y up).
    Vec3 f = Quat::fromEuler(0, 90, 0) * Vec3::forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    Vec3 d = Quat::fromEuler(90, 0, 0) * Vec3::forward();
    EXPECT_NEAR(d.y, -1, 1e-5);
}

// Blends a door or a carried crate eases along: they must end exactly on the target and take the short way.
TEST(Math, RotationsStepTowardsTheirTarget) {
    const Quat closed = Quat::identity();
    const Quat open = Quat::fromEuler(0, 90, 0);
    EXPECT_NEAR(angleBetween(rotateTowards(closed, open, 30), closed), 30, 1e-3);
    EXPECT_EQ(rotateTowards(closed, open, 90.5f), open) << "within one step it lands on the target";
    EXPECT_EQ(rotateTowards(open, open, 0), open);

    EXPECT_NEAR(angleBetween(nlerp(closed, open, 0.5f), closed), 45, 0.1);
    EXPECT_NEAR(angleBetween(nlerp(closed, open, 1), open), 0, 1e-3);
    EXPECT_NEAR(angleBetween(nlerp(closed, open, 7), open), 0, 1e-3) << "t is clamped";
    // -q is the same rotation as q: the blend must not swing the long way round through 180°.
    const Quat negated{-open.x, -open.y, -open.z, -open.w};
    EXPECT_NEAR(angleBetween(nlerp(closed, negated, 0.5f), closed), 45, 0.1);
    const Quat half = nlerp(closed, open, 0.3f);
    EXPECT_NEAR(half.x * half.x + half.y * half.y + half.z * half.z + half.w * half.w, 1, 1e-5);
}

TEST(Math, SmoothDampNeverOvershoots) {
    float v = 0, velocity = 0;
    for (int i = 0; i < 200; ++i) {
        v = smoothDamp(v, 10.f, velocity, 0.3f, 0.05f);
        ASSERT_LE(v, 10.f);
    }
    EXPECT_NEAR(v, 10.f, 1e-3);
    // A step far longer than the smoothing time (raised to 0.0001) all but lands on the target.
    velocity = 5;
    EXPECT_NEAR(smoothDamp(0.f, 1.f, velocity, 0.0f, 1.f), 1.f, 1e-6);
    // Passing the target lands on it and clears the velocity.
    velocity = 100;
    EXPECT_EQ(smoothDamp(0.f, 1.f, velocity, 1.f, 1.f), 1.f);
    EXPECT_EQ(velocity, 0.f);
    Vec3 vel{0, 0, 100};
    EXPECT_EQ(smoothDamp(Vec3{}, Vec3{0, 0, 1}, vel, 1.f, 1.f), (Vec3{0, 0, 1}));
    EXPECT_EQ(vel, (Vec3{}));
}

TEST(Math, NumbersAsThePlayerSeesThem) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{2.5f, "2.5"}, Case{100.f, "100"}, Case{1.f / 3.f, "0.3333333"}, Case{-0.f, "0"},
                   Case{0.1f, "0.1"}, Case{1234567.f, "1234567"}, Case{1e7f, "10000000"},
                   Case{12345678.f, "12345680"}, Case{-2.5e9f, "-2500000000"}, Case{3.0e38f, "300000000000000000000000000000000000000"},
                   Case{1e-5f, "0.00001"}, Case{-1.5e-7f, "-0.00000015"}, Case{123.4567f, "123.4567"},
                   Case{99999.99f, "99999.99"}, Case{0.5f, "0.5"}, Case{1.f, "1"}})
        EXPECT_EQ(numberText(c.value), c.text);
    EXPECT_EQ(numberText(-42), "-42");
    EXPECT_EQ(numberText(1000000), "1000000");
}

} // namespace
} // namespace grim
