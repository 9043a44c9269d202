#pragma once
// An ambush: a trigger volume that, when the player first walks into it, has each of its spawn points
// produce one zombie kSpawnDelay seconds later and then removes itself. The player counts once however many
// of its colliders enter, and only the first entry acts.
#include <vector>

#include "platform/Component.h"
#include "platform/physics/OverlapCounter.h"

namespace grim {

class InstatiateZomb;

class TriggerInstaZomb : public Component {
    GRIM_COMPONENT(TriggerInstaZomb, Component)
public:
    static constexpr float kSpawnDelay = 0.1f;

    std::vector<ComponentRef<InstatiateZomb>> instZ; // spawn points, used in this order

    // The spawning: waits kSpawnDelay, has every spawn point spawn, removes the trigger.
    Routine Insta();

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    OverlapCounter inside_;
    bool sprung_ = false;
};

} // namespace grim
