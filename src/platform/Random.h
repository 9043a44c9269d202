#pragma once
// The game's seeded random source. One per scene; tests fix the seed, so a run replays exactly.
#include <cstdint>
#include <random>

#include "platform/Math.h"

namespace grim {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // A float from min to max, both ends included.
    float range(float min, float max);
    // An integer from min (included) to max (excluded); min when the range is empty.
    int range(int min, int max);
    // A float from 0 to 1, both ends included.
    float value() { return range(0.f, 1.f); }
    // A point inside (or on) the sphere of radius 1.
    Vec3 insideUnitSphere();
    // A unit direction.
    Vec3 onUnitSphere();
    // A uniformly distributed rotation.
    Quat rotation();

private:
    std::mt19937_64 engine_;
};

} // namespace grim
