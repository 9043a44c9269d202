#pragma once
// The main zombie brain, on the root of each zombie of this kind. Every frame it wanders the navigation
// mesh (walking to random nearby points, standing idle between), notices the player by sight (a view cone,
// a view distance and a clear line) or when it is shot or alerted, then chases the player at a higher speed
// and attacks at arm's length. At zero hit points it falls as a ragdoll and is removed five seconds later.
//
// The zombie's hierarchy: hit zones (InputDamage) and the body collider tagged "Zombi", arm colliders that
// strike the player tagged "Ydar" (trigger volumes); any other collider belongs to the ragdoll only and is
// off while the zombie lives. Its rigid bodies (one per part, joined) follow the animation (kinematic) until
// it dies.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Animator;
class AudioSource;
class Collider;
class NavMeshAgent;
class Rigidbody;

class AI : public Component {
    GRIM_COMPONENT(AI, Component)
public:
    static constexpr double kAttackReach = 1.1;    // attacks this close to the player (and no farther)
    static constexpr float kDoorProbeLength = 1;
    // The door probe (a ray ahead) runs on the zombie's first frame and then every this many frames, each
    // zombie on its own beat, so a horde's rays spread over the frames.
    static constexpr int kDoorProbeFrames = 4;
    static constexpr float kDoorHoldSeconds = 5; // a door ahead holds the current mood this long
    static constexpr float kRemovalDelay = 5;    // a corpse stays this long
    static constexpr float kCrawlReach = 2;      // a crawler stops to bite this close
    static constexpr float kCrawlSpeed = 0.5f;
    static constexpr float kBurnSeconds = 10; // burning before the fall, and lying burnt after it

    float fov = 0;           // full opening angle of the view cone, degrees; 0 never sees anything
    float viewDistance = 10; // sight range; a player seen at this distance or farther is given up
    float wanderRadius = 10; // radius of random wander points and of the mesh search round them
    float wanderSpeed = 4;
    float chaseSpeed = 7;
    ComponentRef<NavMeshAgent> agent;
    Vec3 wanderPoint;                      // current wander target; a fresh zombie heads for the world origin
    bool isAware = false;                  // chasing the player
    bool sound = false;                    // the roar has played since the zombie last gave up a chase
    ComponentRef<AudioSource> audioSource; // found on the zombie's own object at set-up
    ComponentRef<Animator> animator;       // the first one on the zombie or below it, found at set-up
    ObjectRef Player;                      // the object tagged "Player", found at set-up
    float HP = 0;                          // hit points; a zombie left at 0 dies on its first frame
    AssetRef Attack;                       // roar when it sees the player
    AssetRef Death;                        // played once when it dies
    float timer = 0;                       // seconds left in the current wander mood
    bool stop = false;                     // standing idle while wandering
    bool noend = false;                    // set by NoEnd()
    bool death = false;                    // dead or dying
    std::vector<ComponentRef<Collider>> ragdollColliders;    // every collider of the hierarchy
    std::vector<ComponentRef<Rigidbody>> ragdollRigidbodies; // every rigid body of the hierarchy

    // Makes the zombie chase the player (hit zones, the player's noise and touch).
    void OnAware() { isAware = true; }
    // Fire hook of the hit zones: fire does not hurt this kind of zombie.
    void Age() {}
    // Entry points for level and animation data.
    void Hit();              // the "HIT" flinch
    void Hit(float amount);  // HP −amount, then the flinch
    void damage(int amount); // HP −amount (the argument-less "damage" message never reaches it)
    void NoEnd();            // one step of the crawling end state
    void Ags();              // the burning death

protected:
    void awake() override;
    void update() override;

private:
    void Die();
    void FindZomb();
    void wander(Vec3 position);
    void SearchForPlayer(Vec3 position, Vec3 player);
    Vec3 RandomWanderPoint(Vec3 position);
    void becomeRagdoll();
    Routine burn();
    void playOnce(const AssetRef& clip);
    void setAgentOn(bool on);
    void setAnimatorBool(const char* name, bool value);
    bool doorProbeDue();

    long long framesAlive_ = 0;
    int doorProbePhase_ = 0; // its beat among the door probes, from where it was set up
};

} // namespace grim
