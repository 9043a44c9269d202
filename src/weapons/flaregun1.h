#pragma once
// A simple flare launcher with its own flare count: it holds one loaded flare (`currentRound`) and spare
// ones (`spareRounds`). A press of "Fire1" launches the loaded flare, or plays "noAmmo" when it is empty;
// the key R loads a spare flare into an empty launcher. Its clips ("Shoot", "Reload", "noAmmo") play on the
// legacy clip player of the same object, and input is ignored while one plays.
#include "platform/Component.h"

namespace grim {

class Animation;
class AudioSource;

class flaregun1 : public Component {
    GRIM_COMPONENT(flaregun1, Component)
  public:
    AssetRef flareBullet;     // template of the flare
    ObjectRef barrelEnd;      // launch point and direction; the launcher itself when left out
    AssetRef muzzleParticles; // template spawned at the barrel on each shot
    AssetRef flareShotSound, noAmmoSound, reloadSound;
    int bulletSpeed = 2000; // launch impulse
    int maxSpareRounds = 5;
    int spareRounds = 3;
    int currentRound = 0; // flares loaded; a reload loads one

  protected:
    void awake() override;
    void update() override;

  private:
    void Shoot();
    void Reload();
    bool clipPlaying() const;
    void play(const AssetRef& sound);

    ComponentRef<Animation> clips_;
    ComponentRef<AudioSource> audio_;
};

} // namespace grim
