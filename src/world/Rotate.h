#pragma once
// A steady spin of 100 degrees a second about the vertical axis, keeping the object's pitch and roll:
// coins, pick-ups and signs. Put it on the looks, not on the object that carries the collider, so that
// the physics never sees the spin.
#include "platform/Component.h"

namespace grim {

class Rotate : public Component {
    GRIM_COMPONENT(Rotate, Component)
public:
    static constexpr float kDegreesPerSecond = 100;

    Vec3 angle; // the Euler angles it sets every frame; taken from the object when it comes to life

protected:
    void awake() override;
    void update() override;
};

} // namespace grim
