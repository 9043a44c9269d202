#pragma once
// A simple spread gun for the simple enemies: each press of "Fire1" casts `pelletCount` rays from
// `BarrelExit`, each turned from the barrel's aim towards a random orientation by at most `spreaAngle`
// degrees. A ray on an `Enemy` leaves the decal and takes `damage` off its hp; on level geometry it leaves
// the decal; a hit physics body is pushed along the reversed surface normal, as the other weapons push.
#include <vector>

#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"

namespace grim {

class ShootGun : public Component {
    GRIM_COMPONENT(ShootGun, Component)
  public:
    int pelletCount = 0;
    float spreaAngle = 0; // degrees
    float damage = 0;
    ObjectRef BarrelExit; // where the rays start and which way they aim
    LayerMask LayerMaskToHit = kDefaultQueryMask;
    float impactForce = 0;
    AssetRef decalHitWall;
    std::vector<Quat> pellets; // one random orientation per pellet, sized when it comes to life

    void fire();

  protected:
    void awake() override;
    void update() override;
};

} // namespace grim
