/*
 * Schedules the removal of its own object once, on waking, so changing the delay afterwards has no
 * effect.
 */
#include "world/DestroyAfterTimeParticle.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(DestroyAfterTimeParticle) {
    t.field("timeToDestroy", &DestroyAfterTimeParticle::timeToDestroy, "seconds until the object is removed");
}

void DestroyAfterTimeParticle::awake() { scene().destroy(gameObject(), timeToDestroy); }

} // namespace grim
