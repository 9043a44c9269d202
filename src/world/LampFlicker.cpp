/*
 * Computes a lamp's brightness from elapsed time and `seed` alone, then writes it to a light and,
 * if given, to a bulb's colour. update() advances the clock and apply() hands it to intensityAt(),
 * which hashes the current spell to choose steady or stuttering light and, in a stutter, hashes
 * the shorter slot for the drop. start() must come first, as it finds the light and records the
 * bulb's undimmed colour.
 */
#include "world/LampFlicker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace grim {

GRIM_REGISTER(LampFlicker) {
    t.field("light", &LampFlicker::light, "the light it drives; empty: the Light on this object");
    t.field("bulb", &LampFlicker::bulb, "optional look whose colour dims with the light");
    t.field("seed", &LampFlicker::seed, "fixes the pattern: the same seed flickers the same way");
    t.field("minIntensity", &LampFlicker::minIntensity, "the darkest a drop goes");
    t.field("maxIntensity", &LampFlicker::maxIntensity, "the steady brightness");
    t.field("boutChance", &LampFlicker::boutChance, "share of one-second spells that stutter, 0..1");
}

namespace {

// 0..1, the same for the same arguments.
float unitHash(int seed, int slot, int salt) {
    // Unsigned on purpose: the products overflow, which wraps for unsigned types but is undefined
    // for signed ones. `salt` keeps the spell and slot draws apart.
    std::uint32_t h = static_cast<std::uint32_t>(seed) * 2246822519u ^
                      static_cast<std::uint32_t>(slot) * 374761393u ^
                      static_cast<std::uint32_t>(salt) * 668265263u;
    h = (h ^ (h >> 15)) * 2654435761u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // 24 bits are kept because a float holds integers of that size exactly; both 0 and 1 can come
    // out.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

} // namespace

float LampFlicker::intensityAt(float seconds) const {
    // Sorted so that swapped settings still work; std::clamp below requires low not to exceed
    // high.
    const float low = std::min(minIntensity, maxIntensity), high = std::max(minIntensity, maxIntensity);
    // At 2.37 seconds this is spell 2 and slot 47.
    const int spell = static_cast<int>(std::floor(seconds / kSpellSeconds));
    const int slot = static_cast<int>(std::floor(seconds / kSlotSeconds));
    float level = 1;
    if (unitHash(seed, spell, 1) < boutChance) {
        // A bout: each slot the filament either holds or drops, deep drops rarer than shallow ones.
        const float drop = unitHash(seed, slot, 2);
        // A draw of 0.3 gives 0.09 / 0.2025 * 0.8, about 0.36 of the range, or an intensity near
        // 0.52 with the defaults. Draws from 0.45 up leave the level at 1.
        if (drop < 0.45f) level = drop * drop / (0.45f * 0.45f) * 0.8f;
    } else {
        level =
            0.96f + 0.04f * std::sin(seconds * 7.3f + static_cast<float>(seed)); // a steady lamp still hums
    }
    return std::clamp(low + (high - low) * level, low, high);
}

void LampFlicker::start() {
    target_ = light ? light.get() : gameObject().getComponent<Light>();
    if (!target_) logOnce(LogLevel::Warning, "LampFlicker has no light to drive.");
    if (bulb) bulbColor_ = bulb->color;
    apply();
}

void LampFlicker::update() {
    // Kept within an hour of spells so that a long session loses no precision.
    clock_ = std::fmod(clock_ + scene().time().deltaTime, 3600.f);
    apply();
}

void LampFlicker::apply() {
    const float intensity = intensityAt(clock_);
    if (target_) target_->intensity = intensity;
    if (bulb) {
        // At full intensity the shade is 1; at the default minimum it is 0.35 + 0.65 * 0.125,
        // about 0.43. A `maxIntensity` of 0 or less leaves the colour undimmed.
        const float shade =
            maxIntensity > 0 ? 0.35f + 0.65f * intensity / std::max(minIntensity, maxIntensity) : 1.f;
        // Scaled from the recorded colour, not the current one, or the dimming would build up
        // frame by frame until the bulb was black.
        bulb->color = {bulbColor_.r * shade, bulbColor_.g * shade, bulbColor_.b * shade, bulbColor_.a};
    }
}

} // namespace grim
