#pragma once
// A slot the player drags items out of and drops items on. It stacks units of one item up to the item's
// MaximumStacks and takes any item in a swap.
#include "items/BaseItemSlot.h"

namespace grim {

class ItemSlot : public BaseItemSlot {
    GRIM_COMPONENT(ItemSlot, BaseItemSlot)
  public:
    SlotEvent OnBeginDragEvent, OnEndDragEvent, OnDragEvent, OnDropEvent;
    Color dragColor{1, 1, 1, 0.5f}; // icon tint while its item is being dragged

    bool CanAddStack(const grim::Item& item, int amount = 1) const override;
    bool CanReceiveItem(const grim::Item* item) const override;

    bool handlesPointer(PointerEventKind kind) const override;
    void onBeginDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onDrop(const PointerEvent& e) override;
};

} // namespace grim
