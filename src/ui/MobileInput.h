#pragma once
// The on-screen movement stick: an image (the base) whose first child image is the knob. A touch or drag
// inside the base moves the knob and sets a 2D input of length at most 1; letting go centres both. When the
// stick is at rest (an axis exactly 0), the keyboard's "Horizontal" and "Vertical" axes stand in, each on
// its own.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/PointerHandler.h"

namespace grim {

class RectTransform;

class MobileInput : public Component, public PointerHandler {
    GRIM_COMPONENT(MobileInput, Component)
public:
    Vec2 InputV; // the stick's input, each axis -1 to 1, length at most 1

    float Horizontal() const;
    float Vertical() const;

    void onPointerDown(const PointerEvent& e) override { OnDrag(e); }
    void onDrag(const PointerEvent& e) override { OnDrag(e); }
    void onPointerUp(const PointerEvent& e) override;

    // Moves the knob to the pointer and sets InputV.
    void OnDrag(const PointerEvent& e);

protected:
    void start() override;

private:
    RectTransform* joystick = nullptr;   // the base
    RectTransform* stickChild = nullptr; // the knob
};

} // namespace grim
