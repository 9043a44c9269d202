/*
 * Scales each percentage to pixels, moves it to the screen centre and adds the spread outwards.
 */
#include "weapons/CrosshairLayout.h"

namespace grim {

CrosshairLayout::Marks CrosshairLayout::inPixels(float screenWidth, float screenHeight) const {
    const float w = screenWidth, h = screenHeight;
    const float halfW = static_cast<float>(static_cast<int>(w) / 2);
    const float halfH = static_cast<float>(static_cast<int>(h) / 2);
    auto pixels = [&](Vec2 percent) { return Vec2{percent.x * w / 100, percent.y * h / 100}; };
    auto rect = [](Vec2 corner, Vec2 size) { return Rect{corner.x, corner.y, size.x, size.y}; };

    const Vec2 side = pixels(sideMarkSize), topBottom = pixels(topBottomMarkSize);
    const float spreadX = spread.x * w / 100, spreadY = spread.y * h / 100;
    Marks m;
    // At 1920 wide, a left position of -3 and a spread of 5 give -57.6 - 96 + 960 = 806.4. This is
    // the mark's corner, so centring a mark needs half its size taken off in its position.
    m.left = rect({pixels(leftPosition).x - spreadX + halfW, pixels(leftPosition).y + halfH}, side);
    m.right = rect({pixels(rightPosition).x + spreadX + halfW, pixels(rightPosition).y + halfH}, side);
    // With y down, subtracting the spread moves the top mark up.
    m.top = rect({pixels(topPosition).x + halfW, pixels(topPosition).y + halfH - spreadY}, topBottom);
    m.bottom = rect({pixels(bottomPosition).x + halfW, pixels(bottomPosition).y + halfH + spreadY}, topBottom);
    return m;
}

} // namespace grim
