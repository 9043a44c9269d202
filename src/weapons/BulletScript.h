#pragma once
// A self-steering bullet: every frame it casts a ray along its own forward axis. With a decal template set,
// striking level geometry ("LevelPart") leaves the decal (and sparks) and removes the bullet, striking a
// zombie ("Zombi") sends it "damage", spawns blood and removes the bullet; whatever the ray finds, a physics
// body is pushed along the reversed surface normal. Every bullet also removes itself `lifetime` seconds after
// it comes to life, so one that never strikes tagged geometry does not cast its ray for ever.
#include "platform/Component.h"
#include "platform/Layers.h"

namespace grim {

class BulletScript : public Component {
    GRIM_COMPONENT(BulletScript, Component)
  public:
    float maxDistance = 1000000;
    LayerMask ignoreLayer = 0;
    AssetRef decalHitWall; // may be empty: the bullet then only pushes bodies until its lifetime ends
    float floatInfrontOfWall = 0;
    AssetRef iskraEffect; // sparks where it strikes level geometry; may be empty
    AssetRef bloodEffect;
    float impactForce = 100;
    float lifetime = 5; // seconds; 0 or less keeps it until it strikes

  protected:
    void start() override;
    void update() override;

  private:
    bool removing_ = false; // its removal is asked for once
    void remove();
};

} // namespace grim
