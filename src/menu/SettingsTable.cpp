/*
 * Holds the table of settings and does the reading, limiting, storing and applying for them.
 * Reading and writing both find their row through settingSpec(), so they agree on key and stored
 * type. Values travel as floats whatever the setting; on/off settings are 0 or 1 and are stored as
 * ints. A write is stored first, and then a volume goes to the audio or vertical sync to the
 * display.
 */
#include "menu/SettingsTable.h"

#include <cmath>
#include <cstdio>

#include "core/PrefKeys.h"
#include "platform/Display.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"
#include "player/MouseLookScript.h"

namespace grim {

namespace {

using enum Setting;
namespace k = prefkeys;

// In Setting order. Sensitivities are look units per degree the look controller multiplies by; 0 stops
// the view turning, so the sliders start above it.
constexpr SettingSpec kTable[] = {
    {lookSensitivity, k::kMouseSmoothing, SettingShown::decimal, 0.1f, 10, 0},
    {aimSensitivity, k::kAimSensitivity, SettingShown::decimal, 0.1f, 10, MouseLookScript::kAimingSensitivity},
    {invertY, k::kInvertY, SettingShown::onOff, 0, 1, 0},
    {fieldOfView, k::kFieldOfView, SettingShown::whole, 60, 100, 70},
    {masterVolume, k::kMusicVolume, SettingShown::percent, 0, 1, 1},
    {effectsVolume, k::kEffectsVolume, SettingShown::percent, 0, 1, 1},
    {musicVolume, k::kMusicChannelVolume, SettingShown::percent, 0, 1, 1},
    {voicesVolume, k::kVoicesVolume, SettingShown::percent, 0, 1, 1},
    {vsync, k::kVSync, SettingShown::onOff, 0, 1, 1},
    {showFps, k::kShowFps, SettingShown::onOff, 0, 1, 0},
    {aimAssist, k::kAimAssist, SettingShown::onOff, 0, 1, 1},
};
// settingSpec() uses the enum's value as the index, so a new setting must take the same place in
// this table as in Setting.
constexpr int kCount = static_cast<int>(sizeof kTable / sizeof kTable[0]);
static_assert(kTable[kCount - 1].setting == aimAssist, "one row per setting, in order");

// Both stored() and writeSetting() ask this, so a key is read as the type it was written with.
bool storedAsInt(const SettingSpec& s) {
    return s.shown == SettingShown::onOff;
}

float stored(const SettingSpec& s, const PreferenceStore& prefs, float fallback) {
    // The int read below is given no fallback, so a missing key has to be caught here.
    if (!prefs.HasKey(s.key)) return fallback;
    return storedAsInt(s) ? static_cast<float>(prefs.GetInt(s.key) != 0) : prefs.GetFloat(s.key, fallback);
}

// Called for whichever setting is written; those that are not volumes fall to the default and
// change nothing.
void applyVolume(Audio& audio, Setting setting, float value) {
    switch (setting) {
    case masterVolume:
        audio.setVolume(value);
        break;
    case effectsVolume:
        audio.setChannelVolume(SoundChannel::Effects, value);
        break;
    case musicVolume:
        audio.setChannelVolume(SoundChannel::Music, value);
        break;
    case voicesVolume:
        audio.setChannelVolume(SoundChannel::Voices, value);
        break;
    default:
        break;
    }
}

} // namespace

const SettingSpec& settingSpec(Setting setting) {
    const int i = static_cast<int>(setting);
    // A value outside the enum's range gets the first row, so the reference returned is always
    // valid.
    return kTable[i >= 0 && i < kCount ? i : 0];
}

const SettingSpec* settingTable(int& count) {
    count = kCount;
    return kTable;
}

float readSetting(Setting setting, const SceneServices& services) {
    const SettingSpec& s = settingSpec(setting);
    float fallback = s.fallback;
    // Until the player chooses, the row shows the display's present state instead of the table's
    // 1.
    if (setting == vsync) fallback = services.display->vsync() ? 1.f : 0.f;
    return stored(s, *services.prefs, fallback);
}

float writeSetting(Setting setting, const SceneServices& services, float value) {
    const SettingSpec& s = settingSpec(setting);
    // NaN would pass through the limits below, since both comparisons are false for it. The
    // fallback is still limited: lookSensitivity's 0 becomes 0.1.
    if (!std::isfinite(value)) value = s.fallback;
    value = value < s.minimum ? s.minimum : (value > s.maximum ? s.maximum : value);
    if (storedAsInt(s)) {
        // A toggle sends exactly 0 or 1; anything between is rounded, with 0.5 counting as on.
        value = value >= 0.5f ? 1.f : 0.f;
        services.prefs->SetInt(s.key, static_cast<int>(value));
    } else {
        services.prefs->SetFloat(s.key, value);
    }
    applyVolume(*services.audio, setting, value);
    if (setting == vsync) services.display->setVsync(value != 0);
    return value;
}

std::string settingText(Setting setting, float value) {
    char text[32];
    switch (settingSpec(setting).shown) {
    case SettingShown::onOff:
        // Plain English words: SettingRow passes the result through Wording before showing it.
        return value != 0 ? "On" : "Off";
    case SettingShown::percent:
        // Rounded rather than cut off: 0.756 reads "76%".
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(value * 100)));
        break;
    case SettingShown::decimal:
        std::snprintf(text, sizeof text, "%.1f", value);
        break;
    case SettingShown::whole:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(value)));
        break;
    }
    return text;
}

} // namespace grim
