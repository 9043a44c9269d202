#pragma once
// What crafting needs of a container: the operations every item container offers.
#include <string>
#include <vector>

#include "items/Item.h"

namespace grim {

class IItemContainer {
public:
    virtual ~IItemContainer() = default;
    // Whether `amount` units of `item` fit, counting the free room of every slot.
    virtual bool CanAddItem(const Item& item, int amount = 1) const = 0;
    // Whether all of these fit at once, sharing the free slots (a crafting recipe's results).
    virtual bool CanAddItems(const std::vector<ItemAmount>& items) const = 0;
    // Adds one unit, storing this very object; false when no slot can take it.
    virtual bool AddItem(const ItemPtr& item) = 0;
    // Takes one unit from the first slot holding this very object; false when none does.
    virtual bool RemoveItem(const Item& item) = 0;
    // Takes one unit from the first slot holding an item of this identity and returns what that slot
    // held (the caller now holds the unit); null when none does.
    virtual ItemPtr RemoveItem(const std::string& itemID) = 0;
    // Units of items of this identity over every slot.
    virtual int ItemCount(const std::string& itemID) const = 0;
};

} // namespace grim
