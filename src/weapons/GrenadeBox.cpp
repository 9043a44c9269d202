/*
 * Resolves whatever touched the trigger to the player's object and hands the grenades to the
 * thrower there.
 */
#include "weapons/GrenadeBox.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/brosoc.h"

namespace grim {

GRIM_REGISTER(GrenadeBox) {
    t.field("amount", &GrenadeBox::amount, "grenades the box holds");
    t.field("pickupSound", &GrenadeBox::pickupSound, "sound of taking the box");
}

void GrenadeBox::onTriggerEnter(Collider& other) {
    if (taken_) return;
    Rigidbody* body = other.attachedRigidbody();
    // Going through the body lets a collider on a child object count as the player.
    GameObject& who = body ? body->gameObject() : other.gameObject();
    if (!who.compareTag("Player")) return;
    brosoc* thrower = who.getComponentInChildren<brosoc>(true);
    // Decided before taken_ is set, so a box refused now can still be taken later.
    if (!thrower || thrower->grenades == brosoc::kUnlimited) return;
    taken_ = true;
    thrower->addGrenades(amount);
    // A source on the box would go with it.
    if (auto* source = who.getComponent<AudioSource>(); source && !pickupSound.empty())
        source->playOneShot(pickupSound);
    scene().destroy(gameObject());
}

} // namespace grim
