#include "platform/Camera.h"

namespace grim {

GRIM_REGISTER(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView, "vertical field of view, degrees");
    t.field("nearClipPlane", &Camera::nearClipPlane, "nearest distance drawn, metres");
    t.field("farClipPlane", &Camera::farClipPlane, "farthest distance drawn, metres");
    t.field("depth", &Camera::depth, "drawing order: higher draws later, over lower ones");
    t.field("clearFlags", &Camera::clearFlags, "sky: paint the sky first; depthOnly: draw over the cameras before");
    t.field("cullingMask", &Camera::cullingMask, "the object layers it draws (default: all)");
}

} // namespace grim
