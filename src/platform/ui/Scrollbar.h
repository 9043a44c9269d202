#pragma once
// A scroll bar: value 0..1 is the scrolled position, size 0..1 the part of the content in view (the
// handle's length along the bar). Dragging moves the handle with the pointer; pressing the bar outside
// the handle brings the handle's middle to the pointer. Every change makes the onValueChanged calls.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace grim {

class Scrollbar : public Selectable {
    GRIM_COMPONENT(Scrollbar, Selectable)
public:
    SlideDirection direction = SlideDirection::leftToRight;
    ComponentRef<RectTransform> handleRect;
    FloatEvent onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1; calls onValueChanged when the value changes.
    void setValue(float v);
    float size() const { return size_; }
    void setSize(float s);

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

protected:
    void awake() override;

private:
    float handleStart() const { return value_ * (1 - size_); }
    void placeHandle();
    float value_ = 0;
    float size_ = 0.2f;
    float grab_ = 0; // where along the handle (0..size) the pointer holds it
};

} // namespace grim
