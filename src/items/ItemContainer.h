#pragma once
// An ordered list of item slots that answers whether items fit, adds and removes units, counts them by
// identity and clears itself, and passes the pointer and drag events of all its slots on to one set of
// listeners, so that one handler (the player character) serves every slot.
//
// The slots are collected when the container comes to life (awake): every ItemSlot below the container,
// hidden ones included, in hierarchy order, unless level data listed them. Then the container subscribes
// to their events. A slot added or dropped later (InfiniteInventory::SetMaxSlots) is wired or unwired as
// it comes and goes; a removed container leaves no subscription behind on the slots.
//
// Ownership: a slot holds its share of the item (Item.h). Clear() and taking units out release them; it
// is the player throwing an item out of a slot that throws it away (Item::Destroy), never the container.
#include <vector>

#include "items/IItemContainer.h"
#include "items/ItemSlot.h"
#include "items/SlotEventRelay.h"
#include "platform/Component.h"

namespace grim {

class ItemContainer : public Component, public IItemContainer, public SlotEventRelay {
    GRIM_COMPONENT(ItemContainer, Component)
  public:
    std::vector<ComponentRef<ItemSlot>> ItemSlots;
    // Raised after AddItem put an item in (the pick-up toast listens).
    Event<const Item*> OnItemAdded;

    bool CanAddItem(const Item& item, int amount = 1) const override;
    bool CanAddItems(const std::vector<ItemAmount>& items) const override;
    bool AddItem(const ItemPtr& item) override;
    bool RemoveItem(const Item& item) override;
    ItemPtr RemoveItem(const std::string& itemID) override;
    int ItemCount(const std::string& itemID) const override;
    // Empties every slot, releasing what it held.
    virtual void Clear();
    // Tidies the slots: part stacks of one item merge (up to its MaximumStacks), then the filled slots go
    // first, ordered by type and name; empty slots end the list.
    void Sort();

  protected:
    ItemContainer() : SlotEventRelay(true) {}

    void awake() override;
    void onDestroy() override;
    // Fills ItemSlots from the hierarchy when level data left it empty.
    virtual void collectSlots();
    // The object below which the slots are collected (the container's own here).
    virtual GameObject& slotsRoot() const;

    // Passing one slot's events on, now and for slots that come later.
    void wire(ItemSlot& slot);
    void unwire(ItemSlot& slot);
    void wireAll();
    bool wired() const { return wired_; }

  private:
    bool wired_ = false;
};

} // namespace grim
