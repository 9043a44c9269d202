#include "platform/render/ViewFrustum.h"

namespace grim {

ViewFrustum::ViewFrustum(const Matrix4& vp) {
    // Each plane is the last row of the matrix plus or minus one of the others (clip space's -w..w box).
    auto row = [&](int r) { return std::array<float, 4>{vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)}; };
    const auto w = row(3);
    int next = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = row(axis);
        for (float sign : {1.f, -1.f}) {
            Vec3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float d = w[3] + sign * a[3];
            const float length = n.length();
            if (length > 0) n = n * (1 / length), d /= length;
            planes_[next++] = {n, d};
        }
    }
}

bool ViewFrustum::intersectsSphere(Vec3 centre, float radius) const {
    for (const Plane& p : planes_)
        if (dot(p.normal, centre) + p.offset < -radius) return false;
    return true;
}

} // namespace grim
