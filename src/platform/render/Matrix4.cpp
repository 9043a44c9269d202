/*
 * Places, projects and combines matrices, borrowing glm for projections, inverses and determinants
 * and doing the rest by hand. Values cross to glm and back as plain copies of 16 floats, which
 * works because both sides store columns one after another.
 */
#include "platform/render/Matrix4.h"

#include <cstring>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace grim {
namespace {

glm::mat4 toGlm(const Matrix4& a) {
    glm::mat4 g;
    std::memcpy(&g[0][0], a.m.data(), sizeof(float) * 16);
    return g;
}

Matrix4 fromGlm(const glm::mat4& g) {
    Matrix4 a;
    std::memcpy(a.m.data(), &g[0][0], sizeof(float) * 16);
    return a;
}

} // namespace

Matrix4 Matrix4::trs(Vec3 t, Quat q, Vec3 s) {
    // The rotation's columns (the turned x, y and z axes), each scaled, then the translation.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4 a;
    // Each source row here is one column of the matrix. For a quarter turn about z, zz and wz are
    // both 0.5, so the first column is (0, s.x, 0): x turns to y.
    a.m = {(1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x,       2 * (xz - wy) * s.x,       0,
           2 * (xy - wz) * s.y,       (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y,       0,
           2 * (xz + wy) * s.z,       2 * (yz - wx) * s.z,       (1 - 2 * (xx + yy)) * s.z, 0,
           t.x,                       t.y,                       t.z,                       1};
    return a;
}

Matrix4 Matrix4::perspective(float fov, float aspect, float near, float far) {
    // Left-handed: the eye looks along +z.
    return fromGlm(glm::perspectiveLH_NO(glm::radians(fov), aspect, near, far));
}

Matrix4 Matrix4::orthographic(float left, float right, float bottom, float top, float near, float far) {
    return fromGlm(glm::orthoLH_NO(left, right, bottom, top, near, far));
}

// The placement has unit scale, so its inverse always exists for a unit rotation.
Matrix4 Matrix4::view(Vec3 position, Quat rotation) { return trs(position, rotation).inverse(); }

Matrix4 Matrix4::inverse() const { return fromGlm(glm::inverse(toGlm(*this))); }

// The product applies b first, then a, to a point.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Row of a times column of b; k * 4 + row steps along a row in column-major storage.
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

Vec3 Matrix4::transformPoint(Vec3 p) const {
    glm::vec4 v = toGlm(*this) * glm::vec4(p.x, p.y, p.z, 1);
    // A w of zero has no finite point, so the coordinates are then returned undivided.
    float w = v.w != 0 ? v.w : 1;
    return {v.x / w, v.y / w, v.z / w};
}

// Translation is left out and the result is not normalised, so scale in the matrix changes its
// length.
Vec3 Matrix4::transformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z, m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

float Matrix4::determinant3() const { return glm::determinant(glm::mat3(toGlm(*this))); }

} // namespace grim
