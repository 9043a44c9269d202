#pragma once
// A button: a click of the primary button on it (down and up on it without dragging) makes its onClick
// calls, while it is interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace grim {

class Button : public Selectable {
    GRIM_COMPONENT(Button, Selectable)
public:
    ClickEvent onClick;

    // What a click does; ignored while not interactable.
    void press();

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerClick(const PointerEvent& e) override;
};

} // namespace grim
