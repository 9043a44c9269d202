/*
 * Adds dragging and dropping to a slot: it accepts the four drag events, tints the icon during a
 * drag and raises its own events with itself as the argument. Each handler calls notePointer
 * before raising, so that is done by the time listeners run.
 */
#include "items/ItemSlot.h"

#include "platform/ui/Image.h"

namespace grim {

GRIM_REGISTER(ItemSlot) {
    t.field("dragColor", &ItemSlot::dragColor, "icon tint while its item is being dragged");
}

// With a maximum of 5 and 4 held, one more fits (5 >= 5) but two do not.
bool ItemSlot::CanAddStack(const grim::Item& item, int amount) const {
    return BaseItemSlot::CanAddStack(item, amount) && item.MaximumStacks >= Amount() + amount;
}

bool ItemSlot::CanReceiveItem(const grim::Item*) const {
    return true;
}

bool ItemSlot::handlesPointer(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::BeginDrag:
    case PointerEventKind::Drag:
    case PointerEventKind::EndDrag:
    case PointerEventKind::Drop:
        return true;
    default:
        return BaseItemSlot::handlesPointer(kind);
    }
}

void ItemSlot::onBeginDrag(const PointerEvent& e) {
    notePointer(e);
    // An empty slot keeps its icon colour but still raises the event.
    if (Item() && image) image->color = dragColor;
    OnBeginDragEvent.raise(this);
}

void ItemSlot::onEndDrag(const PointerEvent& e) {
    notePointer(e);
    if (Item() && image) image->color = normalColor;
    OnEndDragEvent.raise(this);
}

void ItemSlot::onDrag(const PointerEvent& e) {
    notePointer(e);
    OnDragEvent.raise(this);
}

void ItemSlot::onDrop(const PointerEvent& e) {
    notePointer(e);
    OnDropEvent.raise(this);
}

} // namespace grim
