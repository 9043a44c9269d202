#pragma once
// A launched flare: burns for `flareTimer` + 1 seconds and is removed. On every frame of its life its light,
// its sound and its smoke fade, and it blasts around itself: bodies within `radius` are pushed away (twice,
// as a blast does), zombie hit zones get Hit(`Damage`) and destructible objects damage(). Its own body is
// left out, so the flare is not blown off by its own blast. The blast effect `vzriv` is copied at most once
// every kBlastEffectInterval seconds, so a burning flare keeps a few copies alive rather than one per frame.
// The flare does not hurt the player.
#include "platform/Component.h"

namespace grim {

class AudioSource;
class Light;
class ParticleEmitter;
class Rigidbody;

class flarebullet : public Component {
    GRIM_COMPONENT(flarebullet, Component)
  public:
    static constexpr float kBlastEffectInterval = 0.1f;

    float flareTimer = 9; // removed this + 1 seconds after launch
    float smooth = 2.4f;  // fade rate of the light, its range and the sound
    AssetRef vzriv;       // blast effect template
    float force = 700;    // blast push
    float radius = 10;    // blast radius
    int Damage = 0;       // per blast to each zombie hit zone in the radius
    AssetRef flareBurningSound;

    // One blast at the flare's position (the push, the hits, the effect when it is due).
    void Vzriv();

  protected:
    void start() override;
    void update() override;

  private:
    bool isOwn(const Collider& collider) const;

    ComponentRef<Light> light_;
    ComponentRef<AudioSource> sound_;
    ComponentRef<ParticleEmitter> smoke_;
    ComponentRef<Rigidbody> body_;
    float sinceEffect_ = kBlastEffectInterval; // the first blast shows its effect
};

} // namespace grim
