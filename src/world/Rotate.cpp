#include "world/Rotate.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(Rotate) {
    t.field("angle", &Rotate::angle,
            "Euler angles set every frame; taken from the object when it comes to life");
}

void Rotate::awake() {
    angle = transform().eulerAngles();
}

void Rotate::update() {
    // Kept within a turn, so that hours of spinning lose no precision.
    angle.y = std::fmod(angle.y + scene().time().deltaTime * kDegreesPerSecond, 360.f);
    transform().setEulerAngles(angle);
}

} // namespace grim
