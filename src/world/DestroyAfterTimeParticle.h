#pragma once
// Removes its own object a fixed time after it comes to life: the lifetime of short-lived effect copies
// (bullet holes, sparks, blood, muzzle flashes).
#include "platform/Component.h"

namespace grim {

class DestroyAfterTimeParticle : public Component {
    GRIM_COMPONENT(DestroyAfterTimeParticle, Component)
public:
    float timeToDestroy = 0.8f; // seconds of game time

protected:
    void awake() override;
};

} // namespace grim
