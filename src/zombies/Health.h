#pragma once
// A destructible object: an explosive barrel, a crate that bursts into flames. It loses health to the
// "damage" message and to blasts, catches fire at half health and, at zero, leaves a wreck, spawns an
// explosion, pushes and hurts everything within its blast radius and removes itself. A neighbouring
// barrel driven to zero by the blast goes off in its own next check, so barrels explode in chains.
#include "platform/Component.h"

namespace grim {

class Health : public Component {
    GRIM_COMPONENT(Health, Component)
public:
    static constexpr float kMessageDamage = 50; // health one "damage" message, or one blast, takes away
    static constexpr float kFireAt = 50;        // the flames come on at or below this

    bool canDie = true;    // whether reaching zero destroys the object
    int Damage = 0;        // passed to hit zones caught in the blast
    float maxHealth = 100; // the current health (lowered and tested, whatever the name says)
    bool replaceWhenDead = false;
    AssetRef deadReplacement; // template of the wreck left behind
    bool makeExplosion = false;
    AssetRef explosion; // template of the explosion effect
    ObjectRef fire;     // flames, inactive until half health
    float force = 700;  // explosion force on rigid bodies in the blast
    float radius = 10;  // blast radius, also the fall-off radius of the force
    bool dead = false;  // set once it has died

    // The "damage" message.
    void damage() { maxHealth -= kMessageDamage; }
    // The per-frame check: death at zero (when it can die), flames at half.
    void ChangeHealth();

protected:
    void update() override { ChangeHealth(); }

private:
    void Die();
    void pushBodiesInBlast(Vec3 center) const;
};

} // namespace grim
