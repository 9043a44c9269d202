/*
 * Waits for its health to run out, or for a direct call such as GrenadeFuse makes, and then deals
 * one blast to everything in a sphere. Damage messages only lower the health; update() notices the
 * result, so the blast does not run inside the sender's call. Explode() pushes, hurts, pushes
 * again and then asks for removal.
 */
#include "weapons/Expoz.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/Character.h"
#include "zombies/InputDamage.h"

namespace grim {

GRIM_REGISTER(Expoz) {
    t.field("maxHealth", &Expoz::maxHealth, "remaining health; each \"damage\" takes 100, at 0 it explodes");
    t.field("radius", &Expoz::radius, "blast radius");
    t.field("force", &Expoz::force, "blast push on physics bodies");
    t.field("Damage", &Expoz::Damage, "damage to each zombie hit zone in the blast");
    t.field("makeExplosion", &Expoz::makeExplosion, "spawn the explosion effect");
    t.field("explosion", &Expoz::explosion, "template of the explosion effect");
    t.message("damage", &Expoz::damage);
    t.method("Explode", &Expoz::Explode);
}

void Expoz::update() {
    // With 250 health the third message brings it to -50 and sets it off.
    if (maxHealth <= 0) Explode();
}

void Expoz::Explode() {
    if (exploded_) return;
    // Raised before any effect, so a call that comes back here during the blast returns at once.
    exploded_ = true;
    const Vec3 center = transform().position();
    if (makeExplosion && !explosion.empty())
        scene().instantiateTemplate(explosion.id, center, transform().rotation());

    std::vector<const Character*> hurt; // the player is hurt once per blast, not once per collider
    for (Collider* collider : services().physics->overlapSphere(center, radius, kAllLayers)) {
        // The push goes by collider: a body with three colliders in reach gets three here and
        // three more from pushBodies().
        if (Rigidbody* body = collider->attachedRigidbody()) body->addExplosionForce(force, center, radius);
        // Hit zones are looked up on the collider's own object, not the body's, so each part of a
        // zombie takes its own damage.
        GameObject& hit = collider->gameObject();
        if (auto* zone = hit.getComponent<InputDamage>()) zone->Hit(static_cast<float>(Damage));
        if (auto* character = hit.getComponent<Character>();
            character && std::find(hurt.begin(), hurt.end(), character) == hurt.end()) {
            hurt.push_back(character);
            character->HP -= kPlayerDamage;
        }
    }
    pushBodies(center); // the bodies get the push a second time
    scene().destroy(gameObject());
}

void Expoz::pushBodies(Vec3 center) const {
    // The sphere is searched afresh, so the second push reaches what is there after the hits
    // above.
    for (Collider* collider : services().physics->overlapSphere(center, radius, kAllLayers))
        if (Rigidbody* body = collider->attachedRigidbody()) body->addExplosionForce(force, center, radius);
}

} // namespace grim
