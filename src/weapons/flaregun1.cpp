/*
 * Runs a one-shot launcher that keeps its own count of loaded and spare flares. update() turns a
 * press of "Fire1" into a launch or the empty click, and R into a reload; both wait until no clip
 * is playing, so the clips set the pace of the weapon. Shoot() and Reload() move the counts and
 * start the clip and sound, and the launch itself is launchFlare() from the flare gun.
 */
#include "weapons/flaregun1.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "weapons/flaregun.h"

namespace grim {

GRIM_REGISTER(flaregun1) {
    t.field("flareBullet", &flaregun1::flareBullet, "template of the launched flare");
    t.field("barrelEnd", &flaregun1::barrelEnd, "launch point and direction");
    t.field("muzzleParticles", &flaregun1::muzzleParticles, "template spawned at the barrel on each shot");
    t.field("flareShotSound", &flaregun1::flareShotSound, "shot sound");
    t.field("noAmmoSound", &flaregun1::noAmmoSound, "played on a press with nothing loaded");
    t.field("reloadSound", &flaregun1::reloadSound, "played when a spare flare is loaded");
    t.field("bulletSpeed", &flaregun1::bulletSpeed, "launch impulse");
    t.field("maxSpareRounds", &flaregun1::maxSpareRounds, "most spare flares");
    t.field("spareRounds", &flaregun1::spareRounds, "spare flares");
    t.field("currentRound", &flaregun1::currentRound, "flares loaded");
}

void flaregun1::awake() {
    clips_ = getComponent<Animation>();
    audio_ = getComponent<AudioSource>();
}

void flaregun1::update() {
    const VirtualInput& in = *services().input;
    if (in.getButtonDown("Fire1") && !clipPlaying()) {
        // With the default counts nothing is loaded at first, so the first press lands here until
        // R has been used.
        if (currentRound <= 0) {
            if (clips_) clips_->play("noAmmo");
            play(noAmmoSound);
        } else {
            Shoot();
        }
    }
    // The clip test is made afresh, because the branch above may have started a clip on this same
    // frame.
    if (in.getKeyDown(Key::R) && !clipPlaying()) Reload();
}

void flaregun1::Shoot() {
    currentRound = std::max(currentRound - 1, 0);
    if (clips_) clips_->crossFade("Shoot");
    play(flareShotSound);
    const Transform& from = barrelEnd ? barrelEnd->transform() : transform();
    launchFlare(scene(), from, flareBullet, muzzleParticles, static_cast<float>(bulletSpeed));
}

// One spare becomes the loaded flare: from 0 loaded and 3 spare it goes to 1 and 2, and a second
// call changes nothing until that flare is fired.
void flaregun1::Reload() {
    // Only an empty launcher takes a spare flare.
    if (spareRounds <= 0 || currentRound != 0) return;
    play(reloadSound);
    --spareRounds;
    ++currentRound;
    if (clips_) clips_->crossFade("Reload");
}

// Without a clip player this is false, so input is then never held back.
bool flaregun1::clipPlaying() const {
    return clips_ && clips_->isPlaying();
}

void flaregun1::play(const AssetRef& sound) {
    if (audio_ && !sound.empty()) audio_->playOneShot(sound);
}

} // namespace grim
