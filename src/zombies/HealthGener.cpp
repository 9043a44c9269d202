/*
 * Switches lists of scene objects on and off as the health falls, testing it anew each frame.
 */
#include "zombies/HealthGener.h"

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(HealthGener) {
    t.field("maxHealth", &HealthGener::maxHealth, "the current health");
    t.field("SetActiveObj", &HealthGener::SetActiveObj, "objects switched on while health is at or below 50");
    t.field("DestroyObj", &HealthGener::DestroyObj, "objects switched off while health is at or below 0");
    t.message("damage", &HealthGener::damage);
}

namespace {
void setAllActive(const std::vector<ObjectRef>& objects, bool active) {
    // Empty or lost references are skipped.
    for (const ObjectRef& o : objects)
        if (o) o->setActive(active);
}
} // namespace

// Both stages are tested separately, so one big drop triggers both in the same frame. An object in
// both lists ends up off, because DestroyObj is handled last.
void HealthGener::update() {
    if (maxHealth <= kFirstStageAt) setAllActive(SetActiveObj, true);
    if (maxHealth <= 0) setAllActive(DestroyObj, false);
}

} // namespace grim
