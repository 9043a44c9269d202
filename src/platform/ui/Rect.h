#pragma once
// An axis-aligned rectangle: corner (x, y) and size. Interface layout and pointer events use screen pixels
// with the origin at the bottom-left and y up; the overlay pass uses the origin at the top-left and y down
// (flipY converts between the two).
#include <algorithm>

#include "platform/Math.h"

namespace grim {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The lower edges belong to the rect and the upper ones do not, so two rects side by side never both
    // contain a point on their shared edge.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part two rects share (an empty rect at the nearer corner when they do not meet).
inline Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

// The same rect measured from the other vertical end of a screen `screenHeight` pixels tall (bottom-left
// origin to top-left origin, and back).
inline Rect flipY(const Rect& r, float screenHeight) { return {r.x, screenHeight - r.y - r.height, r.width, r.height}; }

} // namespace grim
