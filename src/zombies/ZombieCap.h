#pragma once
// A level's limits on its zombies, on one object of the level (at most one counts). Spawn points produce no
// zombie while maxAlive zombies live; corpses that would stay (the second brain's) are cleared
// corpseSeconds after the fall when that is above 0.
#include "platform/Component.h"

namespace grim {

class Scene;

class ZombieCap : public Component {
    GRIM_COMPONENT(ZombieCap, Component)
public:
    int maxAlive = 20;       // live zombies above which spawn points produce none; 0 or less: no limit
    float corpseSeconds = 0; // the second brain's corpses go this long after the fall; 0 keeps them

    // The level's cap, or null when it has none.
    static ZombieCap* find(const Scene& scene);
    // Zombies of every kind that live now (placed and spawned).
    static int alive(const Scene& scene);
    // Whether one more zombie may come into the level.
    static bool roomForOneMore(const Scene& scene);
};

} // namespace grim
