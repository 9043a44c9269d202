#pragma once
// A 4x4 matrix for placing things in the world and looking at them: column-major (element (row, column) at
// m[column * 4 + row]), so the front end hands it to the graphics API as it is. Views follow the game's
// axes: a camera looks along its own +z with +x right and +y up.
#include <array>

#include "platform/Math.h"

namespace grim {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    // Scale first, then rotation, then translation (how a Transform places its object).
    static Matrix4 trs(Vec3 translation, Quat rotation, Vec3 scale = Vec3::one());
    // From view space to clip space for a vertical field of view in degrees; depth runs -1 (near) to 1 (far).
    static Matrix4 perspective(float fieldOfViewDegrees, float aspect, float near, float far);
    // A box of view space (x left..right, y bottom..top, z near..far) onto clip space.
    static Matrix4 orthographic(float left, float right, float bottom, float top, float near, float far);
    // The view of an eye at `position` turned by `rotation`: the inverse of its placement.
    static Matrix4 view(Vec3 position, Quat rotation);

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    Matrix4 inverse() const;
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    Vec3 transformPoint(Vec3 p) const;     // with the perspective divide
    Vec3 transformDirection(Vec3 d) const; // the upper 3x3 only
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
    // Below zero when the matrix mirrors (an odd number of negative scales): triangles turn inside out.
    float determinant3() const;
};

} // namespace grim
