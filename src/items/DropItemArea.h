#pragma once
// The area around the inventory window where an item dragged out of a slot can be let go: it raises
// OnDropEvent, and the player character asks whether to throw the item away. The level controller shows
// it only while the inventory is open and the game is not paused.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/PointerHandler.h"

namespace grim {

class DropItemArea : public Component, public PointerHandler {
    GRIM_COMPONENT(DropItemArea, Component)
  public:
    Event<> OnDropEvent;

    bool handlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Drop; }
    void onDrop(const PointerEvent&) override { OnDropEvent.raise(); }
};

} // namespace grim
