#include "app/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/Audio.h"

namespace grim {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

// A small deterministic noise source, so every run synthesises the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float white() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.f;
    }

private:
    std::uint32_t state_;
};

// A one-pole low-pass: `cutoff` in hertz.
class LowPass {
public:
    explicit LowPass(float cutoff) : a_(1 - std::exp(-2 * kPi * cutoff / kRate)) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_, y_ = 0;
};

using Buffer = std::vector<float>;

Buffer silence(float seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.f); }
float at(std::size_t i) { return static_cast<float>(i) / kRate; }

// Adds a noise burst from `start`, filtered to `cutoff`, decaying by e every `decay` seconds.
void burst(Buffer& b, float start, float length, float cutoff, float decay, float gain, std::uint32_t seed) {
    Noise noise(seed);
    LowPass filter(cutoff);
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i)
        b[first + i] += filter(noise.white()) * gain * std::exp(-at(i) / decay);
}

// Adds a tone gliding from `from` to `to` hertz, decaying by e every `decay` seconds.
void tone(Buffer& b, float start, float length, float from, float to, float decay, float gain, float attack = 0.003f) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    float phase = 0;
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        const float t = at(i);
        phase += 2 * kPi * (from + (to - from) * t / length) / kRate;
        const float envelope = std::min(t / attack, 1.f) * std::exp(-t / decay);
        b[first + i] += std::sin(phase) * gain * envelope;
    }
}

// A throaty voice: a buzzing saw with wobble and breath, shaped by `envelope(t)` over its length.
template <class Envelope>
void growl(Buffer& b, float from, float to, float gain, std::uint32_t seed, Envelope envelope) {
    Noise noise(seed);
    LowPass body(900), breath(1800);
    float phase = 0;
    const float length = at(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = at(i);
        const float pitch = (from + (to - from) * t / length) * (1 + 0.06f * std::sin(2 * kPi * 5.5f * t)) *
                            (1 + 0.04f * noise.white());
        phase += pitch / kRate;
        const float saw = 2 * (phase - std::floor(phase)) - 1;
        b[i] += (body(saw) * 0.8f + breath(noise.white()) * 0.35f) * gain * envelope(t / length);
    }
}

void footstep(Buffer& b, float start, float gain, std::uint32_t seed) {
    burst(b, start, 0.09f, 1200, 0.025f, gain, seed);
    tone(b, start, 0.08f, 110, 60, 0.03f, gain * 0.6f);
}

Buffer walk() {
    Buffer b = silence(1.0f);
    footstep(b, 0.02f, 0.7f, 1);
    footstep(b, 0.52f, 0.65f, 2);
    return b;
}

Buffer run() {
    Buffer b = silence(0.6f);
    footstep(b, 0.01f, 0.9f, 3);
    footstep(b, 0.31f, 0.85f, 4);
    return b;
}

Buffer jump() {
    Buffer b = silence(0.35f);
    burst(b, 0, 0.3f, 2500, 0.08f, 0.35f, 5);
    tone(b, 0.01f, 0.14f, 170, 250, 0.06f, 0.5f, 0.01f);
    return b;
}

Buffer hit() {
    Buffer b = silence(0.3f);
    tone(b, 0, 0.25f, 120, 55, 0.06f, 0.9f);
    burst(b, 0, 0.12f, 3000, 0.02f, 0.6f, 6);
    return b;
}

Buffer gunshot(float boom, float tail, std::uint32_t seed) {
    Buffer b = silence(0.2f + tail);
    burst(b, 0, 0.05f, 9000, 0.008f, 1.0f, seed);       // the crack
    tone(b, 0, 0.3f, 90, 40, 0.08f * boom, 0.9f * boom); // the boom
    burst(b, 0, 0.2f + tail, 700, tail * 0.35f, 0.45f, seed + 1); // the echo off the walls
    return b;
}

Buffer click() {
    Buffer b = silence(0.08f);
    burst(b, 0, 0.02f, 7000, 0.004f, 0.8f, 7);
    burst(b, 0.035f, 0.02f, 5000, 0.004f, 0.5f, 8);
    return b;
}

// A magazine change spread over `seconds`: out, slid in, seated, the bolt.
Buffer reload(float seconds) {
    Buffer b = silence(seconds);
    burst(b, seconds * 0.07f, 0.03f, 6000, 0.006f, 0.8f, 9);
    burst(b, seconds * 0.38f, 0.18f, 2500, 0.08f, 0.35f, 10);
    burst(b, seconds * 0.52f, 0.03f, 6000, 0.006f, 0.9f, 11);
    burst(b, seconds * 0.8f, 0.04f, 4500, 0.01f, 1.0f, 12);
    return b;
}

Buffer explosion() {
    Buffer b = silence(2.2f);
    burst(b, 0, 2.2f, 300, 0.5f, 1.4f, 13);
    burst(b, 0, 0.15f, 6000, 0.03f, 0.8f, 14);
    tone(b, 0, 1.2f, 55, 28, 0.35f, 0.9f);
    return b;
}

Buffer fire() {
    // A crackling loop: soft roar plus pops, shaped to start and end at rest so it loops without a click.
    Buffer b = silence(2.0f);
    Noise noise(15);
    LowPass roar(400);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += roar(noise.white()) * 0.5f;
    for (int pop = 0; pop < 14; ++pop) {
        float when = 0.05f + 1.85f * static_cast<float>((pop * 7919) % 97) / 97.f;
        burst(b, when, 0.03f, 5000, 0.004f, 0.7f, 16 + pop);
    }
    const std::size_t fade = static_cast<std::size_t>(0.02f * kRate);
    for (std::size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / fade;
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
    return b;
}

Buffer zombieRoar() {
    Buffer b = silence(1.5f);
    growl(b, 85, 70, 0.9f, 30, [](float x) { return std::sin(std::min(x * 1.2f, 1.f) * kPi) * (0.7f + 0.3f * x); });
    return b;
}

Buffer zombieGrowl() {
    Buffer b = silence(1.2f);
    growl(b, 60, 55, 0.6f, 31, [](float x) { return std::sin(x * kPi); });
    return b;
}

Buffer zombieAttack() {
    Buffer b = silence(0.5f);
    growl(b, 110, 90, 0.9f, 32, [](float x) { return std::exp(-x * 3) * std::min(x * 20, 1.f); });
    burst(b, 0.05f, 0.25f, 2000, 0.08f, 0.3f, 33);
    return b;
}

Buffer zombieDeath() {
    Buffer b = silence(1.4f);
    growl(b, 120, 45, 0.9f, 34, [](float x) { return std::min(x * 10, 1.f) * (1 - x); });
    tone(b, 1.1f, 0.3f, 80, 40, 0.08f, 0.5f); // the body meeting the ground
    return b;
}

Buffer chime() {
    Buffer b = silence(0.4f);
    tone(b, 0, 0.4f, 880, 880, 0.12f, 0.5f);
    tone(b, 0.06f, 0.34f, 1320, 1320, 0.1f, 0.4f);
    return b;
}

Buffer swing() {
    // Air rushing past: noise swelling and fading over the swing, softened.
    Buffer b = silence(0.3f);
    Noise noise(35);
    LowPass smooth(1800);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += smooth(noise.white()) * std::sin(at(i) / 0.3f * kPi) * 0.6f;
    return b;
}

Buffer door() {
    Buffer b = silence(0.9f);
    float phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = at(i);
        phase += (300 + 120 * std::sin(2 * kPi * 1.3f * t)) / kRate;
        float rasp = (phase - std::floor(phase)) < 0.15f ? 1.f : -0.2f; // a stick-slip creak
        b[i] += rasp * 0.25f * std::sin(t / 0.9f * kPi);
    }
    burst(b, 0.8f, 0.1f, 900, 0.03f, 0.8f, 36);
    return b;
}

Buffer flare() {
    Buffer b = silence(1.0f);
    burst(b, 0, 0.06f, 5000, 0.015f, 0.9f, 37);
    burst(b, 0.03f, 0.97f, 6000, 0.4f, 0.35f, 38);
    return b;
}

// A terminal's keypad: a short beep per key, a falling pair for cancel, a rising three-note chime for the
// right code and a low buzz for a wrong one.
Buffer keypadKey() {
    Buffer b = silence(0.1f);
    tone(b, 0, 0.09f, 1480, 1480, 0.04f, 0.45f);
    return b;
}

Buffer keypadCancel() {
    Buffer b = silence(0.25f);
    tone(b, 0, 0.11f, 990, 990, 0.06f, 0.4f);
    tone(b, 0.12f, 0.13f, 660, 660, 0.07f, 0.4f);
    return b;
}

Buffer keypadAccept() {
    Buffer b = silence(0.5f);
    tone(b, 0, 0.16f, 784, 784, 0.1f, 0.4f);
    tone(b, 0.12f, 0.16f, 988, 988, 0.1f, 0.4f);
    tone(b, 0.24f, 0.26f, 1319, 1319, 0.14f, 0.45f);
    return b;
}

Buffer keypadError() {
    Buffer b = silence(0.45f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = at(i);
        const float square = std::sin(2 * kPi * 140 * t) > 0 ? 1.f : -1.f;
        b[i] += square * 0.22f * std::min(1.f, t / 0.005f) * std::min(1.f, (0.45f - t) / 0.05f);
    }
    return b;
}

// Melee and grenades: a quick blade whoosh, a blade biting wood or metal, a wet thud on flesh, the
// grenade's toss (a pin click and a short rush of air) and a weapon being cocked as it is drawn.
Buffer axeSwing() {
    Buffer b = silence(0.25f);
    Noise noise(60);
    LowPass smooth(2600);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float u = at(i) / 0.25f;
        b[i] += smooth(noise.white()) * std::sin(u * kPi) * std::sin(u * kPi) * 0.75f;
    }
    return b;
}

Buffer axeHit() {
    Buffer b = silence(0.35f);
    burst(b, 0, 0.06f, 6000, 0.01f, 0.9f, 61);
    tone(b, 0, 0.3f, 210, 140, 0.07f, 0.7f);
    tone(b, 0, 0.2f, 1700, 1650, 0.04f, 0.15f);
    return b;
}

Buffer fleshHit() {
    Buffer b = silence(0.3f);
    burst(b, 0, 0.2f, 600, 0.05f, 1.0f, 62);
    tone(b, 0, 0.2f, 95, 50, 0.05f, 0.8f);
    burst(b, 0.02f, 0.1f, 2200, 0.02f, 0.25f, 63);
    return b;
}

Buffer grenadeThrow() {
    Buffer b = silence(0.4f);
    burst(b, 0, 0.02f, 7000, 0.004f, 0.7f, 64);
    Noise noise(65);
    LowPass smooth(1500);
    for (std::size_t i = static_cast<std::size_t>(0.08f * kRate); i < b.size(); ++i)
        b[i] += smooth(noise.white()) * std::sin((at(i) - 0.08f) / 0.32f * kPi) * 0.5f;
    return b;
}

Buffer cock() {
    Buffer b = silence(0.35f);
    burst(b, 0, 0.03f, 5000, 0.006f, 0.8f, 66);
    burst(b, 0.12f, 0.05f, 3500, 0.01f, 0.5f, 67);
    burst(b, 0.22f, 0.03f, 6500, 0.005f, 1.0f, 68);
    return b;
}

// The flare gun: a hollow pop with a hiss trailing after the flare; the flare's crackling hiss as it burns.
Buffer flareShot() {
    Buffer b = silence(0.7f);
    tone(b, 0, 0.12f, 180, 70, 0.05f, 0.8f);
    burst(b, 0, 0.05f, 3000, 0.02f, 0.7f, 39);
    burst(b, 0.04f, 0.6f, 7000, 0.25f, 0.3f, 40);
    return b;
}

Buffer flareBurn() {
    Buffer b = silence(3.0f);
    burst(b, 0, 3.0f, 5500, 1.5f, 0.3f, 41);
    Noise crackle(42);
    for (std::size_t i = 0; i < b.size(); ++i)
        if (crackle.white() > 0.995f) b[i] += 0.5f; // sparse pops
    return b;
}

// Unknown ids: a short tone, then quiet to the model's default length of one second.
Buffer blip() {
    Buffer b = silence(1.0f);
    tone(b, 0, 0.15f, 660, 660, 0.05f, 0.4f);
    return b;
}

struct Recipe {
    std::string_view id;
    Buffer (*make)();
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> list{
        {"sounds/walk", walk},
        {"sounds/run", run},
        {"sounds/jump", jump},
        {"sounds/hit", hit},
        {"sounds/shot", [] { return gunshot(1.0f, 0.35f, 20); }},
        {"sounds/automat_shot", [] { return gunshot(0.9f, 0.3f, 26); }},
        {"sounds/shotgun_shot", [] { return gunshot(1.6f, 0.5f, 22); }},
        {"sounds/rifle_shot", [] { return gunshot(1.3f, 0.7f, 24); }},
        {"sounds/empty", click},
        {"sounds/dry_click", click},
        {"sounds/click", click},
        {"sounds/reload", [] { return reload(1.2f); }},
        {"sounds/automat_reload", [] { return reload(2.2f); }},
        {"sounds/shotung_reload", [] { return reload(0.9f); }},
        {"sounds/vintovka_reload", [] { return reload(2.6f); }},
        {"sounds/explosion", explosion},
        {"sounds/fire", fire},
        {"sounds/zombie_roar", zombieRoar},
        {"sounds/zombie_growl", zombieGrowl},
        {"sounds/zombie_attack", zombieAttack},
        {"sounds/zombie_death", zombieDeath},
        {"sounds/pickup", chime},
        {"sounds/coin", chime},
        {"sounds/swing", swing},
        {"sounds/door", door},
        {"sounds/flare", flare},
        {"sounds/keypad_key", keypadKey},
        {"sounds/keypad_cancel", keypadCancel},
        {"sounds/keypad_accept", keypadAccept},
        {"sounds/keypad_error", keypadError},
        // melee and grenades
        {"sounds/axe_swing", axeSwing},
        {"sounds/axe_hit", axeHit},
        {"sounds/flesh_hit", fleshHit},
        {"sounds/grenade_throw", grenadeThrow},
        {"sounds/cock", cock},
        // Flare gun.
        {"sounds/flare_shot", flareShot},
        {"sounds/flare_burn", flareBurn},
    };
    return list;
}

const Recipe* find(std::string_view id) {
    for (const Recipe& r : recipes())
        if (r.id == id) return &r;
    return nullptr;
}

ClipSamples finish(const Buffer& b) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    const float gain = peak > 0.9f ? 0.9f / peak : 1.f;
    ClipSamples clip;
    clip.sampleRate = SoundSynth::kSampleRate;
    clip.samples.reserve(b.size());
    for (float s : b) clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.f, 1.f) * 32767)));
    return clip;
}

} // namespace

ClipSamples SoundSynth::synthesize(std::string_view clipId) {
    const Recipe* r = find(clipId);
    return finish(r ? r->make() : blip());
}

std::optional<float> SoundSynth::lengthOf(std::string_view clipId) {
    // Every recipe's length is fixed by its silence(); making it once is cheap enough at start-up.
    const Recipe* r = find(clipId);
    if (!r) return std::nullopt;
    return static_cast<float>(r->make().size()) / kRate;
}

std::vector<std::string_view> SoundSynth::knownClips() {
    std::vector<std::string_view> ids;
    for (const Recipe& r : recipes()) ids.push_back(r.id);
    return ids;
}

void SoundSynth::registerLengths(Audio& audio) {
    for (const Recipe& r : recipes()) audio.setClipLength(std::string(r.id), *lengthOf(r.id));
}

} // namespace grim
