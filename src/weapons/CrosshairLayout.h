#pragma once
// Where the four marks of the firearm's crosshair go on screen. Positions and sizes are in percent of the
// screen (x of its width, y of its height) from the screen centre; the spread pushes the left and right
// marks apart by a percentage of the width and the top and bottom marks by a percentage of the height.
// The results are overlay rectangles in pixels, top-left corner first, y down.
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace grim {

struct CrosshairLayout {
    Vec2 leftPosition, rightPosition, topPosition, bottomPosition;
    Vec2 sideMarkSize;     // the left and right marks
    Vec2 topBottomMarkSize; // the top and bottom marks
    Vec2 spread;

    struct Marks {
        Rect left, right, top, bottom;
    };
    // The screen centre is taken by whole-pixel halves (1919 wide puts it at 959).
    Marks inPixels(float screenWidth, float screenHeight) const;
};

} // namespace grim
