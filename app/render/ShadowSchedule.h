#pragma once
// When the sun's shadow map is drawn again. On a software renderer drawing the map costs about a sixth of
// a frame; a map one frame old still fits the still world exactly and a walking zombie to within one
// frame's step, and the lit pass reads it with the light matrix it was drawn with, so the shadows never
// slide. So the map is drawn every kEveryFrames frames, and at once when the region it covers would no
// longer be the right one: the eye moved more than kEyeShift metres or turned more than kTurnCosine away
// since it was drawn, the sun moved, or the map is new.
#include "platform/Math.h"

namespace grim {

class ShadowSchedule {
public:
    static constexpr int kEveryFrames = 2;
    static constexpr float kEyeShift = 0.75f;    // metres
    static constexpr float kTurnCosine = 0.985f; // about 10 degrees
    static constexpr float kSunCosine = 0.9999f;

    // Whether this frame draws the map; when it does, the schedule counts from this frame's view.
    bool drawNow(Vec3 eye, Vec3 forward, Vec3 sunDirection) {
        ++framesSince_;
        const bool due = !drawn_ || framesSince_ >= kEveryFrames || distance(eye, eye_) > kEyeShift ||
                         dot(flat(forward), flat(forward_)) < kTurnCosine ||
                         dot(sunDirection.normalized(), sun_) < kSunCosine;
        if (due) {
            drawn_ = true;
            framesSince_ = 0;
            eye_ = eye;
            forward_ = forward;
            sun_ = sunDirection.normalized();
        }
        return due;
    }
    // A new map (another size): the next frame draws it.
    void forget() { drawn_ = false; }

private:
    static Vec3 flat(Vec3 v) { return Vec3{v.x, 0, v.z}.normalized(); }
    bool drawn_ = false;
    int framesSince_ = 0;
    Vec3 eye_, forward_, sun_;
};

} // namespace grim
