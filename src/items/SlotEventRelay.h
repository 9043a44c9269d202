#pragma once
// Passes the pointer and drag events of many slots on through one set of events of its own, so that one
// listener serves every slot of a container or panel. Whoever relays a slot stops relaying it before the
// slot or the relay goes (containers and panels do it when they are removed).
#include "items/ItemSlot.h"

namespace grim {

class SlotEventRelay {
  public:
    SlotEvent OnPointerEnterEvent, OnPointerExitEvent, OnRightClickEvent, OnBeginDragEvent, OnEndDragEvent,
        OnDragEvent, OnDropEvent;

  protected:
    // `passesHover`: whether pointer enter and exit are passed on too (the equipment panel passes only
    // clicks and drags).
    explicit SlotEventRelay(bool passesHover) : passesHover_(passesHover) {}

    void relay(ItemSlot& slot) {
        if (passesHover_) {
            slot.OnPointerEnterEvent.subscribe(this, &SlotEventRelay::passPointerEnter);
            slot.OnPointerExitEvent.subscribe(this, &SlotEventRelay::passPointerExit);
        }
        slot.OnRightClickEvent.subscribe(this, &SlotEventRelay::passRightClick);
        slot.OnBeginDragEvent.subscribe(this, &SlotEventRelay::passBeginDrag);
        slot.OnEndDragEvent.subscribe(this, &SlotEventRelay::passEndDrag);
        slot.OnDragEvent.subscribe(this, &SlotEventRelay::passDrag);
        slot.OnDropEvent.subscribe(this, &SlotEventRelay::passDrop);
    }
    void stopRelaying(ItemSlot& slot) {
        for (SlotEvent* e : {&slot.OnPointerEnterEvent, &slot.OnPointerExitEvent, &slot.OnRightClickEvent,
                             &slot.OnBeginDragEvent, &slot.OnEndDragEvent, &slot.OnDragEvent, &slot.OnDropEvent})
            e->unsubscribeAll(this);
    }

  private:
    void passPointerEnter(BaseItemSlot* slot) { OnPointerEnterEvent.raise(slot); }
    void passPointerExit(BaseItemSlot* slot) { OnPointerExitEvent.raise(slot); }
    void passRightClick(BaseItemSlot* slot) { OnRightClickEvent.raise(slot); }
    void passBeginDrag(BaseItemSlot* slot) { OnBeginDragEvent.raise(slot); }
    void passEndDrag(BaseItemSlot* slot) { OnEndDragEvent.raise(slot); }
    void passDrag(BaseItemSlot* slot) { OnDragEvent.raise(slot); }
    void passDrop(BaseItemSlot* slot) { OnDropEvent.raise(slot); }

    bool passesHover_;
};

} // namespace grim
