/*
 * Loads a container with its starting items as the level comes up, taking its slots from a
 * separate interface object when one is given.
 */
#include "items/Inventory.h"

#include "items/StartingItems.h"
#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(Inventory) {
    t.field("startingItems", &Inventory::startingItems, "item definitions put in when the level loads");
    t.field("itemsParent", &Inventory::itemsParent, "the object whose ItemSlots are this inventory's slots");
}

GameObject& Inventory::slotsRoot() const {
    return itemsParent ? *itemsParent : gameObject();
}

void Inventory::awake() {
    // Collects and prepares the slots; SetStartingItems needs them in place, or it would find
    // nothing to fill.
    ItemContainer::awake();
    SetStartingItems();
}

void Inventory::SetStartingItems() {
    Clear();
    putStartingItems(*this, startingItems, resolveItem);
}

} // namespace grim
