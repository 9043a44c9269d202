/*
 * Fades a burning flare and makes it blast its surroundings on every frame until it is removed.
 * start() looks up the light, sound, smoke and body once and books the removal; update() eases the
 * first three towards zero and then calls Vzriv(), which takes one sphere query and uses it for
 * the hits and both pushes. The two share sinceEffect_: update() adds the frame time and Vzriv()
 * resets it, which limits the effect copies but not the pushes or the damage.
 */
#include "weapons/flarebullet.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEmitter.h"
#include "zombies/Health.h"
#include "zombies/InputDamage.h"

namespace grim {

GRIM_REGISTER(flarebullet) {
    t.field("flareTimer", &flarebullet::flareTimer, "the flare is removed this + 1 seconds after launch");
    t.field("smooth", &flarebullet::smooth, "fade rate of the light, its range and the sound");
    t.field("vzriv", &flarebullet::vzriv, "blast effect template, copied at most every 0.1 s");
    t.field("force", &flarebullet::force, "blast push on bodies");
    t.field("radius", &flarebullet::radius, "blast radius; the push falls off to nothing there");
    t.field("Damage", &flarebullet::Damage, "per blast to each zombie hit zone in the radius");
    t.field("flareBurningSound", &flarebullet::flareBurningSound, "played once at launch");
}

void flarebullet::start() {
    sound_ = gameObject().getComponentInChildren<AudioSource>();
    light_ = gameObject().getComponentInChildren<Light>();
    smoke_ = gameObject().getComponentInChildren<ParticleEmitter>();
    body_ = getComponent<Rigidbody>();
    if (sound_ && !flareBurningSound.empty()) sound_->playOneShot(flareBurningSound);
    // The removal is booked once here, so update() keeps no count of the flare's life; with the
    // default flareTimer of 9 it falls 10 seconds after this call.
    scene().destroy(gameObject(), flareTimer + 1);
}

void flarebullet::update() {
    const float dt = scene().time().deltaTime;
    if (Light* l = light_.get()) {
        // Each frame closes the share smooth * dt of what is left, so the fade is quick at first
        // and then slows: at smooth 2.4 and a frame of 0.02 s, an intensity of 1 becomes 0.952,
        // then about 0.906.
        l->intensity = lerp(l->intensity, 0, smooth * dt);
        l->range = lerp(l->range, 0, smooth * dt);
    }
    if (AudioSource* s = sound_.get()) s->volume = lerp(s->volume, 0, smooth * dt);
    // The smoke shrinks at its own fixed rate, which `smooth` does not change.
    if (ParticleEmitter* p = smoke_.get()) p->sizeScale = lerp(p->sizeScale, 0, 5 * dt);
    sinceEffect_ += dt;
    Vzriv();
}

void flarebullet::Vzriv() {
    const Vec3 center = transform().position();
    // The timer restarts from 0 and drops any excess, so copies fall on whole frames: with frames
    // of 0.04 s it reaches 0.12 on the third, and the effect comes every 0.12 s.
    if (sinceEffect_ >= kBlastEffectInterval && !vzriv.empty()) {
        scene().instantiateTemplate(vzriv.id, center, transform().rotation());
        sinceEffect_ = 0;
    }
    // One query serves both pushes: nothing moves between them (the forces act at the next physics step),
    // and hits or damage remove nothing at once.
    const std::vector<Collider*> inReach = services().physics->overlapSphere(center, radius, kAllLayers);
    for (Collider* collider : inReach) {
        if (isOwn(*collider)) continue;
        if (Rigidbody* body = collider->attachedRigidbody()) body->addExplosionForce(force, center, radius);
        GameObject& hit = collider->gameObject();
        // Both lookups are made on the object that carries the collider, not on its body or
        // parents, so a hit zone or destructible must sit beside its collider.
        if (auto* zone = hit.getComponent<InputDamage>()) zone->Hit(static_cast<float>(Damage));
        if (auto* destructible = hit.getComponent<Health>()) destructible->damage();
    }
    // The bodies get the push a second time.
    for (Collider* collider : inReach)
        if (Rigidbody* body = collider->attachedRigidbody(); body && !isOwn(*collider))
            body->addExplosionForce(force, center, radius);
}

// The body test settles the common case; the climb through the parents also finds colliders below
// the flare that are attached to another body or to none.
bool flarebullet::isOwn(const Collider& collider) const {
    if (body_ && collider.attachedRigidbody() == body_.get()) return true;
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
        if (o == &gameObject()) return true;
    return false;
}

} // namespace grim
