#pragma once
// A chaser for models animated with named clips (no state machine): it plays its spawn clip, then walks to
// the player and attacks within kAttackReach. It cannot be hurt; its attack hurts the player only through
// the model's striking colliders ("Ydar"). Without a player it idles in rounds.
#include <string>

#include "platform/Component.h"

namespace grim {

class Animation;
class NavMeshAgent;

class ZombiAI : public Component {
    GRIM_COMPONENT(ZombiAI, Component)
public:
    static constexpr float kAttackReach = 2;
    static constexpr float kAttackSeconds = 0.7f; // the attack clip restarts this often in reach
    static constexpr float kIdleSeconds = 3;

    ObjectRef Anim; // carries the model's clip player
    std::string WalkAnim = "Walk";
    std::string AttackAnim = "Attack";
    std::string IdleAnim = "Idle";
    std::string SpawnAnim = "Spawn";
    ObjectRef target;                // the player, looked up once it is needed
    ComponentRef<Animation> Anims;   // taken from Anim at set-up
    ComponentRef<NavMeshAgent> Path; // taken from its own object at set-up
    bool isAttacking = false;
    bool waiting = false;
    bool isReady = false; // the spawn clip has played out

protected:
    void awake() override;
    void update() override;

private:
    Routine spawn();
    Routine attack();
    Routine idle();
};

} // namespace grim
