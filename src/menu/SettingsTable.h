#pragma once
// The player's settings that the options page edits one row each, in one table: the preference key, the
// range a slider offers (or on/off), what is shown when the player never chose, and how a new value takes
// effect. Volumes go to the sound model and vertical sync to the display at once; the look, the field of
// view, aim assist and the frame-rate counter need nothing, since their readers take the store every frame.
// The screen mode, full screen and quality are not here: the options page applies those together on Back.
#include <string>

#include "platform/Reflection.h"

namespace grim {

struct SceneServices;

enum class Setting {
    lookSensitivity,
    aimSensitivity,
    invertY,
    fieldOfView,
    masterVolume,
    effectsVolume,
    musicVolume,
    voicesVolume,
    vsync,
    showFps,
    aimAssist
};
GRIM_ENUM_NAMES(Setting, {"lookSensitivity", 0}, {"aimSensitivity", 1}, {"invertY", 2}, {"fieldOfView", 3},
                {"masterVolume", 4}, {"effectsVolume", 5}, {"musicVolume", 6}, {"voicesVolume", 7},
                {"vsync", 8}, {"showFps", 9}, {"aimAssist", 10})

// How a value reads on the page.
enum class SettingShown { onOff, percent, decimal, whole };

struct SettingSpec {
    Setting setting;
    const char* key; // preference key (core/PrefKeys.h)
    SettingShown shown;
    float minimum, maximum;
    float fallback; // the value when never chosen (vsync: what the display does now)
};

const SettingSpec& settingSpec(Setting setting);
// Every row of the table, in Setting order.
const SettingSpec* settingTable(int& count);

// The stored value, or what the game uses when it was never chosen: the aimed sensitivity borrows the hip
// one, vertical sync reads the display.
float readSetting(Setting setting, const SceneServices& services);
// Keeps `value` in the setting's range (0 or 1 for on/off), stores it and makes it take effect; returns
// the value kept.
float writeSetting(Setting setting, const SceneServices& services, float value);
// "75%", "1.5", "90", "On".
std::string settingText(Setting setting, float value);

} // namespace grim
