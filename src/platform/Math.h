#pragma once
// The game's own maths types: 32-bit float vectors, quaternions, colours, and the shared easing helpers.
// World up is +y. Euler angles are degrees: pitch about x, yaw about y, roll about z, applied roll first,
// then pitch, then yaw (so yaw turns the already pitched view about the world's up axis).
#include <cmath>
#include <cstdint>
#include <string>

namespace grim {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }

    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;

    float lengthSquared() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(lengthSquared()); }
    // The unit vector along this one; the zero vector for (nearly) zero length.
    Vec3 normalized() const {
        float l = length();
        return l > 1e-5f ? *this / l : Vec3{};
    }
};

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Angle between two directions in degrees, 0 to 180.
float angleBetween(Vec3 a, Vec3 b);

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {}; }
    static Quat fromEuler(Vec3 degrees);
    static Quat fromEuler(float pitch, float yaw, float roll) { return fromEuler({pitch, yaw, roll}); }
    static Quat angleAxis(float degrees, Vec3 axis);
    // The rotation whose forward (+z) axis points along `forward`, keeping `up` as close as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    // Euler angles in degrees, each in 0..360 (as an editor shows them).
    Vec3 euler() const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;

    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat q, Vec3 v);
    friend bool operator==(Quat a, Quat b) = default;
};

// Spherical blend from a to b by t clamped to 0..1.
Quat slerp(Quat a, Quat b, float t);
// Normalised linear blend from a to b by t clamped to 0..1, along the shorter way round: cheaper than
// slerp and as good for the small steps of a door or a carried object easing towards its target.
Quat nlerp(Quat a, Quat b, float t);
// Angle between two rotations in degrees.
float angleBetween(Quat a, Quat b);
// Turns `from` towards `to` by at most `maxDegrees`; `to` itself when it is nearer than that.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color a, Color b) = default;
};

// Linear blend a + (b - a)·t with t clamped to 0..1.
inline float lerp(float a, float b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
}
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.f, 1.f); }

// Critically damped easing of a value towards a target over dt with smoothing time T. `velocity` is the
// state kept between calls. Never overshoots: passing the target lands on it with zero velocity.
float smoothDamp(float value, float target, float& velocity, float smoothTime, float dt);
Vec3 smoothDamp(Vec3 value, Vec3 target, Vec3& velocity, float smoothTime, float dt);

// Numbers shown to the player: integers without grouping; floats with up to seven significant digits
// and no trailing zeros ("2.5", "100", "0.3333333").
std::string numberText(int value);
std::string numberText(float value);

} // namespace grim
