/*
 * Looks along the bullet's forward axis every frame and acts on what the ray finds there. start()
 * schedules the timed removal, update() applies the strike rules, and remove() ends the bullet
 * early. Removal takes effect at the end of the frame, so update() runs on after remove() and
 * removing_ carries that news to the later steps.
 */
#include "weapons/BulletScript.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace grim {

GRIM_REGISTER(BulletScript) {
    t.field("maxDistance", &BulletScript::maxDistance, "ray length");
    t.field("ignoreLayer", &BulletScript::ignoreLayer, "mask of layers the ray passes through");
    t.field("decalHitWall", &BulletScript::decalHitWall,
            "template left on level geometry; empty: never strikes");
    t.field("floatInfrontOfWall", &BulletScript::floatInfrontOfWall, "decal offset from the surface");
    t.field("iskraEffect", &BulletScript::iskraEffect, "template: sparks on level geometry");
    t.field("bloodEffect", &BulletScript::bloodEffect, "template spawned on a zombie");
    t.field("impactForce", &BulletScript::impactForce, "push on a physics body in its way, every frame");
    t.field("lifetime", &BulletScript::lifetime, "seconds before it removes itself; 0 keeps it");
}

void BulletScript::start() {
    if (lifetime > 0) scene().destroy(gameObject(), lifetime);
}

void BulletScript::update() {
    // The mask names the layers to skip, so it is inverted for the ray: 0 lets it meet every
    // layer.
    const auto found =
        services().physics->raycast(transform().position(), transform().forward(), maxDistance, ~ignoreLayer);
    if (!found || !found->collider) return;
    const RaycastHit& hit = *found;
    // The tags are read from the body's object when the collider has a body, otherwise from the
    // collider's own.
    GameObject& target = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
    const Quat facing = Quat::lookRotation(hit.normal, Vec3::up());
    if (!decalHitWall.empty()) {
        if (target.compareTag("LevelPart")) {
            // The decal is lifted off along the normal so that it does not lie in the wall's own
            // plane; the sparks start at the exact point.
            scene().instantiateTemplate(decalHitWall.id, hit.point + hit.normal * floatInfrontOfWall, facing);
            if (!iskraEffect.empty()) scene().instantiateTemplate(iskraEffect.id, hit.point, facing);
            remove();
        }
        if (target.compareTag("Zombi") && !removing_) {
            target.sendMessage("damage");
            if (!bloodEffect.empty()) scene().instantiateTemplate(bloodEffect.id, hit.point, facing);
            remove();
        }
    }
    // This also runs in the frame of a strike, and with no decal template it repeats each frame
    // the ray meets a body.
    if (hit.rigidbody) hit.rigidbody->addForce(-hit.normal * impactForce, ForceMode::Force);
}

void BulletScript::remove() {
    if (removing_) return;
    removing_ = true;
    scene().destroy(gameObject());
}

} // namespace grim
