/*
 * Adds up frame time until the limit is reached, then calls Expoz::Explode() directly, whatever
 * health is left.
 */
#include "weapons/GrenadeFuse.h"

#include "platform/Scene.h"
#include "weapons/Expoz.h"

namespace grim {

GRIM_REGISTER(GrenadeFuse) {
    t.field("seconds", &GrenadeFuse::seconds, "seconds from the throw to the blast");
    t.field("elapsed", &GrenadeFuse::elapsed, "read-out: seconds burnt so far");
}

void GrenadeFuse::update() {
    elapsed += scene().time().deltaTime;
    if (elapsed < seconds) return;
    if (auto* explosive = getComponent<Expoz>()) {
        // The Expoz removes the object itself and ignores repeated calls; without one the fuse
        // must do the removing.
        explosive->Explode();
    } else {
        logOnce(LogLevel::Warning, "GrenadeFuse on " + gameObject().path() + ": no Expoz to set off");
        scene().destroy(gameObject());
    }
}

} // namespace grim
