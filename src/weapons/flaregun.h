#pragma once
// The flare gun: a hand-held gun that launches a burning flare (a physics body) instead of casting a ray.
// It is handled like the firearms (GunHandling: placement, sway, recoil, aim toggle, zoom, crosshair), but
// has no magazine, reload or scope: every press of "Fire1" launches a flare, and the read-out shows "///".
// `spareRounds` counts the flares the pick-ups have brought (up to `maxSpareRounds`); firing spends none.
//
// The object is named "flaregun" (the flare pick-ups find it by that name, hidden or not) and tagged
// "flaregun".
//
// Per frame, in this order: the read-out, the animator's movement parameters, the look sensitivity,
// placing the gun, firing, the crosshair spread, sway, the aim-state mirror, aiming and zoom.
#include "platform/Component.h"
#include "weapons/GunHandling.h"

namespace grim {

class Animator;
class AudioSource;
class Text;

class flaregun : public GunHandling {
    GRIM_COMPONENT(flaregun, GunHandling)
  public:
    AssetRef flareBullet;     // template of the flare (a physics body with flarebullet)
    ObjectRef barrelEnd;      // launch point and direction; the gun itself when left out
    AssetRef muzzleParticles; // template spawned at the barrel on each shot
    AssetRef flareShotSound;
    int bulletSpeed = 2000; // launch impulse
    int spareRounds = 3;    // raised by flare pick-ups
    int maxSpareRounds = 5;
    ComponentRef<Animator> flareAnimator; // the hands; may be left out

  protected:
    void awake() override;
    void onFirstEnable() override;
    void update() override;

  private:
    void Shoot();

    ComponentRef<AudioSource> audioSource;
    ComponentRef<Text> txtBullets;
};

// Launches a copy of `flare` from `from` (position and forward axis) with an impulse of `speed`, and spawns
// `muzzle` there. Shared by the flare gun and the stand-alone launcher.
void launchFlare(Scene& scene, const Transform& from, const AssetRef& flare, const AssetRef& muzzle,
                 float speed);

} // namespace grim
