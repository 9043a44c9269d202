/*
 * Keeps a clamped value and handle size, and turns presses and drags into values through the
 * fraction of the bar under the pointer. A press records where the handle is held, and later drags
 * subtract that, so the handle does not jump.
 */
#include "platform/ui/Scrollbar.h"

namespace grim {

GRIM_REGISTER(Scrollbar) {
    t.field("value", &Scrollbar::value_, "0 to 1: the scrolled position");
    t.field("size", &Scrollbar::size_, "0 to 1: the handle's length as a part of the bar");
    t.field("direction", &Scrollbar::direction, "the way it runs from 0 to 1");
    t.field("handleRect", &Scrollbar::handleRect);
    t.field("onValueChanged", &Scrollbar::onValueChanged, "button methods called with the new value when it changes");
}

void Scrollbar::awake() {
    value_ = clamp01(value_);
    size_ = clamp01(size_);
    placeHandle();
}

void Scrollbar::setValue(float v) {
    v = clamp01(v);
    if (v == value_) return;
    // Stored before the calls go out, so a listener that reads value() gets the new one.
    value_ = v;
    placeHandle();
    onValueChanged.invoke(*this, "onValueChanged", Value(value_));
}

void Scrollbar::setSize(float s) {
    size_ = clamp01(s);
    placeHandle();
}

void Scrollbar::placeHandle() {
    if (RectTransform* handle = handleRect.get()) spanAlong(*handle, direction, handleStart(), handleStart() + size_);
}

bool Scrollbar::handlesPointer(PointerEventKind kind) const {
    return Selectable::handlesPointer(kind) || kind == PointerEventKind::Drag;
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
    if (!accepts(e)) return;
    auto f = fractionAlong(e.position, direction);
    if (!f) return;
    float start = handleStart();
    bool onHandle = *f >= start && *f <= start + size_;
    grab_ = onHandle ? *f - start : size_ * 0.5f;
    if (!onHandle) onDrag(e);
}

void Scrollbar::onDrag(const PointerEvent& e) {
    if (!accepts(e) || size_ >= 1) return;
    // Inverts handleStart(). With size 0.2, a press at 0.7 off the handle gives grab 0.1 and value
    // 0.6 / 0.8 = 0.75, so the handle spans 0.6 to 0.8. A full-size handle returned above, which
    // avoids dividing by zero.
    if (auto f = fractionAlong(e.position, direction)) setValue((*f - grab_) / (1 - size_));
}

} // namespace grim
