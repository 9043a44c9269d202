#pragma once
// The level-data names of the keyboard's keys, so a component may keep a key as a field ("openKeyCode":
// "E"). The names are the ones input scripts use: "A".."Z", "Num0".."Num9", "Space", "Enter", "Escape",
// "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Up",
// "Down", "Left", "Right", "F1".."F12".
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/Reflection.h"
#include "platform/input/VirtualInput.h"

namespace grim {

GRIM_ENUM_NAMES(Key, {"Unknown", 0}, {"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"F", 6}, {"G", 7},
                {"H", 8}, {"I", 9}, {"J", 10}, {"K", 11}, {"L", 12}, {"M", 13}, {"N", 14}, {"O", 15},
                {"P", 16}, {"Q", 17}, {"R", 18}, {"S", 19}, {"T", 20}, {"U", 21}, {"V", 22}, {"W", 23},
                {"X", 24}, {"Y", 25}, {"Z", 26}, {"Num0", 27}, {"Num1", 28}, {"Num2", 29}, {"Num3", 30},
                {"Num4", 31}, {"Num5", 32}, {"Num6", 33}, {"Num7", 34}, {"Num8", 35}, {"Num9", 36},
                {"Space", 37}, {"Enter", 38}, {"Escape", 39}, {"Tab", 40}, {"Backspace", 41},
                {"LeftShift", 42}, {"RightShift", 43}, {"LeftCtrl", 44}, {"RightCtrl", 45}, {"LeftAlt", 46},
                {"RightAlt", 47}, {"Up", 48}, {"Down", 49}, {"Left", 50}, {"Right", 51}, {"F1", 52},
                {"F2", 53}, {"F3", 54}, {"F4", 55}, {"F5", 56}, {"F6", 57}, {"F7", 58}, {"F8", 59},
                {"F9", 60}, {"F10", 61}, {"F11", 62}, {"F12", 63})

// Mouse buttons and the controller's buttons and axes, as the bindings' text form names them.
GRIM_ENUM_NAMES(MouseButton, {"Left", 0}, {"Right", 1}, {"Middle", 2})
GRIM_ENUM_NAMES(PadButton, {"South", 0}, {"East", 1}, {"West", 2}, {"North", 3}, {"LeftShoulder", 4},
                {"RightShoulder", 5}, {"Back", 6}, {"Start", 7}, {"LeftStick", 8}, {"RightStick", 9},
                {"DpadUp", 10}, {"DpadDown", 11}, {"DpadLeft", 12}, {"DpadRight", 13})
GRIM_ENUM_NAMES(PadAxis, {"LeftX", 0}, {"LeftY", 1}, {"RightX", 2}, {"RightY", 3}, {"LeftTrigger", 4},
                {"RightTrigger", 5})

// The names of an enumeration above, and back (nothing for a name it lacks).
template <class E>
std::string_view nameOf(E e) {
    for (const auto& [name, value] : EnumNames<E>::list())
        if (value == static_cast<int>(e)) return name;
    return {};
}
template <class E>
std::optional<E> named(std::string_view text) {
    for (const auto& [name, value] : EnumNames<E>::list())
        if (name == text && (!std::is_same_v<E, Key> || value != 0)) return static_cast<E>(value);
    return std::nullopt;
}

// The numbers above follow the Key enumeration; these catch a key added or moved there.
static_assert(static_cast<int>(Key::E) == 5 && static_cast<int>(Key::Num0) == 27);
static_assert(static_cast<int>(Key::Space) == 37 && static_cast<int>(Key::Up) == 48);
static_assert(static_cast<int>(Key::F12) == 63 && static_cast<int>(Key::Count) == 64);
static_assert(static_cast<int>(PadButton::DpadRight) == 13 && static_cast<int>(PadButton::Count) == 14);
static_assert(static_cast<int>(PadAxis::RightTrigger) == 5 && static_cast<int>(MouseButton::Count) == 3);

} // namespace grim
