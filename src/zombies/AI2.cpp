/*
 * Splits the brain between two loops. update() decides by distance each frame whether to roar,
 * attack or head for the player, and notices wounds and death; the chase() routine then hands the
 * agent its destination and speed every half second, going by the isAware flag that update() left.
 * A badly wounded zombie gets a delayed NoEnd call, after which both speeds drop to a crawl. Once
 * die() has set dead_, both loops leave the corpse alone.
 */
#include "zombies/AI2.h"

#include "platform/physics/Physics.h"
#include "zombies/CorpseFade.h"
#include "zombies/ZombieCap.h"
#include "zombies/ZombieSteps.h"

namespace grim {

GRIM_REGISTER(AI2) {
    t.field("fov", &AI2::fov, "full opening angle of the view cone in degrees");
    t.field("viewDistance", &AI2::viewDistance, "within this the zombie goes for the player, sight or not");
    t.field("wanderRadius", &AI2::wanderRadius,
            "radius of the random wander points and of the mesh search round them");
    t.field("wanderSpeed", &AI2::wanderSpeed, "agent speed while wandering");
    t.field("chaseSpeed", &AI2::chaseSpeed, "agent speed while chasing");
    t.field("agent", &AI2::agent, "the zombie's navigation agent");
    t.field("wanderPoint", &AI2::wanderPoint, "current wander target");
    t.field("isAware", &AI2::isAware, "heading for the player");
    t.field("sound", &AI2::sound, "the roar has played since the player came in range");
    t.field("audioSource", &AI2::audioSource, "found on the zombie's own object at set-up");
    t.field("animator", &AI2::animator, "found on the zombie or below it at set-up");
    t.field("Player", &AI2::Player, "the object tagged \"Player\", found at set-up");
    t.field("HP", &AI2::HP, "hit points; must be set (a zombie at 0 is dead at once)");
    t.field("Attack", &AI2::Attack, "roar played when the player comes within viewDistance");
    t.field("timer", &AI2::timer, "seconds left in the current wander mood");
    t.field("stop", &AI2::stop, "standing idle while wandering");
    t.field("noend", &AI2::noend, "crawling");
    t.field("ragdollColliders", &AI2::ragdollColliders, "every collider of the zombie, collected at set-up");
    t.field("ragdollRigidbodies", &AI2::ragdollRigidbodies,
            "every rigid body of the zombie, collected at set-up");
    t.message("damage", &AI2::damage);
    t.messageAndMethod("OnAware", &AI2::OnAware);
    t.messageAndMethod("NoEnd", &AI2::NoEnd);
}

// ---- set-up ----------------------------------------------------------------------------------------------

void AI2::awake() {
    zombie::setUpHitPoints(*this, HP);
    zombie::collectRagdoll(*this);
    // Only the body takes part while it lives; unlike the main brain its arms do not strike.
    for (const auto& c : ragdollColliders)
        if (!c->gameObject().compareTag("Zombi")) c->setEnabled(false);
    for (const auto& b : ragdollRigidbodies)
        b->setKinematic(true);
    audioSource = getComponent<AudioSource>();
    // Gives the first walk a target of its own instead of the default point.
    wanderPoint = zombie::randomWanderPoint(*this, transform().position());
    animator = gameObject().getComponentInChildren<Animator>();
    Player = scene().findWithTag("Player");
    // Player must be looked up before this: chase() runs only as long as that reference holds, and
    // nothing starts it again.
    startRoutine("chase", chase());
}

// ---- every frame -----------------------------------------------------------------------------------------

void AI2::update() {
    if (dead_) return; // a corpse lies where it fell
    timer -= scene().time().deltaTime;
    if (!stop) {
        zombie::setAgentOn(*this, true);
        zombie::setAnimatorBool(*this, "Idle", false);
    }
    GameObject* player = Player.get();
    const Vec3 position = transform().position();
    // With no player the chase() routine has ended, so the wandering it does on its beat is done
    // here every frame instead.
    if (!player) {
        zombie::setAnimatorBool(*this, "Attack", false);
        zombie::setAgentOn(*this, true);
        zombie::wander(*this, position);
        return;
    }
    const Vec3 target = player->transform().position();
    const float d = distance(target, position);
    // The roar sounds once per visit: sound stays set while the player is in range, and the other
    // branch clears it when the player leaves.
    if (d <= viewDistance && HP > kWoundedHP) {
        if (!sound) {
            zombie::playOnce(*this, Attack);
            sound = true;
        }
        stop = false;
    } else {
        sound = false;
    }
    // Must be tested before the wounded check below, which an HP of 0 or less would pass as well.
    if (HP <= 0) {
        die();
        return;
    }
    // Not every zombie comes through here. Two "damage" messages take 90 HP to 50 and then 10,
    // which is wounded; three take 100 to 60, 20 and -20, which is dead without ever crawling.
    if (HP <= kWoundedHP) {
        zombie::setAnimatorBool(*this, "Attack2", true);
        if (!noend) {
            isAware = false;
            zombie::setAgentOn(*this, false);
        }
        // Once: asking again every frame would pile up a call per frame, each repeating the same switch.
        if (!crawlScheduled_) {
            invoke("NoEnd", kCrawlDelay);
            crawlScheduled_ = true;
        }
    }
    const bool far = static_cast<double>(d) > kAttackReach;
    zombie::setAnimatorBool(*this, "Attack", !far);
    zombie::setAgentOn(*this, far);
    // Distance has the last word each frame: beyond attack reach isAware is set, within it
    // cleared, whatever OnAware had put there.
    isAware = far;
}

void AI2::die() {
    // Once: the corpse is left alone from here on.
    dead_ = true;
    isAware = false;
    // The crawl switch may still be pending from update(); left alone, it would go off on the
    // corpse.
    cancelInvoke("NoEnd");
    zombie::setAgentOn(*this, false);
    if (animator) animator->setEnabled(false);
    // Every limb falls free, but the striking arms stay off: a corpse the player walks over never hurts.
    for (const auto& c : ragdollColliders)
        if (c) c->setEnabled(!c->gameObject().compareTag("Ydar"));
    for (const auto& b : ragdollRigidbodies)
        if (b) b->setKinematic(false);
    // Without a cap in the level, or with corpseSeconds at 0 or less, no CorpseFade is added and
    // the corpse stays.
    if (const ZombieCap* cap = ZombieCap::find(scene()); cap && cap->corpseSeconds > 0)
        gameObject().addComponent<CorpseFade>().seconds = cap->corpseSeconds;
    zombie::rollLoot(*this);
}

// Charged on entering, so standing in the same fire costs nothing more. It just lowers HP;
// update() draws the consequences.
void AI2::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Fire")) HP -= kFireDamage;
}

// Sets the slow speed straight away, and noend makes every later beat() choose the same speed, so
// the crawl is not undone half a second later.
void AI2::NoEnd() {
    zombie::setAnimatorBool(*this, "Cravn", true);
    noend = true;
    zombie::setAgentSpeed(*this, kCrawlSpeed);
}

// ---- the steering beat -----------------------------------------------------------------------------------

Routine AI2::chase() {
    // Keeps ticking for a corpse and merely skips the beat; it ends for good when the player
    // object is gone.
    while (Player) {
        if (!dead_) beat();
        co_await wait(kBeatSeconds);
    }
}

// Uses Player without a test of its own, so it may be called only right after chase() has found
// the reference valid.
void AI2::beat() {
    const Vec3 position = transform().position();
    const Vec3 target = Player->transform().position();
    // A crawler keeps its crawl for good: the beat does not speed it up again.
    const float chase = noend ? kCrawlSpeed : chaseSpeed, roam = noend ? kCrawlSpeed : wanderSpeed;
    if (isAware) {
        if (!stop && agent) agent->setDestination(target);
        zombie::setAnimatorBool(*this, "Aware", true);
        zombie::setAgentSpeed(*this, chase);
    }
    // Runs after the chase block so that it wins when both apply: with viewDistance 10 and the
    // player at 15, Aware ends up false and the speed is the roaming one.
    if (distance(target, position) > viewDistance) {
        zombie::wander(*this, position);
        SearchForPlayer(position, target);
        zombie::setAnimatorBool(*this, "Aware", false);
        zombie::setAgentSpeed(*this, roam);
    }
}

void AI2::SearchForPlayer(Vec3 position, Vec3 player) {
    const Vec3 local = transform().inverseTransformPoint(player);
    if (!(angleBetween(local, Vec3::forward()) < fov * 0.5f)) return;
    if (distance(player, position) >= viewDistance || HP <= 0) return;
    auto hit = services().physics->linecast(position, player, kAllLayers);
    if (hit && hit->gameObject()->compareTag("Player")) isAware = true;
}

} // namespace grim
