/*
 * Registers the camera's settings as named fields and turns a screen point into a line of sight,
 * from the object's transform and the vertical field of view.
 */
#include "platform/Camera.h"

#include <cmath>

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView, "vertical field of view, degrees");
    t.field("nearClipPlane", &Camera::nearClipPlane, "nearest distance drawn, metres");
    t.field("farClipPlane", &Camera::farClipPlane, "farthest distance drawn, metres");
    t.field("depth", &Camera::depth, "drawing order: higher draws later, over lower ones");
    t.field("clearFlags", &Camera::clearFlags, "sky: paint the sky first; depthOnly: draw over the cameras before");
    t.field("cullingMask", &Camera::cullingMask, "the object layers it draws (default: all)");
}

Camera::Ray Camera::screenPointToRay(Vec2 screen, Vec2 screenSize) const {
    const Transform& t = transform();
    // Written as negated comparisons so that a NaN size also leaves here, before the divisions
    // below.
    if (!(screenSize.x > 0) || !(screenSize.y > 0)) return {t.position(), t.forward()};
    // The point on a view plane one metre ahead, in the camera's own axes (+x right, +y up, +z ahead).
    const float halfHeight = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.f);
    const float halfWidth = halfHeight * screenSize.x / screenSize.y;
    // Pixels map to -1..1 from edge to edge: on a screen 800 wide, x = 600 gives 600 / 800 * 2 - 1
    // = 0.5, halfway from the middle to the right edge.
    const Vec3 local{(screen.x / screenSize.x * 2 - 1) * halfWidth,
                     (screen.y / screenSize.y * 2 - 1) * halfHeight, 1};
    return {t.position(), t.transformDirection(local).normalized()};
}

} // namespace grim
