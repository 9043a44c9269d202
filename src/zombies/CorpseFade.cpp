/*
 * Lets a corpse lie, sink and vanish in one routine that begins when the component starts.
 */
#include "zombies/CorpseFade.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Rigidbody.h"

namespace grim {

GRIM_REGISTER(CorpseFade) {
    t.field("seconds", &CorpseFade::seconds, "seconds the corpse lies before it sinks out of the level");
}

void CorpseFade::start() {
    startRoutine("fade", fade());
}

Routine CorpseFade::fade() {
    // A negative time counts as 0, so sinking begins at once.
    co_await wait(std::max(0.f, seconds));
    // Held by nothing but the sinking from here: a falling body would fight it.
    for (Rigidbody* b : gameObject().getComponentsInChildren<Rigidbody>(true))
        b->setKinematic(true);
    // Despite its name, sunk counts seconds. A frame of 0.02 s lowers the corpse by 1 * 0.02 / 2 =
    // 0.01 units, so 2 seconds make about 1 unit.
    for (float sunk = 0; sunk < kSinkSeconds; sunk += scene().time().deltaTime) {
        transform().setPosition(transform().position() -
                                Vec3{0, kSinkDepth * scene().time().deltaTime / kSinkSeconds, 0});
        co_await nextFrame();
    }
    scene().destroy(gameObject());
}

} // namespace grim
