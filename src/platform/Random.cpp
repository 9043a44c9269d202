/*
 * Shapes the output of one shared engine into floats, integers, points, directions and rotations.
 * Draws consume engine state, so adding or reordering them changes later results for the same
 * seed.
 */
#include "platform/Random.h"

namespace grim {

float Random::range(float min, float max) {
    // Written as a negation so that NaN bounds also return here, without drawing.
    if (!(min < max)) return min;
    // 24 bits give every float step of [0, 1]; dividing by 2^24 - 1 reaches 1 exactly.
    std::uint64_t bits = engine_() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return clamp(min + (max - min) * t, min, max);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(engine_));
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (p.lengthSquared() <= 1.f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        float l = p.length();
        // Redraws points near the centre, where dividing by a tiny length would fail.
        if (l > 1e-3f) return p / l;
    }
}

Quat Random::rotation() {
    // Shoemake's uniform quaternion.
    float u1 = value(), u2 = range(0.f, 6.2831853f), u3 = range(0.f, 6.2831853f);
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

} // namespace grim
