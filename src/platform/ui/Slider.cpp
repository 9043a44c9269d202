/*
 * Holds a value fitted to its range and places the fill and handle from it. Pointer input becomes
 * a fraction, then a value through setValue(), which refits it, moves the parts and notifies
 * listeners on a change.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace grim {

GRIM_REGISTER(Slider) {
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers, "only whole numbers between the ends");
    t.field("value", &Slider::value_, "kept between minValue and maxValue");
    t.field("direction", &Slider::direction, "the way it runs from minValue to maxValue");
    t.field("fillRect", &Slider::fillRect, "spans from the low end to the value");
    t.field("handleRect", &Slider::handleRect, "sits at the value");
    t.field("onValueChanged", &Slider::onValueChanged, "button methods called with the new value when it changes");
}

float Slider::fitted(float v) const {
    // The ends are sorted because minValue may be the larger one, which makes the slider count
    // down.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compares fitted values, so asking for 5 while already at a maximum of 1 makes no call.
    if (value_ != before) onValueChanged.invoke(*this, "onValueChanged", Value(value_));
}

void Slider::setValueWithoutNotify(float v) {
    value_ = fitted(v);
    placeParts();
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. A descending range still works: from 10 to 0, value 2.5
    // gives -7.5 / -10 = 0.75.
    return maxValue == minValue ? 0.f : clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::placeParts() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) spanAlong(*fill, direction, 0, n);
    // Both anchors meet at the value, so the handle's length comes from its own sizeDelta.
    if (RectTransform* handle = handleRect.get()) spanAlong(*handle, direction, n, n);
}

bool Slider::handlesPointer(PointerEventKind kind) const {
    return Selectable::handlesPointer(kind) || kind == PointerEventKind::Drag;
}

void Slider::follow(const PointerEvent& e) {
    if (!accepts(e)) return;
    if (auto f = fractionAlong(e.position, direction)) setNormalizedValue(*f);
}

void Slider::onPointerDown(const PointerEvent& e) { follow(e); }
void Slider::onDrag(const PointerEvent& e) { follow(e); }

} // namespace grim
