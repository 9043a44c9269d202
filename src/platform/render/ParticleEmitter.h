#pragma once
// A spray of camera-facing sprites (sparks, smoke, blood, flare glow): particles leave the object's
// position inside a cone around its forward axis, fall with gravity, slow with drag, and change size and
// colour over their life. A burst comes when the emitter is enabled, then `rate` a second while it runs.
// Particles live in the world, so they stay where they were thrown when the emitter moves. The spray is
// picture only: it draws from a random source of its own, so effects never change what the game rolls.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace grim {

class ParticleEmitter : public Component {
    GRIM_COMPONENT(ParticleEmitter, Component)
public:
    AssetRef texture;       // "spark", "smoke", "blood", "spot", ...; none: a soft round spot
    bool additive = false;  // adds light (sparks, flames) instead of covering (smoke, blood)
    Color startColor;
    Color endColor{1, 1, 1, 0};
    float startSize = 0.2f; // metres
    float endSize = 0.05f;
    float sizeScale = 1;    // scales every particle's size, living ones too: a fading smoke shrinks to 0
    float lifetime = 0.6f;  // seconds, each particle ±25 %
    float speed = 3;        // metres per second at the start, ±30 %
    float spread = 25;      // half-angle of the cone around forward, degrees (180: every way)
    float gravity = 1;      // times the world's 9.81 m/s² downwards
    float drag = 0;         // share of the speed lost per second
    int burst = 12;
    float rate = 0;         // particles a second while running
    int maxParticles = 256;

    struct Particle {
        Vec3 position, velocity;
        float age = 0, life = 1, rotation = 0, spin = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // Throws `count` particles now (at most up to maxParticles alive).
    void emit(int count);
    // The particle's size (times sizeScale) and colour at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

protected:
    void awake() override;
    void onEnable() override { emit(burst); }
    void update() override;

private:
    Random random_;
    std::vector<Particle> particles_;
    float owed_ = 0; // particles the rate has earned but not yet thrown
};

} // namespace grim
