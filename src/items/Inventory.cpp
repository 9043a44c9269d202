#include "items/Inventory.h"

#include "platform/DataAssetLibrary.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(Inventory) {
    t.field("startingItems", &Inventory::startingItems, "item definitions put in when the level loads");
    t.field("itemsParent", &Inventory::itemsParent, "the object whose ItemSlots are this inventory's slots");
}

GameObject& Inventory::slotsRoot() const {
    return itemsParent ? *itemsParent : gameObject();
}

void Inventory::awake() {
    ItemContainer::awake();
    SetStartingItems();
}

void Inventory::SetStartingItems() {
    Clear();
    for (const AssetRef& ref : startingItems) {
        ItemPtr definition =
            resolveItem ? resolveItem(ref.id) : services().assets->get<Item>(ref.id, scene().log());
        if (!definition) {
            logOnce(LogLevel::Error,
                    gameObject().path() + ": Inventory: no item \"" + ref.id + "\" to start with");
            continue;
        }
        if (!AddItem(definition->GetCopy()))
            logOnce(LogLevel::Warning,
                    gameObject().path() + ": Inventory: no room for starting item \"" + ref.id + "\"");
    }
}

} // namespace grim
