/*
 * Turns this object's destruction into a save of both item files, while the manager still exists.
 */
#include "progress/ItemSaveGuard.h"

#include "progress/ItemSaveManager.h"

namespace grim {

GRIM_REGISTER(ItemSaveGuard) {
    t.field("manager", &ItemSaveGuard::manager, "the item save manager that writes when the scene closes");
}

void ItemSaveGuard::onDestroy() {
    if (manager) manager->SaveItemsNow();
}

} // namespace grim
