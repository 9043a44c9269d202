/*
 * Moves a weapon model a little with the look axes and draws a fixed hint. Each frame update()
 * builds a target from the rest position and this frame's push, then eases the model towards it.
 */
#include "weapons/swayc.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Overlay.h"

namespace grim {

GRIM_REGISTER(swayc) {
    t.field("gun", &swayc::gun, "the model that sways");
    t.field("moveAmount", &swayc::moveAmount, "offset per unit of look movement");
    t.field("moveSpeed", &swayc::moveSpeed, "how fast it eases towards its place, per second");
    t.field("defaultPosition", &swayc::defaultPosition, "rest position in its parent's space");
    t.field("moveOnX", &swayc::moveOnX, "read-out: this frame's sideways push");
    t.field("moveOnY", &swayc::moveOnY, "read-out: this frame's vertical push");
    t.field("newGunPosition", &swayc::newGunPosition, "read-out: where it eases towards");
}

void swayc::update() {
    const float dt = scene().time().deltaTime;
    const VirtualInput& in = *services().input;
    moveOnX = in.getAxis("Mouse X") * dt * moveAmount;
    moveOnY = in.getAxis("Mouse Y") * dt * moveAmount;
    // Built from the rest position each time, so pushes do not add up; once the look stops, the
    // target is rest again.
    newGunPosition = defaultPosition + Vec3{moveOnX, moveOnY, 0};
    // At moveSpeed 2 and a frame of 0.02 s, this covers 4% of the remaining way.
    if (gun)
        gun->transform().localPosition = lerp(gun->transform().localPosition, newGunPosition, moveSpeed * dt);
}

void swayc::onOverlay() {
    services().overlay->drawLabel(Rect{10, 10, 150, 30}, kHint);
}

} // namespace grim
