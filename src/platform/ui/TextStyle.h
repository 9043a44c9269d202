#pragma once
// How text sits in its rect and looks: shared by Text widgets and overlay labels.
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace grim {

enum class TextAlignment {
    upperLeft, upperCenter, upperRight,
    middleLeft, middleCenter, middleRight,
    lowerLeft, lowerCenter, lowerRight,
};
GRIM_ENUM_NAMES(TextAlignment, {"upperLeft", 0}, {"upperCenter", 1}, {"upperRight", 2}, {"middleLeft", 3},
                {"middleCenter", 4}, {"middleRight", 5}, {"lowerLeft", 6}, {"lowerCenter", 7}, {"lowerRight", 8})

struct LabelStyle {
    Color color;
    float fontSize = 14; // pixels
    TextAlignment alignment = TextAlignment::upperLeft;
    friend bool operator==(const LabelStyle&, const LabelStyle&) = default;
};

} // namespace grim
