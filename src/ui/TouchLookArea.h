#pragma once
// The part of the screen a thumb drags to look around: each drag step feeds the look axes "Mouse X" and
// "Mouse Y" of the input layer, as the mouse does, so the look controller needs nothing of its own.
#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace grim {

class TouchLookArea : public Component, public PointerHandler {
    GRIM_COMPONENT(TouchLookArea, Component)
public:
    float unitsPerPixel = 0.1f; // the same as a mouse

    void onBeginDrag(const PointerEvent&) override {}
    void onDrag(const PointerEvent& e) override;
    bool handlesPointer(PointerEventKind kind) const override {
        return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
               kind == PointerEventKind::EndDrag;
    }
};

} // namespace grim
