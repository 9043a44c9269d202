#pragma once
// The second zombie brain, for a more aggressive kind: it wanders like the main brain (AI) while the player
// is far, but goes for the player whenever the player is within viewDistance, sight or not, steering on a
// half-second beat. It has no hit zones: the "damage" message and fire hurt it. Badly wounded it crawls;
// dead it lies as a ragdoll and stays in the level (a level's ZombieCap may clear corpses after a while).
//
// Its hierarchy: colliders tagged "Zombi" (the body) stay on while it lives; every other one, the striking
// arms ("Ydar") included, belongs to the ragdoll and is off until it dies.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Animator;
class AudioSource;
class Collider;
class NavMeshAgent;
class Rigidbody;

class AI2 : public Component {
    GRIM_COMPONENT(AI2, Component)
public:
    static constexpr double kAttackReach = 1.1; // attacks this close to the player (and no farther)
    static constexpr float kBeatSeconds = 0.5f; // the steering beat
    static constexpr float kWoundedHP = 10;     // at or below this (and above 0) it is badly wounded
    static constexpr float kCrawlDelay = 5;     // badly wounded this long before it crawls
    static constexpr float kCrawlSpeed = 0.5f;
    static constexpr float kDamageMessage = 40; // HP lost per "damage" message
    static constexpr float kFireDamage = 10;    // HP lost per entry of fire

    float fov = 120;         // full opening angle of the view cone, degrees
    float viewDistance = 10; // within this the zombie goes for the player, sight or not
    float wanderRadius = 10; // radius of random wander points and of the mesh search round them
    float wanderSpeed = 4;
    float chaseSpeed = 7;
    ComponentRef<NavMeshAgent> agent;
    Vec3 wanderPoint;                      // current wander target, chosen at set-up
    bool isAware = false;                  // heading for the player (re-decided every frame by distance)
    bool sound = false;                    // the roar has played since the player last came in range
    ComponentRef<AudioSource> audioSource; // found on the zombie's own object at set-up
    ComponentRef<Animator> animator;       // the first one on the zombie or below it, found at set-up
    ObjectRef Player;                      // the object tagged "Player", found at set-up
    float HP = 0;                          // hit points; must be set (a zombie at 0 is dead at once)
    AssetRef Attack;                       // roar when the player comes within viewDistance
    float timer = 0;                       // seconds left in the current wander mood
    bool stop = false;                     // standing idle while wandering
    bool noend = false;                    // crawling (set by NoEnd)
    std::vector<ComponentRef<Collider>> ragdollColliders;    // every collider of the hierarchy
    std::vector<ComponentRef<Rigidbody>> ragdollRigidbodies; // every rigid body of the hierarchy

    void damage() { HP -= kDamageMessage; }
    void OnAware() { isAware = true; }
    // The crawl switch, run once kCrawlDelay seconds after the zombie is found badly wounded.
    void NoEnd();
    bool dead() const { return dead_; }

protected:
    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    Routine chase();
    void beat();
    void SearchForPlayer(Vec3 position, Vec3 player);
    void die();

    bool dead_ = false;           // fallen as a ragdoll, for good
    bool crawlScheduled_ = false; // NoEnd is on its way
};

} // namespace grim
