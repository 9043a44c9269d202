#pragma once
// The base of widgets that take input (buttons, sliders, toggles, scroll bars, on-screen controls).
// A widget ignores input while it is not interactable: its own flag off, or a canvas group above it with
// interactable off. It still keeps the presses that land on it, so they do not fall through to the widget
// around it. Only the primary button (left mouse button, or a touch) works a widget.
#include <optional>

#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace grim {

class RectTransform;

// The way a slider or scroll bar runs from its low end to its high end.
enum class SlideDirection { leftToRight, rightToLeft, bottomToTop, topToBottom };
GRIM_ENUM_NAMES(SlideDirection, {"leftToRight", 0}, {"rightToLeft", 1}, {"bottomToTop", 2}, {"topToBottom", 3})

class Selectable : public Component, public PointerHandler {
    GRIM_COMPONENT(Selectable, Component)
public:
    bool interactable = true;

    bool isInteractable() const;
    // Downs and ups; each kind of widget adds what it acts on.
    bool handlesPointer(PointerEventKind kind) const override;

protected:
    Selectable() = default;

    // A press or drag this widget acts on: the primary button, while interactable.
    bool accepts(const PointerEvent& e) const { return e.button == 0 && isInteractable(); }
    // Where a screen point falls along this widget's rect in `direction`: 0 at the low end, 1 at the high
    // end, not clamped; nothing when the widget has no rect under a canvas.
    std::optional<float> fractionAlong(Vec2 screen, SlideDirection direction) const;
    // Anchors a part (a slider's fill or handle, a scroll bar's handle) to span `from`..`to` (0..1) of its
    // parent along `direction`, and the whole parent across it.
    static void spanAlong(RectTransform& part, SlideDirection direction, float from, float to);
};

} // namespace grim
