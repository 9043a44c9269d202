/*
 * Implements the rotation and smoothing math on the engine's own Vec3 and Quat, handing most
 * quaternion work to glm. Values are converted on the way in and back on the way out, so glm types
 * stay inside. Angles are degrees at the interface and radians within. The smoothDamp pair keeps
 * no state of its own: the caller holds the velocity and passes it back on each step.
 */
#include "platform/Math.h"

#include "platform/NumberText.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace grim {
namespace {

// glm's constructor takes w first while Quat lists it last; a mix-up would still compile.
glm::quat toGlm(Quat q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quat fromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }

float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    // A tiny negative remainder plus 360 can round to exactly 360, which this turns into 0 to keep
    // the range [0, 360). An ordinary -90 becomes 270 one line earlier.
    if (d >= 360.f) d -= 360.f;
    return d;
}

} // namespace

float angleBetween(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.lengthSquared() * b.lengthSquared());
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    float c = clamp(dot(a, b) / denom, -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

Quat Quat::fromEuler(Vec3 d) {
    // Roll (z), then pitch (x), then yaw (y), each about the world's axes.
    glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    return fromGlm(qy * qx * qz);
}

// The axis may have any length except zero, as it is normalized here.
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    return fromGlm(glm::angleAxis(glm::radians(degrees), glm::normalize(toGlm(axis))));
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() == 0) return identity();
    Vec3 r = cross(up, f);
    // With `up` along the view direction the cross product vanishes, so the world's z axis stands
    // in, and x if that is parallel too. Looking along (0, 1, 0) with the same `up` gives r = (-1,
    // 0, 0) and u = (0, 0, 1).
    if (r.lengthSquared() < 1e-10f) r = cross(Vec3{0, 0, 1}, f).lengthSquared() > 1e-10f ? cross(Vec3{0, 0, 1}, f)
                                                                                        : Vec3{1, 0, 0};
    r = r.normalized();
    Vec3 u = cross(f, r);
    glm::mat3 m(toGlm(r), toGlm(u), toGlm(f));
    return fromGlm(glm::normalize(glm::quat_cast(m)));
}

// The angles may differ from those given to fromEuler while meaning the same rotation: pitch is
// extracted within -90 to 90 before wrapping, so (100, 0, 0) comes back as about (80, 180, 180).
Vec3 Quat::euler() const {
    // Inverse of fromEuler: R = Ry * Rx * Rz.
    glm::mat4 m = glm::mat4_cast(toGlm(*this));
    float y, x, z;
    glm::extractEulerAngleYXZ(m, y, x, z);
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat Quat::normalized() const { return fromGlm(glm::normalize(toGlm(*this))); }

Quat operator*(Quat a, Quat b) { return fromGlm(toGlm(a) * toGlm(b)); }
Vec3 operator*(Quat q, Vec3 v) { return fromGlm(toGlm(q) * toGlm(v)); }

Quat slerp(Quat a, Quat b, float t) { return fromGlm(glm::slerp(toGlm(a), toGlm(b), clamp01(t))); }

Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation: blend towards the one on a's side of the sphere.
    const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.f : 1.f;
    const Quat blended{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                       a.w + (sign * b.w - a.w) * t};
    // A straight blend cuts inside the unit sphere, so its length has to be restored.
    return blended.normalized();
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= maxDegrees || angle <= 0) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t,
    // which slerp clamps to 0, leaving `from`.
    return slerp(from, to, maxDegrees / angle);
}

float angleBetween(Quat a, Quat b) {
    // The relative rotation's half angle from its vector and scalar parts: exact near 0, unlike acos.
    glm::quat r = glm::inverse(toGlm(a)) * toGlm(b);
    double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    // Dropping w's sign folds q and -q together, so the result stays within 0 to 180: a 270 degree
    // turn measures 90.
    return static_cast<float>(glm::degrees(2.0 * std::atan2(v, std::fabs(double(r.w)))));
}

namespace {
// The critically damped spring's rate (omega) and its decay over dt, shared by the number and vector forms.
float smoothingDecay(float smoothTime, float dt, float& omega) {
    const float T = smoothTime < 0.0001f ? 0.0001f : smoothTime;
    omega = 2.f / T;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it: smoothTime 0.2 and dt 0.02 give omega 10, x 0.2 and
    // a decay of about 0.819.
    return 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
}
} // namespace

float smoothDamp(float value, float target, float& velocity, float smoothTime, float dt) {
    float omega = 0;
    const float decay = smoothingDecay(smoothTime, dt, omega);
    float change = value - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Reaching or passing the target ends the motion there, so a long step cannot swing beyond it.
    // From 0 towards 10 at rest, with the figures above, the result is about 0.17 and the velocity
    // 16.4, so no snap happens.
    if ((target - value > 0.f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

Vec3 smoothDamp(Vec3 value, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    float omega = 0;
    const float decay = smoothingDecay(smoothTime, dt, omega);
    Vec3 change = value - target;
    Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec3 result = target + (change + temp) * decay;
    // The vector form tests overshoot along the line to the target, not per axis: a positive dot
    // product means the result lies beyond the target as seen from `value`.
    if (dot(target - value, result - target) > 0.f) {
        result = target;
        velocity = {};
    }
    return result;
}

std::string numberText(int value) { return std::to_string(value); }

std::string numberText(float value) { return floatText(value); }

} // namespace grim
