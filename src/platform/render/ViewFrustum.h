#pragma once
// The six planes of what a view-projection matrix sees (a camera's perspective or the sun's box), for
// leaving out what cannot reach the picture before it is sent to the graphics card.
#include <array>

#include "platform/Math.h"
#include "platform/render/Matrix4.h"

namespace grim {

class ViewFrustum {
  public:
    // Depth from -1 (near) to 1 (far), as Matrix4's projections give it.
    explicit ViewFrustum(const Matrix4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool intersectsSphere(Vec3 centre, float radius) const;

  private:
    struct Plane {
        Vec3 normal; // pointing inwards
        float offset;
    };
    std::array<Plane, 6> planes_{};
};

} // namespace grim
