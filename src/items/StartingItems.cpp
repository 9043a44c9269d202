/*
 * Turns a list of item ids into container contents, one unit per entry, so an id listed three
 * times gives three units. What the container already holds stays; a caller wanting a fresh start
 * clears it first.
 */
#include "items/StartingItems.h"

#include "items/ItemContainer.h"
#include "platform/DataAssetLibrary.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

void putStartingItems(ItemContainer& container, const std::vector<AssetRef>& ids,
                      const ItemResolver& resolve) {
    const std::string who = container.gameObject().path() + ": " + container.type().name;
    for (const AssetRef& ref : ids) {
        ItemPtr definition = resolve
                                 ? resolve(ref.id)
                                 : container.services().assets->get<Item>(ref.id, container.scene().log());
        if (!definition) {
            container.logOnce(LogLevel::Error, who + ": no item \"" + ref.id + "\" to start with");
            continue;
        }
        // A refusal does not end the loop, because a later item may still stack where this one
        // found no slot.
        if (!container.AddItem(definition->GetCopy()))
            container.logOnce(LogLevel::Warning, who + ": no room for starting item \"" + ref.id + "\"");
    }
}

} // namespace grim
