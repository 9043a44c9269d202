/*
 * Eases the hinge towards the yaw chosen by isOpen, which other code may change at any time;
 * update works out the target anew each frame.
 */
#include "world/door.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(door) {
    t.field("openDoor", &door::openDoor, "yaw when open, degrees about the parent's vertical axis");
    t.field("closeDoor", &door::closeDoor, "yaw when closed, degrees about the parent's vertical axis");
    t.field("speed", &door::speed, "fraction of the remaining turn made per second");
    t.field("isOpen", &door::isOpen, "open or closed");
    t.field("isLocked", &door::isLocked, "opens only with a held key of the same id");
    t.field("id", &door::id, "the number a key must carry to unlock it");
}

Quat door::targetRotation() const {
    const Vec3 euler = transform().localEulerAngles();
    return Quat::fromEuler(euler.x, isOpen ? openDoor : closeDoor, euler.z);
}

void door::update() {
    Quat& rotation = transform().localRotation;
    const Quat target = targetRotation();
    if (angleBetween(rotation, target) <= kSettleDegrees) {
        // Written once on arrival, after which the transform is left alone.
        if (!settled_) rotation = target;
        settled_ = true;
        return;
    }
    settled_ = false;
    // At speed 1 and a 0.02 s frame, a door 90 degrees away turns 1.8 degrees, then 2% of what
    // remains. A zero step writes nothing.
    const float step = speed * scene().time().deltaTime;
    if (step > 0) rotation = slerp(rotation, target, step);
}

} // namespace grim
