#pragma once
// Whether a living zombie sits near the centre of the view, for the aim assist of controller and touch
// look: its upright span (from its object's position up to head height) passes within a small angle of
// the view's centre ray, within range, with nothing solid between (the zombie's own colliders do not
// count as in the way).
#include "platform/Scene.h"

namespace grim {

struct AimAssistCone {
    float angleDegrees = 5; // off the centre ray
    float range = 40;       // metres
    float height = 1.7f;    // of the span above a zombie's object
};

// `eye` looks along its forward axis; `self` (the player) is seen past.
bool livingZombieNearAim(const Scene& scene, const Transform& eye, const GameObject& self,
                         const AimAssistCone& cone = {});

} // namespace grim
