/*
 * Gives widgets their shared input test and the two conversions between a slide direction and
 * geometry: screen point to fraction, and fraction span to anchors. Both flip the fraction for
 * reversed directions, so callers work from low end to high end whichever way the widget runs.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace grim {

GRIM_REGISTER(Selectable) {
    t.field("interactable", &Selectable::interactable, "off: the widget ignores input");
}

namespace {
bool vertical(SlideDirection d) { return d == SlideDirection::bottomToTop || d == SlideDirection::topToBottom; }
bool reversed(SlideDirection d) { return d == SlideDirection::rightToLeft || d == SlideDirection::topToBottom; }
float& along(Vec2& v, SlideDirection d) { return vertical(d) ? v.y : v.x; }
float& across(Vec2& v, SlideDirection d) { return vertical(d) ? v.x : v.y; }
} // namespace

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

bool Selectable::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up;
}

std::optional<float> Selectable::fractionAlong(Vec2 screen, SlideDirection direction) const {
    const auto* rt = getComponent<RectTransform>();
    Vec2 local;
    if (!rt || !screenPointToLocal(*rt, screen, nullptr, local)) return std::nullopt;
    Rect r = rt->rect();
    Vec2 lo = r.min(), size = r.size();
    float length = along(size, direction);
    if (length <= 0) return std::nullopt;
    // Both terms are relative to the pivot. For a rect 200 wide with pivot 0.5, local x 50 gives
    // (50 + 100) / 200 = 0.75, or 0.25 when reversed.
    float f = (along(local, direction) - along(lo, direction)) / length;
    return reversed(direction) ? 1 - f : f;
}

void Selectable::spanAlong(RectTransform& part, SlideDirection direction, float from, float to) {
    if (reversed(direction)) {
        // The ends swap as well as flip, keeping anchorMin below anchorMax: 0 to 0.3 becomes 0.7
        // to 1.
        float lo = 1 - to, hi = 1 - from;
        from = lo;
        to = hi;
    }
    along(part.anchorMin, direction) = from;
    along(part.anchorMax, direction) = to;
    across(part.anchorMin, direction) = 0;
    across(part.anchorMax, direction) = 1;
}

} // namespace grim
