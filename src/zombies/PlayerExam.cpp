/*
 * Alerts AI zombies to the player in two ways that both end in OnAware. While the left button is
 * held, update calls Fire each frame, and Fire searches a sphere around the player; a trigger
 * contact alerts just the zombie that was touched. No alert is remembered here, so what follows
 * from repeated ones is up to the brain.
 */
#include "zombies/PlayerExam.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "zombies/AI.h"

namespace grim {

GRIM_REGISTER(PlayerExam) {
    t.field("shoot", &PlayerExam::shoot, "sound played while the primary pointer button is held");
    t.field("soundIntensity", &PlayerExam::soundIntensity, "radius within which zombies hear the player");
    t.field("zombiLayer", &PlayerExam::zombiLayer, "layers searched for zombies");
    t.field("audioSource", &PlayerExam::audioSource, "the player's own, taken when it comes to life");
    t.messageAndMethod("Fire", &PlayerExam::Fire);
}

void PlayerExam::awake() {
    audioSource = getComponent<AudioSource>();
}

void PlayerExam::update() {
    const VirtualInput* input = services().input;
    if (input && input->getMouseButton(MouseButton::Left)) Fire();
}

void PlayerExam::Fire() {
    // Held for many frames: one sound at a time rather than a new one every frame.
    if (audioSource && !shoot.empty() && !audioSource->isPlaying()) audioSource->playOneShot(shoot);
    // This search runs even when no new sound was started, so a held button alerts on every frame.
    // The brain is looked up on the collider's own object and is told once for each matching
    // collider.
    for (Collider* c : services().physics->overlapSphere(transform().position(), soundIntensity, zombiLayer))
        if (AI* brain = c->gameObject().getComponent<AI>()) brain->OnAware();
}

void PlayerExam::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Zombi")) return;
    if (AI* brain = other.gameObject().getComponent<AI>()) brain->OnAware();
}

} // namespace grim
