/*
 * Turns one press into a burst of independent hitscan rays. update gates the press and calls fire,
 * which is also registered as a method and so can run without that gate. fire sizes the pellet
 * list again for each shot, then draws, casts and settles one ray at a time, so the damage and
 * pushes of several rays on one target add up.
 */
#include "weapons/ShootGun.h"

#include <algorithm>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "zombies/Enemy.h"

namespace grim {

GRIM_REGISTER(ShootGun) {
    t.field("pelletCount", &ShootGun::pelletCount, "rays per shot");
    t.field("spreaAngle", &ShootGun::spreaAngle, "largest deviation of a ray from the aim, degrees");
    t.field("damage", &ShootGun::damage, "hp a ray takes off a simple enemy");
    t.field("BarrelExit", &ShootGun::BarrelExit, "where the rays start and aim");
    t.field("LayerMaskToHit", &ShootGun::LayerMaskToHit, "layers the rays hit");
    t.field("impactForce", &ShootGun::impactForce, "push on a hit physics body");
    t.field("decalHitWall", &ShootGun::decalHitWall, "template left where a ray hits an enemy or geometry");
    t.method("fire", &ShootGun::fire);
}

void ShootGun::awake() {
    pellets.assign(static_cast<std::size_t>(std::max(pelletCount, 0)), Quat{});
}

void ShootGun::update() {
    if (!scene().screen().pointerFree() && services().input->getButtonDown("Fire1")) fire();
}

void ShootGun::fire() {
    if (!BarrelExit) {
        logOnce(LogLevel::Warning, "ShootGun on " + gameObject().path() + ": no BarrelExit");
        return;
    }
    // pelletCount may have changed since awake; a negative count becomes 0 instead of a huge
    // unsigned size.
    pellets.resize(static_cast<std::size_t>(std::max(pelletCount, 0)));
    const Transform& barrel = BarrelExit->transform();
    for (Quat& pellet : pellets) {
        pellet = scene().random().rotation();
        // The turn stops at spreaAngle: with 5, an orientation 90 degrees off gives a ray turned
        // by 5, and one 3 degrees off is reached exactly.
        const Quat turned = rotateTowards(barrel.rotation(), pellet, spreaAngle);
        const auto found =
            services().physics->raycast(barrel.position(), turned * Vec3::forward(),
                                        std::numeric_limits<float>::infinity(), LayerMaskToHit);
        if (!found || !found->collider) continue;
        const RaycastHit& hit = *found;
        auto spawnDecal = [&] {
            if (!decalHitWall.empty()) scene().instantiateTemplate(decalHitWall.id, hit.point, turned);
        };
        GameObject& own = hit.collider->gameObject();
        if (auto* enemy = own.getComponent<Enemy>()) {
            spawnDecal();
            enemy->hp -= damage;
        }
        // Enemy is looked up on the collider's own object, but the tag is read from the body's
        // object when there is one, so a child collider counts as its body.
        GameObject& target = hit.rigidbody ? hit.rigidbody->gameObject() : own;
        if (target.compareTag("LevelPart")) spawnDecal();
        // Along the reversed surface normal: the stored push (impactForce times the hit point's position)
        // would depend on where the level's origin lies.
        if (hit.rigidbody) hit.rigidbody->addForce(-hit.normal * impactForce, ForceMode::Force);
    }
}

} // namespace grim
