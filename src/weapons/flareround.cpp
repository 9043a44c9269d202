/*
 * Gives the flare gun one spare flare when the player enters the trigger, then removes the
 * pick-up. start() and onTriggerEnter() both go through findGun(), and taken_ guards the time
 * between the take and the removal.
 */
#include "weapons/flareround.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/GunHandling.h"
#include "weapons/flaregun.h"

namespace grim {

GRIM_REGISTER(flareround) {
    t.field("pickupSound", &flareround::pickupSound, "played once when a flare is taken");
}

void flareround::start() {
    findGun();
}

void flareround::findGun() {
    if (GameObject* gun = findNamedIncludingHidden(scene(), "flaregun")) gun_ = gun->getComponent<flaregun>();
    if (!gun_)
        logOnce(LogLevel::Error, "flareround on " + gameObject().path() +
                                     ": no object named \"flaregun\" with a flaregun component");
}

void flareround::onTriggerEnter(Collider& other) {
    // The object stays in the world while its sound plays, so the player can enter the trigger
    // again before it is gone.
    if (taken_) return;
    const Rigidbody* body = other.attachedRigidbody();
    // The player's tag may be on the body or on the touching collider's own object, so both are
    // tested.
    const GameObject& who = body ? body->gameObject() : other.gameObject();
    if (!who.compareTag("Player") && !other.gameObject().compareTag("Player")) return;
    if (!gun_) findGun();
    flaregun* gun = gun_.get();
    // Leaving before taken_ is set keeps the pick-up usable: at 5 of 5 nothing happens, and a
    // later touch at 4 brings the gun to 5.
    if (!gun || gun->spareRounds >= gun->maxSpareRounds) return;
    taken_ = true;
    ++gun->spareRounds;
    float soundLength = 0;
    if (!pickupSound.empty()) {
        if (auto* source = getComponent<AudioSource>()) source->playOneShot(pickupSound);
        if (services().audio) soundLength = services().audio->clipLength(pickupSound.id);
    }
    scene().destroy(gameObject(), soundLength);
}

} // namespace grim
