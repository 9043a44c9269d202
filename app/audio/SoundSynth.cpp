#include "app/audio/SoundSynth.h"

#include <algorithm>
#include <array>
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

std::size_t samplesIn(float seconds) { return static_cast<std::size_t>(seconds * kRate); }
Buffer silence(float seconds) { return Buffer(samplesIn(seconds), 0.f); }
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

// ---- footsteps by surface ------------------------------------------------------------------------------------
// One step on a floor: the heel's thump and the scuff (noise through a filter), then what the floor adds of
// its own (a ring, a knock, a crunch, a splash). Walking is two steps a second, running two in 0.6 s.
enum class Floor { concrete, metal, wood, grass, gravel, tiles, water };

void surfaceStep(Buffer& b, float start, float gain, std::uint32_t seed, Floor floor) {
    switch (floor) {
    case Floor::concrete:
        footstep(b, start, gain, seed);
        break;
    case Floor::metal:
        burst(b, start, 0.05f, 4000, 0.012f, gain * 0.7f, seed);
        tone(b, start, 0.08f, 120, 70, 0.03f, gain * 0.5f);
        tone(b, start, 0.3f, 620, 610, 0.07f, gain * 0.22f);  // the plate rings
        tone(b, start, 0.3f, 1370, 1360, 0.05f, gain * 0.14f);
        break;
    case Floor::wood:
        burst(b, start, 0.07f, 1800, 0.02f, gain * 0.6f, seed);
        tone(b, start, 0.12f, 190, 150, 0.04f, gain * 0.7f); // a hollow knock of the boards
        tone(b, start + 0.01f, 0.1f, 420, 380, 0.025f, gain * 0.2f);
        break;
    case Floor::grass:
        burst(b, start, 0.16f, 2600, 0.05f, gain * 0.45f, seed); // a soft rustle, no heel
        burst(b, start + 0.04f, 0.1f, 5000, 0.03f, gain * 0.15f, seed + 50);
        tone(b, start, 0.06f, 80, 55, 0.02f, gain * 0.25f);
        break;
    case Floor::gravel:
        for (int k = 0; k < 9; ++k) // stones shifting under the sole
            burst(b, start + 0.012f * k, 0.02f, 6000, 0.004f, gain * (0.5f - k * 0.04f), seed * 13 + k);
        tone(b, start, 0.06f, 90, 60, 0.02f, gain * 0.3f);
        break;
    case Floor::tiles:
        burst(b, start, 0.04f, 7000, 0.006f, gain * 0.8f, seed); // a hard click of the heel
        tone(b, start, 0.06f, 320, 260, 0.015f, gain * 0.35f);
        burst(b, start + 0.06f, 0.05f, 2500, 0.015f, gain * 0.25f, seed + 50);
        break;
    case Floor::water:
        burst(b, start, 0.25f, 1400, 0.08f, gain * 0.7f, seed); // the splash
        burst(b, start + 0.03f, 0.2f, 4500, 0.05f, gain * 0.25f, seed + 50);
        tone(b, start + 0.05f, 0.08f, 500, 900, 0.03f, gain * 0.15f); // a bubble
        break;
    }
}

Buffer steps(Floor floor, bool running) {
    Buffer b = silence(running ? 0.6f : 1.0f);
    const float second = running ? 0.31f : 0.52f, gain = running ? 0.9f : 0.7f;
    surfaceStep(b, running ? 0.01f : 0.02f, gain, running ? 3 : 1, floor);
    surfaceStep(b, second, gain * 0.94f, running ? 4 : 2, floor);
    return b;
}

// ---- loops: music and ambience ----------------------------------------------------------------------------
// Loops are written round a circle: whatever rings past the end comes back in at the start, so the join is
// as smooth as any other moment. The cheap oscillators (phase ramps, a multiplied-down envelope) keep every
// loop quick to make; they are made when a level first plays them, never at start-up.
class Loop {
public:
    explicit Loop(float seconds) : b_(silence(seconds)) {}
    std::size_t size() const { return b_.size(); }
    float& operator[](std::size_t i) { return b_[i < b_.size() ? i : i % b_.size()]; }
    Buffer take() { return std::move(b_); }

private:
    Buffer b_;
};

// Noise run on past a loop's end comes back over its start: the first lap fades in while the run-on fades
// out across `overlap` samples, so the join carries straight on from the last sample.
constexpr std::size_t kOverlap = 4096;
float lapWeight(std::size_t i, std::size_t size) {
    if (i < kOverlap) return static_cast<float>(i) / kOverlap;
    if (i >= size) return 1 - static_cast<float>(i - size) / kOverlap;
    return 1;
}

float midiHz(float note) { return 440.f * std::pow(2.f, (note - 69) / 12.f); }
// Both take a phase already wrapped into 0..1.
float triangle(float phase) { return 4 * std::fabs(phase - 0.5f) - 1; }
float saw(float phase) { return 2 * phase - 1; }
void advance(float& phase, float step) {
    phase += step;
    if (phase >= 1) phase -= 1;
}

enum class Voice { pad, bass, bell, pluck, flute };

// One note from `start` for `length` seconds (its release rings on for a third more).
void note(Loop& out, float start, float length, float midi, float gain, Voice voice) {
    const float hz = midiHz(midi);
    const float attack = voice == Voice::pad ? length * 0.3f : voice == Voice::flute ? 0.08f : 0.004f;
    const float decay = voice == Voice::bell ? 0.6f : voice == Voice::pluck ? 0.18f : voice == Voice::bass ? 0.5f : 1e6f;
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * 1.33f * kRate);
    const float fall = std::exp(-1.f / (decay * kRate));
    LowPass soften(voice == Voice::pad ? 900.f : voice == Voice::bass ? 400.f : 3000.f);
    float phase = 0, phase2 = 0.3f, partial = 0, envelope = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = at(i);
        advance(phase, hz / kRate);
        advance(phase2, hz * 1.004f / kRate); // a slightly detuned twin, for width
        if (voice == Voice::bell) advance(partial, hz * 2.76f / kRate); // the bell's inharmonic ring
        float shape = std::min(t / attack, 1.f) * envelope;
        if (t > length) shape *= 1 - (t - length) / (length * 0.33f);
        envelope *= fall;
        float s;
        switch (voice) {
        case Voice::pad: s = (triangle(phase) + triangle(phase2)) * 0.5f; break;
        case Voice::bass: s = triangle(phase) * 0.7f + saw(phase) * 0.3f; break;
        case Voice::bell: s = std::sin(2 * kPi * phase) + 0.3f * std::sin(2 * kPi * partial); break;
        case Voice::pluck: s = saw(phase) * 0.6f + saw(phase2) * 0.4f; break;
        case Voice::flute: s = triangle(phase) * (1 + 0.05f * std::sin(2 * kPi * 5 * t)); break;
        }
        out[first + i] += soften(s) * gain * shape;
    }
}

void kick(Loop& out, float start, float gain) {
    float phase = 0;
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.25f * kRate); ++i) {
        const float t = at(i);
        phase += (45 + 80 * std::exp(-t / 0.03f)) / kRate;
        out[first + i] += std::sin(2 * kPi * phase) * gain * std::exp(-t / 0.08f);
    }
}

void hiss(Loop& out, float start, float length, float cutoff, float decay, float gain, std::uint32_t seed) {
    Noise noise(seed);
    LowPass filter(cutoff), under(cutoff * 0.2f);
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate); ++i) {
        const float x = filter(noise.white());
        out[first + i] += (x - under(x)) * gain * std::exp(-at(i) / decay);
    }
}

// A cheap room: two feedback echoes read round the loop, so the tail wraps as the notes do.
void room(Loop& out, float seconds, float feedback, float mix) {
    const auto delay = static_cast<std::size_t>(seconds * kRate), delay2 = static_cast<std::size_t>(seconds * 0.73f * kRate);
    Buffer wet(out.size(), 0.f);
    const std::size_t n = out.size();
    auto back = [n](std::size_t i, std::size_t by) { return i >= by ? i - by : i + n - by; };
    for (int pass = 0; pass < 2; ++pass) // the second pass lets the echoes cross the loop's end
        for (std::size_t i = 0; i < n; ++i)
            wet[i] = (out[i] + wet[back(i, delay)] * feedback + wet[back(i, delay2)] * feedback * 0.6f) * 0.5f;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += wet[i] * mix;
}

// A piece of music: a chord progression held by a pad, a bass line on the chords' roots, a sparse melody
// of chord tones, and a beat; tempo, key and what plays set the mood.
struct Theme {
    float bpm;
    int root;                  // midi note of the key
    std::array<int, 8> chords; // semitones above the root of each chord's base, one chord per bar
    bool minor;
    int bars;                  // the loop's length in bars of four beats
    float padGain, bassGain, melodyGain;
    Voice melody;
    int melodyEvery;           // a melody note every this many eighths (0: none)
    int kickEvery;             // a kick every this many eighths (0: none)
    int hatEvery;              // a hat every this many eighths (0: none)
    float drone;               // a low noise bed under everything
    std::uint32_t seed;
};

constexpr float themeSeconds(const Theme& t) { return static_cast<float>(t.bars) * 4 * 60 / t.bpm; }

Buffer music(const Theme& t) {
    Loop out(themeSeconds(t));
    const float beat = 60 / t.bpm, bar = beat * 4, eighth = beat / 2;
    const int third = t.minor ? 3 : 4;
    Noise pick(t.seed);
    for (int b = 0; b < t.bars; ++b) {
        const int base = t.root + t.chords[static_cast<std::size_t>(b % 8)];
        const float start = b * bar;
        for (int interval : {0, third, 7}) note(out, start, bar, static_cast<float>(base + interval + 12), t.padGain, Voice::pad);
        if (t.bassGain > 0) {
            note(out, start, beat * 1.5f, static_cast<float>(base - 12), t.bassGain, Voice::bass);
            note(out, start + beat * 2, beat * 1.5f, static_cast<float>(base - 12 + (b % 2 ? 7 : 0)), t.bassGain * 0.8f, Voice::bass);
        }
        for (int e = 0; e < 8; ++e) {
            const float when = start + e * eighth;
            if (t.melodyEvery && e % t.melodyEvery == 0 && pick.white() > -0.2f) {
                const int tones[] = {0, third, 7, 12, 14, 7 + 12};
                const int k = static_cast<int>((pick.white() * 0.5f + 0.5f) * 5.99f);
                note(out, when, eighth * 1.8f, static_cast<float>(base + 12 + tones[k]), t.melodyGain, t.melody);
            }
            if (t.kickEvery && e % t.kickEvery == 0) kick(out, when, 0.3f);
            if (t.hatEvery && e % t.hatEvery == t.hatEvery / 2) hiss(out, when, 0.05f, 9000, 0.015f, 0.12f, t.seed + b * 8 + e);
        }
    }
    if (t.drone > 0) {
        Noise noise(t.seed + 99);
        LowPass low(160);
        for (std::size_t i = 0; i < out.size() + kOverlap; ++i) out[i] += low(noise.white()) * t.drone * lapWeight(i, out.size());
    }
    room(out, beat * 0.75f, 0.45f, 0.6f);
    return out.take();
}

// clang-format off
constexpr Theme kWarehouse{70, 50, {0, 0, 5, 3, 0, 0, 8, 7}, true, 8, 0.05f, 0.09f, 0.05f, Voice::bell, 4, 8, 0, 0.05f, 101};
constexpr Theme kHall     {60, 45, {0, 8, 3, 10, 0, 8, 5, 7}, true, 8, 0.06f, 0.05f, 0.06f, Voice::bell, 2, 0, 0, 0.03f, 102};
constexpr Theme kStation  {84, 52, {0, 3, 5, 3, 0, 10, 8, 7}, true, 12, 0.04f, 0.1f, 0.04f, Voice::pluck, 2, 4, 2, 0.02f, 103};
constexpr Theme kHospital {56, 49, {0, 1, 0, 6, 0, 1, 3, 1}, true, 6, 0.05f, 0.06f, 0.05f, Voice::bell, 3, 8, 0, 0.02f, 104};
constexpr Theme kSewers   {50, 38, {0, 1, 0, 5, 0, 1, 0, 7}, true, 6, 0.05f, 0.08f, 0.03f, Voice::flute, 4, 0, 0, 0.09f, 105};
constexpr Theme kForest   {64, 50, {0, 10, 5, 0, 3, 10, 7, 0}, true, 8, 0.05f, 0.04f, 0.06f, Voice::flute, 2, 0, 0, 0.03f, 106};
constexpr Theme kLab      {96, 53, {0, 0, 8, 8, 3, 3, 10, 7}, true, 12, 0.035f, 0.08f, 0.045f, Voice::pluck, 1, 4, 2, 0.02f, 107};
constexpr Theme kTrainyard{104, 48, {0, 0, 3, 5, 0, 0, 10, 7}, true, 16, 0.035f, 0.1f, 0.04f, Voice::pluck, 2, 2, 1, 0.03f, 108};
constexpr Theme kMall     {76, 55, {0, 9, 5, 7, 0, 9, 2, 7}, false, 8, 0.045f, 0.06f, 0.06f, Voice::bell, 1, 0, 4, 0.01f, 109};
constexpr Theme kFinale   {124, 45, {0, 8, 3, 10, 0, 8, 10, 11}, true, 16, 0.04f, 0.12f, 0.05f, Voice::pluck, 1, 2, 1, 0.02f, 110};
// clang-format on

// Ambience loops: the same circle, for weather and rooms.
constexpr float kAmbienceSeconds = 12;

// Noise that rises and falls with a slow swell, filtered to `cutoff`: wind, or the bed of other rooms.
void swellingNoise(Loop& out, float cutoff, float gain, float swells, std::uint32_t seed) {
    Noise noise(seed);
    LowPass low(cutoff), lower(cutoff * 0.5f);
    const float length = at(out.size());
    for (std::size_t i = 0; i < out.size() + kOverlap; ++i) {
        const float t = at(i);
        const float swell = 0.6f + 0.4f * std::sin(2 * kPi * swells * t / length) * std::sin(2 * kPi * t / length + 1);
        const float n = noise.white();
        out[i] += (low(n) * (1 - swell * 0.5f) + lower(n) * swell) * gain * swell * lapWeight(i, out.size());
    }
}

Buffer ambienceWind() {
    Loop out(kAmbienceSeconds);
    swellingNoise(out, 500, 1.1f, 3, 120);
    swellingNoise(out, 1600, 0.12f, 2, 121); // a thin whistle in gusts
    return out.take();
}

Buffer ambienceRain() {
    Loop out(kAmbienceSeconds);
    swellingNoise(out, 5000, 0.25f, 1, 122);
    Noise when(123);
    for (int d = 0; d < 900; ++d) { // single drops striking close by
        const float t = (when.white() * 0.5f + 0.5f) * kAmbienceSeconds;
        hiss(out, t, 0.02f, 7000, 0.004f, 0.15f + 0.1f * when.white(), 124 + d);
    }
    return out.take();
}

Buffer ambienceDrips() {
    Loop out(kAmbienceSeconds);
    swellingNoise(out, 200, 0.15f, 1, 125);
    Noise when(126);
    for (int d = 0; d < 22; ++d) { // a drop meeting a puddle: a quick rising "plip"
        const float t = (when.white() * 0.5f + 0.5f) * kAmbienceSeconds;
        const float pitch = 900 + 500 * when.white();
        const auto first = static_cast<std::size_t>(t * kRate);
        float phase = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.08f * kRate); ++i) {
            const float s = at(i);
            phase += pitch * (1 + s * 12) / kRate;
            out[first + i] += std::sin(2 * kPi * phase) * 0.45f * std::exp(-s / 0.02f);
        }
    }
    room(out, 0.23f, 0.5f, 0.8f);
    return out.take();
}

Buffer ambienceHum() {
    // Mains hum with its harmonics and the buzz of tired tubes, wavering a little.
    Loop out(kAmbienceSeconds);
    Noise noise(127);
    LowPass buzz(3000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = at(i);
        const float waver = 1 + 0.15f * std::sin(2 * kPi * t / kAmbienceSeconds * 2);
        float s = 0.3f * std::sin(2 * kPi * 50 * t) + 0.2f * std::sin(2 * kPi * 100 * t) + 0.08f * std::sin(2 * kPi * 150 * t);
        s += buzz(noise.white()) * 0.05f * (std::sin(2 * kPi * 100 * t) > 0.7f ? 1.f : 0.2f);
        out[i] += s * waver;
    }
    return out.take();
}

Buffer ambienceNight() {
    // Crickets chirping in short bursts over a faint breeze.
    Loop out(kAmbienceSeconds);
    swellingNoise(out, 400, 0.35f, 2, 128);
    Noise when(129);
    for (int c = 0; c < 40; ++c) {
        const float t = (when.white() * 0.5f + 0.5f) * kAmbienceSeconds;
        const float pitch = 4200 + 400 * when.white(), gain = 0.06f + 0.04f * when.white();
        for (int pulse = 0; pulse < 4; ++pulse) {
            const auto first = static_cast<std::size_t>((t + pulse * 0.045f) * kRate);
            for (std::size_t i = 0; i < static_cast<std::size_t>(0.03f * kRate); ++i) {
                const float s = at(i);
                out[first + i] += std::sin(2 * kPi * pitch * s) * gain * std::sin(s / 0.03f * kPi);
            }
        }
    }
    return out.take();
}

Buffer ambienceCrowd() {
    // A horde somewhere out of sight: many moaning voices, muffled by the walls between.
    Loop out(kAmbienceSeconds);
    swellingNoise(out, 300, 0.3f, 2, 130);
    Noise when(131);
    for (int v = 0; v < 16; ++v) {
        const float start = (when.white() * 0.5f + 0.5f) * kAmbienceSeconds, length = 1.5f + when.white();
        Buffer moan = silence(length);
        const float pitch = 75 + 25 * when.white();
        growl(moan, pitch, pitch * 0.8f, 0.5f, 132 + v, [](float x) { return std::sin(x * kPi); });
        LowPass muffle(500);
        const auto first = static_cast<std::size_t>(start * kRate);
        for (std::size_t i = 0; i < moan.size(); ++i) out[first + i] += muffle(moan[i]) * 0.6f;
    }
    return out.take();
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
    float seconds = 0; // the loops' length, known without making them; 0: measured by making the clip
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
        // Footsteps by the floor's surface: walking, and running ("_run").
        {"sounds/step_concrete", [] { return steps(Floor::concrete, false); }},
        {"sounds/step_concrete_run", [] { return steps(Floor::concrete, true); }},
        {"sounds/step_metal", [] { return steps(Floor::metal, false); }},
        {"sounds/step_metal_run", [] { return steps(Floor::metal, true); }},
        {"sounds/step_wood", [] { return steps(Floor::wood, false); }},
        {"sounds/step_wood_run", [] { return steps(Floor::wood, true); }},
        {"sounds/step_grass", [] { return steps(Floor::grass, false); }},
        {"sounds/step_grass_run", [] { return steps(Floor::grass, true); }},
        {"sounds/step_gravel", [] { return steps(Floor::gravel, false); }},
        {"sounds/step_gravel_run", [] { return steps(Floor::gravel, true); }},
        {"sounds/step_tiles", [] { return steps(Floor::tiles, false); }},
        {"sounds/step_tiles_run", [] { return steps(Floor::tiles, true); }},
        {"sounds/step_water", [] { return steps(Floor::water, false); }},
        {"sounds/step_water_run", [] { return steps(Floor::water, true); }},
        // Music, one theme a level.
        {"sounds/music_warehouse", [] { return music(kWarehouse); }, themeSeconds(kWarehouse)},
        {"sounds/music_hall", [] { return music(kHall); }, themeSeconds(kHall)},
        {"sounds/music_station", [] { return music(kStation); }, themeSeconds(kStation)},
        {"sounds/music_hospital", [] { return music(kHospital); }, themeSeconds(kHospital)},
        {"sounds/music_sewers", [] { return music(kSewers); }, themeSeconds(kSewers)},
        {"sounds/music_forest", [] { return music(kForest); }, themeSeconds(kForest)},
        {"sounds/music_lab", [] { return music(kLab); }, themeSeconds(kLab)},
        {"sounds/music_trainyard", [] { return music(kTrainyard); }, themeSeconds(kTrainyard)},
        {"sounds/music_mall", [] { return music(kMall); }, themeSeconds(kMall)},
        {"sounds/music_finale", [] { return music(kFinale); }, themeSeconds(kFinale)},
        // Ambience loops.
        {"sounds/ambience_wind", ambienceWind, kAmbienceSeconds},
        {"sounds/ambience_rain", ambienceRain, kAmbienceSeconds},
        {"sounds/ambience_drips", ambienceDrips, kAmbienceSeconds},
        {"sounds/ambience_hum", ambienceHum, kAmbienceSeconds},
        {"sounds/ambience_night", ambienceNight, kAmbienceSeconds},
        {"sounds/ambience_crowd", ambienceCrowd, kAmbienceSeconds},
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
    // Every recipe's length is fixed by its silence(). The short clips are cheap enough to make once at
    // start-up; the loops state theirs, so they are made only when a level first plays them.
    const Recipe* r = find(clipId);
    if (!r) return std::nullopt;
    if (r->seconds > 0) return static_cast<float>(samplesIn(r->seconds)) / kRate;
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
