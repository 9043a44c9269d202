/*
 * Computes interface rects by walking up the object tree: an object's rect needs its parent's, so
 * canvasRect() and canvasRectOf() call each other until they reach a root canvas or run out of
 * parents. Nothing is stored here, so a changed anchor shows in the next query. Layout stays in
 * canvas units, and the root canvas's scale factor is applied only on the way to or from screen
 * pixels.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace grim {

GRIM_REGISTER(RectTransform) {
    t.field("anchorMin", &RectTransform::anchorMin, "lower-left anchor, as fractions of the parent rect");
    t.field("anchorMax", &RectTransform::anchorMax, "upper-right anchor, as fractions of the parent rect");
    t.field("pivot", &RectTransform::pivot, "the point it is placed and sized about, as fractions of its own rect");
    t.field("sizeDelta", &RectTransform::sizeDelta, "size added to the span between the anchors (the size when they meet)");
    t.field("anchoredPosition", &RectTransform::anchoredPosition, "offset of the pivot from the anchor point");
}

namespace {
// A canvas that is not a root gives nullptr, so its object is laid out from its RectTransform or
// parent like any other.
const Canvas* rootCanvasOn(const GameObject& o) {
    const Canvas* c = o.getComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}
float scaleOf(const GameObject& o) {
    const Canvas* c = Canvas::rootOf(o);
    return c ? c->scaleFactor() : 1.f;
}
Rect scaled(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }
} // namespace

Rect RectTransform::placeIn(const Rect& parent) const {
    // With a parent 800 wide at x = 0, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the span is
    // 800, the size 780 and the pivot lands at 400, so x = 10.
    Vec2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vec2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vec2 span = hi - lo;
    Vec2 size = span + sizeDelta;
    Vec2 pivotAt{lo.x + span.x * pivot.x + anchoredPosition.x, lo.y + span.y * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::canvasRect() const {
    const GameObject& o = gameObject();
    if (const Canvas* c = rootCanvasOn(o)) return c->canvasRect();
    return placeIn(o.parent() ? canvasRectOf(*o.parent()) : Rect{});
}

Rect RectTransform::rect() const {
    Rect r = canvasRect();
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::screenRect() const { return scaled(canvasRect(), scaleOf(gameObject())); }

Canvas* RectTransform::canvas() const { return Canvas::rootOf(gameObject()); }

Rect canvasRectOf(const GameObject& object) {
    if (const Canvas* c = rootCanvasOn(object)) return c->canvasRect();
    if (const auto* rt = object.getComponent<RectTransform>()) return rt->canvasRect();
    return object.parent() ? canvasRectOf(*object.parent()) : Rect{};
}

Rect screenRectOf(const GameObject& object) { return scaled(canvasRectOf(object), scaleOf(object)); }

bool screenPointToLocal(const RectTransform& rect, Vec2 screen, const void*, Vec2& local) {
    const Canvas* canvas = rect.canvas();
    if (!canvas) return false;
    // The point is divided by the scale before the pivot is subtracted, as the pivot is in canvas
    // units: at scale 2, screen x 900 is 450, which is 50 from a pivot at 400.
    float scale = canvas->scaleFactor();
    if (!(scale > 0)) return false;
    Rect r = rect.canvasRect();
    Vec2 pivotAt{r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
    local = screen / scale - pivotAt;
    return true;
}

} // namespace grim
