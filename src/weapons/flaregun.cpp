/*
 * Runs the flare gun's frame on top of the handling inherited from GunHandling, and holds the
 * launch routine that flaregun1 uses too. awake() finds the sound source and the read-out and lets
 * the base class resolve the rest; update() then walks the handling steps in a fixed order with
 * firing in the middle. Shoot() picks the launch point, hands over to launchFlare() and finishes
 * with the recoil.
 */
#include "weapons/flaregun.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace grim {

GRIM_REGISTER(flaregun) {
    t.field("flareBullet", &flaregun::flareBullet, "template of the launched flare");
    t.field("barrelEnd", &flaregun::barrelEnd, "launch point and direction");
    t.field("muzzleParticles", &flaregun::muzzleParticles, "template spawned at the barrel on each shot");
    t.field("flareShotSound", &flaregun::flareShotSound, "shot sound");
    t.field("bulletSpeed", &flaregun::bulletSpeed, "launch impulse");
    t.field("spareRounds", &flaregun::spareRounds, "spare flares, raised by flare pick-ups");
    t.field("maxSpareRounds", &flaregun::maxSpareRounds, "most spare flares");
    t.field("flareAnimator", &flaregun::flareAnimator, "animator of the hands and the gun; may be left out");
}

// The push is an impulse, so a heavier flare leaves more slowly: a speed of 2000 gives 200 units
// per second to a mass of 10. A template without a Rigidbody is still placed but gets no push, and
// an empty flare reference leaves just the muzzle effect.
void launchFlare(Scene& scene, const Transform& from, const AssetRef& flare, const AssetRef& muzzle,
                 float speed) {
    const Vec3 position = from.position();
    const Quat rotation = from.rotation();
    if (!flare.empty())
        if (GameObject* copy = scene.instantiateTemplate(flare.id, position, rotation))
            if (auto* body = copy->getComponent<Rigidbody>())
                body->addForce(from.forward() * speed, ForceMode::Impulse);
    if (!muzzle.empty()) scene.instantiateTemplate(muzzle.id, position, rotation);
}

void flaregun::awake() {
    // Handed on to resolveHandling() as well, so gaps found by the shared set-up are reported in
    // the same wording and name this object.
    auto missing = [&](const std::string& what) {
        scene().log().error("flaregun on " + gameObject().path() + ": " + what +
                            "; the steps that need it are skipped");
    };
    audioSource = getComponent<AudioSource>();
    if (GameObject* ammo = scene().findByName("Ammo")) txtBullets = ammo->getComponent<Text>();
    if (!txtBullets) missing("no object named \"Ammo\" with a Text");
    resolveHandling(missing);
}

void flaregun::onFirstEnable() {
    if (prizel) prizel->setActive(false);
}

void flaregun::update() {
    const float dt = scene().time().deltaTime;
    if (txtBullets) txtBullets->text = "///";
    if (flareAnimator) setHandsMovement(*flareAnimator);
    handSensitivity();
    // Placing comes before firing, so a shot on this frame starts from the gun's new place.
    PositionGun(dt);
    // While a panel holds the pointer free (a keypad, a note, the end panel), the clicks are the panel's.
    if (!scene().screen().pointerFree() && services().input->getButtonDown("Fire1")) Shoot();
    CrossHairExpansionWhenWalking(dt);
    RotationGun(dt);
    mirrorAimState(flareAnimator.get());
    aimingStep(dt, !Fire2);
}

// Nothing here limits the rate or checks a count; the press test in update() is what keeps it to
// one flare a press.
void flaregun::Shoot() {
    if (audioSource && !flareShotSound.empty()) audioSource->playOneShot(flareShotSound);
    const Transform& from = barrelEnd ? barrelEnd->transform() : transform();
    launchFlare(scene(), from, flareBullet, muzzleParticles, static_cast<float>(bulletSpeed));
    // Recoil comes last, so it cannot turn the flare that has just left.
    RecoilMath();
}

} // namespace grim
