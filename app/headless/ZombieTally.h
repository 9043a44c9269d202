#pragma once
// Counts the zombies (AI components) that die during a run. A dead zombie is removed from its scene a few
// seconds after it falls, so the count cannot be read off the scene at the end: the tally looks at the
// scene now and then (far more often than a corpse stays) and remembers each dead zombie it has counted
// until the zombie is gone. It follows the run across scene changes.
#include <vector>

#include "platform/Scene.h"

namespace grim {

class AI;

class ZombieTally {
public:
    static constexpr int kFramesBetweenLooks = 30; // half a second of play; a corpse stays five

    // After every frame: looks at the scene every kFramesBetweenLooks calls.
    void afterFrame(const Scene& scene);
    // Looks at the scene now (before it is left, and at the end of the run).
    void look(const Scene& scene);

    int killed() const { return killed_; }
    // Zombies of the scene that are still alive (switched-off ones included).
    static int alive(const Scene& scene);
    // Dead or dying: its hit points are gone or its death has begun.
    static bool isDead(const AI& zombie);

private:
    std::vector<ComponentRef<AI>> counted_; // dead zombies already counted, until they are removed
    int killed_ = 0;
    int framesSinceLook_ = 0;
};

} // namespace grim
