/*
 * Checks the object's health once a frame and sets it off when that runs out. Messages and
 * neighbouring blasts merely lower maxHealth; the reaction waits for the object's own next check.
 * A chain of barrels therefore spreads from check to check, and Die() never calls itself through a
 * neighbour.
 */
#include "zombies/Health.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/Character.h"
#include "zombies/InputDamage.h"

namespace grim {

GRIM_REGISTER(Health) {
    t.field("canDie", &Health::canDie, "whether reaching zero health destroys the object");
    t.field("Damage", &Health::Damage, "damage dealt to hit zones caught in the blast");
    t.field("maxHealth", &Health::maxHealth, "the current health; flames at 50, death at 0");
    t.field("replaceWhenDead", &Health::replaceWhenDead, "leave deadReplacement behind on death");
    t.field("deadReplacement", &Health::deadReplacement, "template of the wreck left behind");
    t.field("makeExplosion", &Health::makeExplosion, "spawn explosion on death");
    t.field("explosion", &Health::explosion, "template of the explosion effect");
    t.field("fire", &Health::fire, "flames switched on at half health");
    t.field("force", &Health::force, "explosion force on rigid bodies in the blast");
    t.field("radius", &Health::radius, "blast radius in world units; the force falls off to nothing there");
    t.field("dead", &Health::dead, "set once the object has died");
    t.message("damage", &Health::damage);
}

void Health::ChangeHealth() {
    if (maxHealth <= 0 && !dead && canDie) Die();
    // Also reached by an object that cannot die, which goes on burning however far its health
    // drops.
    if (maxHealth <= kFireAt && fire) fire->setActive(true);
}

void Health::Die() {
    // Set before the blast, which can find this object's own collider and lower its health again;
    // the flag keeps a later check from starting a second death.
    dead = true;
    const Vec3 center = transform().position();
    const Quat rotation = transform().rotation();
    if (replaceWhenDead && !deadReplacement.empty())
        scene().instantiateTemplate(deadReplacement.id, center, rotation);
    if (makeExplosion && !explosion.empty()) scene().instantiateTemplate(explosion.id, center, rotation);

    // Everything the blast reaches, once per collider: a body with several colliders is pushed (and a
    // player with several colliders hurt) once for each.
    for (Collider* collider : services().physics->overlapSphere(center, radius, kAllLayers)) {
        GameObject& hit = collider->gameObject();
        if (auto* body = hit.getComponent<Rigidbody>()) body->addExplosionForce(force, center, radius);
        if (auto* zone = hit.getComponent<InputDamage>()) zone->Hit(static_cast<float>(Damage));
        if (auto* character = hit.getComponent<Character>()) character->damage();
        // Taken once per collider: a neighbour at 100 with one collider is left burning at 50,
        // while one with two colliders drops to 0 and explodes at its next check.
        if (auto* other = hit.getComponent<Health>()) other->maxHealth -= kMessageDamage;
    }
    // The bodies get the push a second time.
    pushBodiesInBlast(center);
    scene().destroy(gameObject());
}

// Queries the sphere afresh and touches rigid bodies only, so no damage is dealt twice. A body
// with two colliders in reach gets four pushes in all, two here and two in Die().
void Health::pushBodiesInBlast(Vec3 center) const {
    for (Collider* collider : services().physics->overlapSphere(center, radius, kAllLayers))
        if (auto* body = collider->gameObject().getComponent<Rigidbody>())
            body->addExplosionForce(force, center, radius);
}

} // namespace grim
