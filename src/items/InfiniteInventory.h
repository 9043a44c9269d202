#pragma once
// An inventory that makes its own slots: MaxSlots copies of `itemSlotPrefab` (a template of one slot
// holder with an ItemSlot on it or below it) under `itemsParent`. When the level loads it sets its size
// first, then wires the slots and puts in the starting items. The size may change later: new slots are
// wired like the first ones; shrinking removes the holders of the slots past the new size, except those
// still holding items, which stay (nothing the player carries is lost) with an error in the log.
#include "items/Inventory.h"

namespace grim {

class InfiniteInventory : public Inventory {
    GRIM_COMPONENT(InfiniteInventory, Inventory)
  public:
    // Beyond this, level data asks for more slots than any screen or save file could hold.
    static constexpr int kMaxSlots = 65536;

    AssetRef itemSlotPrefab; // template of one slot holder
    int maxSlots = 0;        // read and written through MaxSlots / SetMaxSlots

    int MaxSlots() const { return maxSlots; }
    // Sets the number of slots: at least 1, at most kMaxSlots.
    void SetMaxSlots(int n);

  protected:
    void awake() override;

  private:
    void removeSlotsPast(int count);
    bool addSlot();
};

} // namespace grim
