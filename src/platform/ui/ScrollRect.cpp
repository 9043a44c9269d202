#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace grim {

GRIM_REGISTER(ScrollRect) {
    t.field("content", &ScrollRect::content, "what scrolls");
    t.field("viewport", &ScrollRect::viewport, "the window it scrolls in; empty: this object's rect");
    t.field("horizontal", &ScrollRect::horizontal, "scrolls sideways");
    t.field("vertical", &ScrollRect::vertical, "scrolls up and down");
    t.field("scrollSensitivity", &ScrollRect::scrollSensitivity, "canvas units the content moves per step of the wheel");
    t.field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    t.field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

namespace {
// How far the view has moved from the content's start (its left or top) as a part of the room to move;
// `lo`/`hi` are the edges along the axis, `fromTop` measures from the upper end.
struct Axis {
    float viewLo, viewHi, contentLo, contentHi;
    float room() const { return (contentHi - contentLo) - (viewHi - viewLo); }
    // The shift that brings the content back in range: covering the view, or at its start when smaller.
    float correction(bool startAtHigh) const {
        if (room() <= 0) return startAtHigh ? viewHi - contentHi : viewLo - contentLo;
        if (contentLo > viewLo) return viewLo - contentLo;
        if (contentHi < viewHi) return viewHi - contentHi;
        return 0;
    }
};
Axis xAxis(const Rect& view, const Rect& c) { return {view.x, view.xMax(), c.x, c.xMax()}; }
Axis yAxis(const Rect& view, const Rect& c) { return {view.y, view.yMax(), c.y, c.yMax()}; }
bool runsBackwards(SlideDirection d) { return d == SlideDirection::rightToLeft || d == SlideDirection::topToBottom; }
} // namespace

const RectTransform* ScrollRect::viewRect() const {
    if (const RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.get();
    if (!view || !c) return {0, 1};
    Rect vr = view->canvasRect(), cr = c->canvasRect();
    Axis x = xAxis(vr, cr), y = yAxis(vr, cr);
    return {x.room() > 0 ? std::clamp((x.viewLo - x.contentLo) / x.room(), 0.f, 1.f) : 0.f,
            y.room() > 0 ? std::clamp((y.viewLo - y.contentLo) / y.room(), 0.f, 1.f) : 1.f};
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    const RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    Rect vr = view->canvasRect(), cr = c->canvasRect();
    Axis x = xAxis(vr, cr), y = yAxis(vr, cr);
    Vec2 shift;
    if (horizontal && x.room() > 0) shift.x = (x.viewLo - clamp01(position.x) * x.room()) - x.contentLo;
    if (vertical && y.room() > 0) shift.y = (y.viewLo - clamp01(position.y) * y.room()) - y.contentLo;
    c->anchoredPosition = c->anchoredPosition + shift;
    clamp();
}

void ScrollRect::scrollBy(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->anchoredPosition = c->anchoredPosition + delta;
    clamp();
}

void ScrollRect::clamp() {
    const RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    Rect vr = view->canvasRect(), cr = c->canvasRect();
    Vec2 shift{horizontal ? xAxis(vr, cr).correction(false) : 0.f, vertical ? yAxis(vr, cr).correction(true) : 0.f};
    if (shift.x != 0 || shift.y != 0) c->anchoredPosition = c->anchoredPosition + shift;
}

void ScrollRect::syncScrollbar(Scrollbar* bar, bool verticalAxis, float& shown) {
    if (!bar) return;
    auto along = [&](Vec2 v) { return verticalAxis ? v.y : v.x; };
    auto toBar = [&](float p) { return runsBackwards(bar->direction) ? 1 - p : p; };
    // The bar was moved since it was last set (dragged, or set by code): the content follows.
    if (shown >= 0 && bar->value() != shown) {
        Vec2 p = normalizedPosition();
        (verticalAxis ? p.y : p.x) = toBar(bar->value());
        setNormalizedPosition(p);
    }
    const RectTransform* view = viewRect();
    const RectTransform* c = content.get();
    float viewSize = view ? along(view->canvasRect().size()) : 0;
    float contentSize = c ? along(c->canvasRect().size()) : 0;
    bar->setSize(contentSize > 0 ? std::min(viewSize / contentSize, 1.f) : 1.f);
    bar->setValue(toBar(along(normalizedPosition())));
    shown = bar->value();
}

void ScrollRect::refresh() {
    if (!isActiveAndEnabled()) return;
    clamp();
    syncScrollbar(horizontalScrollbar.get(), false, shownHorizontal_);
    syncScrollbar(verticalScrollbar.get(), true, shownVertical_);
}

bool ScrollRect::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag ||
           kind == PointerEventKind::Scroll;
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (e.button != 0) return;
    const Canvas* canvas = Canvas::rootOf(gameObject());
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    if (scale > 0) scrollBy(e.delta / scale); // the content stays under the pointer
}

void ScrollRect::onScroll(const PointerEvent& e) {
    Vec2 steps = e.scrollDelta;
    // A plain wheel scrolls a sideways-only view sideways.
    if (!vertical && horizontal && steps.x == 0) steps.x = -steps.y;
    // The wheel turned up brings the start into view: the content moves down (and right, for x < 0).
    scrollBy(Vec2{-steps.x, -steps.y} * scrollSensitivity);
}

} // namespace grim
