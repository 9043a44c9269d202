#pragma once
// Where an interface object sits inside its parent's rect: anchors (0..1 of the parent rect), a pivot
// (0..1 of its own rect), a size added to the span between the anchors, and an offset of the pivot from
// the anchor point. The object's Transform plays no part in interface layout.
//
// Layout is done in the root canvas's units (pixels, or reference pixels when the canvas scales) and
// turned into screen pixels by the canvas's scale factor; screen pixels have the origin at the bottom-left,
// y up. An object without a RectTransform inside an interface tree fills its parent's rect.
#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace grim {

class Canvas;

class RectTransform : public Component {
    GRIM_COMPONENT(RectTransform, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;

    // The rect relative to the pivot, in canvas units: x = -pivot.x * width, y = -pivot.y * height.
    Rect rect() const;
    // In canvas units, measured from the screen's bottom-left.
    Rect canvasRect() const;
    // In screen pixels, origin bottom-left.
    Rect screenRect() const;
    // The root canvas this object is laid out in (the topmost Canvas on it or above), or nullptr.
    Canvas* canvas() const;

    // Lays this rect out in a parent rect (both in the same units).
    Rect placeIn(const Rect& parent) const;
};

// The rect of any object in an interface tree, in canvas units: its RectTransform's, the whole canvas
// for a root canvas, else its parent's; an empty rect outside every canvas.
Rect canvasRectOf(const GameObject& object);
// The same in screen pixels.
Rect screenRectOf(const GameObject& object);

// A screen point (pixels, origin bottom-left) as a point relative to the rect's pivot, in the rect's own
// (canvas) units. Every canvas is drawn in screen space, so `camera` is accepted and not needed. False
// when the rect is not under a canvas.
bool screenPointToLocal(const RectTransform& rect, Vec2 screen, const void* camera, Vec2& local);

} // namespace grim
