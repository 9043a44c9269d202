#include "zombies/TriggerInstaZomb.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "zombies/InstatiateZomb.h"

namespace grim {

GRIM_REGISTER(TriggerInstaZomb) {
    t.field("instZ", &TriggerInstaZomb::instZ, "spawn points that each produce one zombie, in this order");
}

void TriggerInstaZomb::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The player's first collider in, on its first entry: a second collider or a walk back does nothing.
    if (!inside_.enter(other) || sprung_) return;
    // Without spawn points there is nothing to spring: it stays and does nothing.
    if (instZ.empty()) return;
    sprung_ = true;
    startRoutine("Insta", Insta());
}

void TriggerInstaZomb::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) inside_.exit(other);
}

Routine TriggerInstaZomb::Insta() {
    co_await wait(kSpawnDelay);
    for (const auto& point : instZ)
        if (point) point->Insta();
    scene().destroy(gameObject()); // at the end of the frame, after every point has spawned
}

} // namespace grim
