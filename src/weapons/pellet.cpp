/*
 * Takes hp off a simple enemy when a collision with it begins.
 */
#include "weapons/pellet.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "zombies/Enemy.h"

namespace grim {

GRIM_REGISTER(pellet) {
    t.field("damage", &pellet::damage, "hp taken off a simple enemy it touches");
}

void pellet::onCollisionEnter(const Collision& collision) {
    if (!collision.collider) return;
    // The enemy must be on the touched collider's own object; hp is only lowered here, with no
    // floor at 0.
    if (auto* enemy = collision.collider->gameObject().getComponent<Enemy>()) enemy->hp -= damage;
}

} // namespace grim
