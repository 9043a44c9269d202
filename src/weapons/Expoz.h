#pragma once
// An explosive (tag "Expoz": a barrel, a grenade). Every "damage" message takes 100 of its health; the
// first frame it finds its health at 0 or below it explodes: the optional explosion effect, an explosion
// push on the body of every collider in reach (twice over), Hit(Damage) on every zombie hit zone collider in
// reach, 60 off the player's hit points once per blast however many of the player's colliders it reaches,
// and then it removes itself.
#include "platform/Component.h"

namespace grim {

class Expoz : public Component {
    GRIM_COMPONENT(Expoz, Component)
  public:
    static constexpr float kMessageDamage = 100; // health one "damage" message takes
    static constexpr int kPlayerDamage = 60;     // hit points a blast takes from the player

    float maxHealth = 100; // the remaining health, whatever the name says
    float radius = 10;     // blast radius, also the reach of the push
    float force = 700;     // blast push
    int Damage = 0;        // to each zombie hit zone in reach
    bool makeExplosion = false;
    AssetRef explosion; // explosion effect template

    void damage() { maxHealth -= kMessageDamage; }
    void Explode();

  protected:
    void update() override;

  private:
    void pushBodies(Vec3 center) const;
    bool exploded_ = false; // removal waits for the end of the frame: one blast only
};

} // namespace grim
