#pragma once
// The plain chaser: it always walks straight at the player on the navigation mesh and attacks within
// `radius`. The "damage" message and fire hurt it; when its hit points are spent it leaves its ragdoll copy
// (Rangbol) where it stood and is removed.
#include "platform/Component.h"

namespace grim {

class Animator;
class AudioSource;
class NavMeshAgent;

class Zombi : public Component {
    GRIM_COMPONENT(Zombi, Component)
public:
    static constexpr float kDamageMessage = 20; // HP lost per "damage" message
    static constexpr float kFireDamage = 10;    // HP lost per entry of fire
    static constexpr float kDeadAt = 1;         // at or below this the ragdoll copy takes its place

    ComponentRef<NavMeshAgent> agent;      // the zombie's own, taken at set-up
    bool sound = false;                    // the attack roar has played (once in its life)
    ComponentRef<AudioSource> audioSource; // taken at set-up
    ObjectRef Player;                      // the object tagged "Player", found at set-up
    float HP = 0;                          // hit points; must be set
    AssetRef Rangbol;                      // template: the ragdoll left behind
    AssetRef Attack;                       // roar at the first attack
    float dist = 0;                        // distance to the player, refreshed every frame
    float radius = 0;                      // attack radius
    float wanderspeed = 0;                 // chase speed
    ComponentRef<Animator> animator;       // the first one on the zombie or below it, taken at set-up

    void damage() { HP -= kDamageMessage; }

protected:
    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    void fire(const char* trigger, const char* other);

    bool fallen_ = false; // the ragdoll copy is down
};

} // namespace grim
