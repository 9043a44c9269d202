/*
 * Each frame settles death first, then lets the zombie chase or wander, and last counts down its
 * mood timer and switches the agent. The flag isAware picks between chasing and wandering: a clear
 * sight of the player or an alert sets it, and a player in the view cone but out of range clears
 * it. Damage just lowers HP; the fall itself waits for the next update(). The burning death runs
 * beside this as a routine and uses the death flag to silence the brain. Steps common to both
 * zombie brains are calls into the zombie namespace, which are handed this component.
 */
#include "zombies/AI.h"

#include <cmath>

#include "zombies/ZombieSteps.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace grim {

GRIM_REGISTER(AI) {
    t.field("fov", &AI::fov,
            "full opening angle of the view cone in degrees; 0 never notices the player by sight");
    t.field("viewDistance", &AI::viewDistance,
            "sight range; a player in the cone this far or farther is given up");
    t.field("wanderRadius", &AI::wanderRadius,
            "radius of the random wander points and of the mesh search round them");
    t.field("wanderSpeed", &AI::wanderSpeed, "agent speed while wandering");
    t.field("chaseSpeed", &AI::chaseSpeed, "agent speed while chasing");
    t.field("agent", &AI::agent, "the zombie's navigation agent");
    t.field("wanderPoint", &AI::wanderPoint, "current wander target");
    t.field("isAware", &AI::isAware, "chasing the player");
    t.field("sound", &AI::sound, "the roar has played since the last give-up");
    t.field("audioSource", &AI::audioSource, "found on the zombie's own object at set-up");
    t.field("animator", &AI::animator, "found on the zombie or below it at set-up");
    t.field("Player", &AI::Player, "the object tagged \"Player\", found at set-up");
    t.field("HP", &AI::HP, "hit points; must be set (a zombie at 0 dies on its first frame)");
    t.field("Attack", &AI::Attack, "roar played once when the zombie sees the player");
    t.field("Death", &AI::Death, "played once at death");
    t.field("timer", &AI::timer, "seconds left in the current wander mood");
    t.field("stop", &AI::stop, "standing idle while wandering");
    t.field("noend", &AI::noend, "set by NoEnd()");
    t.field("death", &AI::death, "dead or dying");
    t.field("ragdollColliders", &AI::ragdollColliders, "every collider of the zombie, collected at set-up");
    t.field("ragdollRigidbodies", &AI::ragdollRigidbodies,
            "every rigid body of the zombie, collected at set-up");
    t.messageAndMethod("OnAware", &AI::OnAware);
    t.messageAndMethod("Age", &AI::Age);
    // Hit is overloaded, so each cast picks one form: the message only flinches, while the method
    // takes an amount and lowers HP as well.
    t.message("Hit", static_cast<void (AI::*)()>(&AI::Hit));
    t.method("Hit", static_cast<void (AI::*)(float)>(&AI::Hit));
    t.method("damage", &AI::damage);
    t.messageAndMethod("NoEnd", &AI::NoEnd);
    t.messageAndMethod("Ags", &AI::Ags);
}

// ---- set-up ----------------------------------------------------------------------------------------------

void AI::awake() {
    zombie::setUpHitPoints(*this, HP);
    setAgentOn(true);
    // Has to come before the two loops below, which walk the lists it fills.
    zombie::collectRagdoll(*this);
    // While it lives only the hit zones, the body and the striking arms take part; the rest is ragdoll.
    for (const auto& c : ragdollColliders)
        if (!c->gameObject().compareTag("Zombi") && !c->gameObject().compareTag("Ydar")) c->setEnabled(false);
    for (const auto& b : ragdollRigidbodies)
        b->setKinematic(true);
    // Zombies placed side by side get neighbouring beats.
    const Vec3 at = transform().position();
    // Floor and the double modulo keep the phase within 0 to 3 for negative places too. At x 2.5,
    // z -7.5 the cell is 2 + -8 = -6; -6 % 4 is -2 in C++, and adding 4 gives phase 2.
    const auto cell = static_cast<long long>(std::floor(at.x) + std::floor(at.z));
    doorProbePhase_ = static_cast<int>(((cell % kDoorProbeFrames) + kDoorProbeFrames) % kDoorProbeFrames);
    audioSource = getComponent<AudioSource>();
    animator = gameObject().getComponentInChildren<Animator>();
    Player = scene().findWithTag("Player");
}

// ---- every frame -----------------------------------------------------------------------------------------

void AI::update() {
    // Goes before FindZomb so that a zombie whose HP ran out since the last frame already has
    // death set and neither chases nor wanders again.
    Die();
    FindZomb();
    timer -= scene().time().deltaTime;
    if (!stop) {
        setAgentOn(true);
        setAnimatorBool("Idle", false);
    }
}

// Works every frame while HP is 0 or less, but the death flag lets the sound and the loot through
// on the first pass only. If burn() has set the flag already, that block is skipped and burn()
// sees to both itself.
void AI::Die() {
    if (HP > 0) return;
    if (!death) {
        playOnce(Death);
        death = true;
        zombie::rollLoot(*this);
    }
    // Asked every frame; the removal stays at five seconds after the first.
    scene().destroy(gameObject(), kRemovalDelay);
    setAgentOn(false);
    // The animator must let go before the bodies are freed, or both would move the same parts.
    if (animator) animator->setEnabled(false);
    becomeRagdoll();
}

// Returns early when there is no player object, so then the zombie does not wander or probe for
// doors either.
void AI::FindZomb() {
    GameObject* player = Player.get();
    if (!player || death) return;
    const Vec3 position = transform().position();
    const Vec3 target = player->transform().position();
    if (isAware) {
        // Ends an idle pause at once. update() also depends on it: with stop cleared, it switches
        // the agent back on after an attack frame.
        stop = false;
        setAnimatorBool("Aware", true);
        setAnimatorBool("Idle", false);
        if (agent) agent->speed = chaseSpeed;
        // The float distance is widened and compared with the double 1.1. A distance of 1.1f
        // becomes about 1.10000002 and is therefore just out of reach.
        if (static_cast<double>(distance(target, position)) <= kAttackReach) {
            // Off here and on again at the end of the frame: the agent stands where it is.
            setAnimatorBool("Attack", true);
            setAgentOn(false);
        } else {
            setAnimatorBool("Attack", false);
            setAgentOn(true);
            if (agent) agent->setDestination(target);
        }
    } else {
        wander(position);
        setAnimatorBool("Aware", false);
        if (agent) agent->speed = wanderSpeed;
    }
    // A door just ahead: keep the current mood a while longer.
    if (doorProbeDue())
        if (auto hit = services().physics->raycast(position, transform().forward(), kDoorProbeLength);
            hit && hit->gameObject()->compareTag("Door"))
            timer = kDoorHoldSeconds;
    // Comes last, so a change it makes to isAware steers the zombie from the next frame on.
    SearchForPlayer(position, target);
}

void AI::wander(Vec3 position) {
    zombie::wander(*this, position);
}

Vec3 AI::RandomWanderPoint(Vec3 position) {
    return zombie::randomWanderPoint(*this, position);
}

// Turns the player's position into the zombie's own space, where straight ahead is a fixed axis,
// and allows half of fov to either side. With fov 90 a player 40 degrees off is in the cone and
// one 50 degrees off is not. Outside the cone it returns with isAware untouched, so a chase goes
// on when the player slips behind the zombie.
void AI::SearchForPlayer(Vec3 position, Vec3 player) {
    const Vec3 local = transform().inverseTransformPoint(player);
    if (!(angleBetween(local, Vec3::forward()) < fov * 0.5f)) return;
    if (distance(player, position) < viewDistance) {
        // A chase whose roar has played gains nothing from a clear line: spare the cast.
        if (isAware && sound) return;
        auto hit = services().physics->linecast(position, player, kAllLayers);
        // An obstacle in between gives a hit with some other tag, and then isAware and sound keep
        // their values.
        if (hit && hit->gameObject()->compareTag("Player")) {
            isAware = true;
            if (!sound) {
                playOnce(Attack);
                sound = true;
            }
        }
    } else {
        // In plain view but out of range: the chase is given up. Losing the line alone never ends it.
        isAware = false;
        // Cleared together with isAware, so the next sighting roars again. An alert from OnAware
        // ends here too, once the player is in the cone at viewDistance or beyond.
        sound = false;
    }
}

// ---- entry points ----------------------------------------------------------------------------------------

void AI::Hit() {
    if (animator) animator->setTrigger("HIT");
}

// Leaves dying to the next update(), where Die() finds HP at or below 0.
void AI::Hit(float amount) {
    HP -= amount;
    Hit();
}

// Unlike Hit(float), this gives no flinch.
void AI::damage(int amount) {
    HP -= static_cast<float>(amount);
}

// Measures the distance once per call: within 2 units it stops to bite, farther off it crawls
// towards where the player stands now. Following a moving player this way takes repeated calls.
void AI::NoEnd() {
    noend = true;
    GameObject* player = Player.get();
    if (!player) return;
    const Vec3 target = player->transform().position();
    if (distance(target, transform().position()) <= kCrawlReach) {
        setAnimatorBool("NoDeath", true);
        setAnimatorBool("Cravn", false);
        setAgentOn(false);
    } else {
        setAgentOn(true);
        if (agent) agent->setDestination(target);
        setAnimatorBool("NoDeath", false);
        if (agent) agent->speed = kCrawlSpeed;
        setAnimatorBool("Cravn", true);
    }
}

void AI::Ags() {
    startRoutine("Ags", burn());
}

// Burns for 10 seconds with the animator still running, then goes limp and asks for removal
// another 10 seconds later, so about 20 seconds pass from start to removal as long as HP stays
// above 0.
Routine AI::burn() {
    playOnce(Death);
    setAgentOn(false);
    setAnimatorBool("Ago", true);
    // From here FindZomb returns at once, so no chase or wander step touches the animator during
    // the burning. update() itself keeps running and still checks HP.
    death = true;
    co_await wait(kBurnSeconds);
    scene().destroy(gameObject(), kBurnSeconds);
    if (animator) animator->setEnabled(false);
    becomeRagdoll();
    zombie::rollLoot(*this);
}

// ---- helpers ---------------------------------------------------------------------------------------------

void AI::becomeRagdoll() {
    // A corpse does not strike: its arm volumes go off with the rest of the body going limp.
    for (const auto& c : ragdollColliders)
        if (c) c->setEnabled(!c->gameObject().compareTag("Ydar"));
    // Hands the parts from the animation to physics. Each reference is tested, unlike in awake(),
    // since a part collected at set-up may be gone by now.
    for (const auto& b : ragdollRigidbodies)
        if (b) b->setKinematic(false);
}

void AI::playOnce(const AssetRef& clip) {
    zombie::playOnce(*this, clip);
}

void AI::setAgentOn(bool on) {
    zombie::setAgentOn(*this, on);
}

// Each call counts as one frame, so it must be called no more than once per update. With phase 2
// it answers true on frames 0, 2, 6 and 10: the first by the special case, the others because
// frame + 2 divides by 4.
bool AI::doorProbeDue() {
    const long long frame = framesAlive_++;
    return frame == 0 || (frame + doorProbePhase_) % kDoorProbeFrames == 0;
}

void AI::setAnimatorBool(const char* name, bool value) {
    zombie::setAnimatorBool(*this, name, value);
}

} // namespace grim
