/*
 * Answers whether a level may take another zombie by counting the living ones afresh on each call.
 * roomForOneMore finds the cap and compares its maxAlive with the count from alive. No tally is
 * kept, so deaths and removals need not be reported here.
 */
#include "zombies/ZombieCap.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "zombies/AI.h"
#include "zombies/AI2.h"
#include "zombies/Enemy.h"
#include "zombies/Zombi.h"
#include "zombies/ZombiAI.h"

namespace grim {

GRIM_REGISTER(ZombieCap) {
    t.field("maxAlive", &ZombieCap::maxAlive,
            "live zombies above which spawn points produce none; 0 or less for no limit");
    t.field("corpseSeconds", &ZombieCap::corpseSeconds,
            "seconds after the fall that a corpse which would stay is cleared; 0 keeps it");
}

ZombieCap* ZombieCap::find(const Scene& scene) { return scene.findComponent<ZombieCap>(); }

int ZombieCap::alive(const Scene& scene) {
    int n = 0;
    scene.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        const AI* ai = o.getComponent<AI>();
        const AI2* ai2 = o.getComponent<AI2>();
        const Zombi* zombi = o.getComponent<Zombi>();
        const Enemy* enemy = o.getComponent<Enemy>();
        // One object adds at most 1, however many brains it carries. Zombi needs more than 1 HP,
        // matching its kDeadAt; ZombiAI has no hit points, so its presence on an active object is
        // enough.
        if ((ai && !ai->death && ai->HP > 0) || (ai2 && !ai2->dead()) || (zombi && zombi->HP > 1) ||
            o.getComponent<ZombiAI>() || (enemy && enemy->hp > 0))
            ++n;
    });
    return n;
}

bool ZombieCap::roomForOneMore(const Scene& scene) {
    const ZombieCap* cap = find(scene);
    // The order spares the walk over the scene when there is no cap or no limit. With maxAlive 20,
    // 19 living zombies leave room and 20 do not.
    return !cap || cap->maxAlive <= 0 || alive(scene) < cap->maxAlive;
}

} // namespace grim
