#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's rect; whole
// numbers only if asked. Its fill rect spans from the low end to the value and its handle sits at the
// value. Every change makes the onValueChanged calls with the new value.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace grim {

class Slider : public Selectable {
    GRIM_COMPONENT(Slider, Selectable)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SlideDirection direction = SlideDirection::leftToRight;
    ComponentRef<RectTransform> fillRect;
    ComponentRef<RectTransform> handleRect;
    FloatEvent onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); calls onValueChanged when the value changes.
    void setValue(float v);
    // For showing a stored setting without acting on it.
    void setValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * clamp01(n)); }

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

protected:
    void awake() override { setValueWithoutNotify(value_); }

private:
    float fitted(float v) const;
    void follow(const PointerEvent& e);
    void placeParts();
    float value_ = 0;
};

} // namespace grim
