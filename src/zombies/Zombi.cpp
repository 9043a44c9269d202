/*
 * Runs a zombie that has two phases, chase and attack, chosen anew each frame from its distance to
 * the player. awake gathers the components and scales the hit points, and update then measures the
 * distance, handles death and drives the agent and animator. Damage from messages and fire only
 * lowers HP; update is the one place that acts on it, so a zombie falls in the first update after
 * the fatal hit.
 */
#include "zombies/Zombi.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "zombies/ZombieSteps.h"

namespace grim {

GRIM_REGISTER(Zombi) {
    t.field("agent", &Zombi::agent, "the zombie's own navigation agent, taken at set-up");
    t.field("sound", &Zombi::sound, "the attack roar has played");
    t.field("audioSource", &Zombi::audioSource, "taken at set-up");
    t.field("Player", &Zombi::Player, "the object tagged \"Player\", found at set-up");
    t.field("HP", &Zombi::HP, "hit points; must be set");
    t.field("Rangbol", &Zombi::Rangbol, "template: the ragdoll left behind at death");
    t.field("Attack", &Zombi::Attack, "roar played at the first attack");
    t.field("dist", &Zombi::dist, "distance to the player, refreshed every frame");
    t.field("radius", &Zombi::radius, "attack radius");
    t.field("wanderspeed", &Zombi::wanderspeed, "chase speed");
    t.field("animator", &Zombi::animator, "found on the zombie or below it at set-up");
    t.message("damage", &Zombi::damage);
}

void Zombi::awake() {
    // Must come before the first update, which compares HP with kDeadAt: the designed value is
    // scaled to the difficulty here, in place.
    zombie::setUpHitPoints(*this, HP);
    audioSource = getComponent<AudioSource>();
    agent = getComponent<NavMeshAgent>();
    Player = scene().findWithTag("Player");
    animator = gameObject().getComponentInChildren<Animator>();
}

void Zombi::update() {
    GameObject* player = Player.get();
    if (!player) return;
    const Vec3 position = transform().position(), target = player->transform().position();
    dist = distance(target, position);
    // The limit is 1, not 0: at 11 HP one entry of fire leaves 1 and the zombie falls. fallen_
    // keeps a second ragdoll from being made, since the object outlives this call.
    if (HP <= kDeadAt && !fallen_) {
        fallen_ = true;
        if (!Rangbol.empty()) scene().instantiateTemplate(Rangbol.id, position, transform().rotation());
        scene().destroy(gameObject()); // at the end of this frame; the rest of the step still runs
    }
    // The agent is switched on before it gets its speed and destination. The destination is set
    // again every frame because the player moves.
    if (dist > radius) {
        zombie::setAgentOn(*this, true);
        if (agent) {
            agent->speed = wanderspeed;
            agent->setDestination(target);
        }
        fire("Idle", "Attack 0");
    }
    // Both comparisons are strict: at exactly radius neither phase runs, and the agent and
    // triggers stay as they were.
    if (dist < radius) {
        if (!sound) {
            zombie::playOnce(*this, Attack);
            sound = true;
        }
        // With its agent off the zombie stops walking while it attacks; the chase branch switches
        // it on again.
        zombie::setAgentOn(*this, false);
        fire("Attack 0", "Idle");
    }
}

void Zombi::fire(const char* trigger, const char* other) {
    if (!animator) return;
    // Both are fired every frame of their phase: a trigger left over from the other phase would send the
    // animation straight back.
    animator->resetTrigger(other);
    animator->setTrigger(trigger);
}

void Zombi::onTriggerEnter(Collider& other) {
    // Charged once per collider that enters, not per second: staying in one fire costs 10 in all,
    // and walking in again costs another 10.
    if (other.gameObject().compareTag("Fire")) HP -= kFireDamage;
}

} // namespace grim
