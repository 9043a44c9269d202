#include "weapons/WeaponActivate.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"

namespace grim {

GRIM_REGISTER(WeaponActivate) {
    t.field("weapon", &WeaponActivate::weapon, "the weapon object copied to the holder");
    t.field("spawn", &WeaponActivate::spawn, "the holder: the copy's parent and position");
}

void WeaponActivate::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) Act();
}

void WeaponActivate::Act() {
    // The removal waits for the end of the frame: a second collider of the player entering meanwhile must
    // not hand over a second copy.
    if (used_) return;
    used_ = true;
    if (weapon) {
        const Transform& from = weapon->transform();
        GameObject& copy = scene().instantiate(*weapon, from.position(), from.rotation());
        if (spawn) {
            copy.setParent(spawn.get());
            copy.transform().setPosition(spawn->transform().position());
        }
    } else {
        logOnce(LogLevel::Warning, "WeaponActivate: no weapon to hand over");
    }
    scene().destroy(gameObject());
}

} // namespace grim
