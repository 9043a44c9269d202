/*
 * Throws, moves and ages the particles of one emitter in a plain vector that the render list
 * reads. Enabling throws the burst, and each update moves the living, removes the expired and then
 * throws what the rate has earned. That order frees room under maxParticles first and lets new
 * particles start at age 0 where they were thrown. Size and colour are not stored but worked out
 * from age when asked for.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(ParticleEmitter) {
    t.field("texture", &ParticleEmitter::texture, "sprite of each particle: spark, smoke, blood, spot, ...");
    t.field("additive", &ParticleEmitter::additive, "adds light (sparks, flames) instead of covering (smoke)");
    t.field("startColor", &ParticleEmitter::startColor, "colour when thrown");
    t.field("endColor", &ParticleEmitter::endColor, "colour at the end of its life (alpha 0 fades out)");
    t.field("startSize", &ParticleEmitter::startSize, "edge length when thrown, metres");
    t.field("endSize", &ParticleEmitter::endSize, "edge length at the end of its life, metres");
    t.field("sizeScale", &ParticleEmitter::sizeScale, "scales every particle's size, living ones too");
    t.field("lifetime", &ParticleEmitter::lifetime, "seconds each particle lives (±25 %)");
    t.field("speed", &ParticleEmitter::speed, "metres per second when thrown (±30 %)");
    t.field("spread", &ParticleEmitter::spread, "half-angle of the cone around forward, degrees");
    t.field("gravity", &ParticleEmitter::gravity, "times 9.81 m/s² downwards; negative rises (smoke)");
    t.field("drag", &ParticleEmitter::drag, "share of the speed lost per second");
    t.field("burst", &ParticleEmitter::burst, "particles thrown when it is enabled");
    t.field("rate", &ParticleEmitter::rate, "particles a second while it runs");
    t.field("maxParticles", &ParticleEmitter::maxParticles, "most particles alive at once");
}

void ParticleEmitter::awake() {
    // Seeded by where and when it comes to life, not from the scene's source: a replay looks the same, and
    // effects roll nothing of the game's.
    const std::uint64_t where = std::hash<std::string>{}(gameObject().path());
    random_.seed(where * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(scene().time().frameCount));
}

void ParticleEmitter::emit(int count) {
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rotation = t.rotation();
    // A spread of 25 degrees gives 0.906, so z below runs from 0.906 to 1; 180 gives -1 and covers
    // the whole sphere. Equal steps of z cut equal areas from a sphere, which is why z is rolled
    // and not the angle.
    const float cosSpread = std::cos(std::clamp(spread, 0.f, 180.f) * 3.14159265f / 180);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction inside the cone: uniform over the cap's area.
        const float z = random_.range(cosSpread, 1.f);
        const float around = random_.range(0.f, 2 * 3.14159265f);
        const float r = std::sqrt(std::max(0.f, 1 - z * z));
        const Vec3 local{r * std::cos(around), r * std::sin(around), z};
        Particle p;
        p.position = origin;
        // The rotation is applied once, at the throw, so turning the emitter later does not bend
        // particles already flying. A speed of 3 gives 2.1 to 3.9.
        p.velocity = rotation * local * (speed * random_.range(0.7f, 1.3f));
        // The floor keeps life above zero, because sizeOf and colorOf divide by it.
        p.life = std::max(lifetime * random_.range(0.75f, 1.25f), 0.01f);
        p.rotation = random_.range(0.f, 360.f);
        p.spin = random_.range(-90.f, 90.f);
        particles_.push_back(p);
    }
}

void ParticleEmitter::update() {
    const float dt = scene().time().deltaTime;
    const Vec3 fall{0, -9.81f * gravity, 0};
    // A drag of 2 over 0.1 s keeps 0.8 of the speed. Without the floor at 0, a long frame would
    // turn the particle round instead of stopping it.
    const float keep = std::max(0.f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + fall * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (rate > 0) {
        // Carries fractions over: rate 30 at 0.02 s owes 0.6 and throws none, then 1.2 throws one
        // and keeps 0.2. Particles that emit refuses at maxParticles are deducted all the same, so
        // no backlog bursts out later.
        owed_ += rate * dt;
        const int now = static_cast<int>(owed_);
        owed_ -= static_cast<float>(now);
        emit(now);
    }
}

// update removes a particle once its age reaches its life, so for those left the share stays below
// 1.
float ParticleEmitter::sizeOf(const Particle& p) const { return lerp(startSize, endSize, p.age / p.life) * sizeScale;
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    const float f = clamp01(p.age / p.life);
    return {lerp(startColor.r, endColor.r, f), lerp(startColor.g, endColor.g, f), lerp(startColor.b, endColor.b, f),
            lerp(startColor.a, endColor.a, f)};
}

} // namespace grim
