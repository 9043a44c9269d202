/*
 * Messages only lower the health; the break happens in update, so several hits in one frame still
 * leave one set of items.
 */
#include "world/OpenBox.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(OpenBox) {
    t.field("maxHealth", &OpenBox::maxHealth, "the current health; each \"damage\" costs 50, it breaks at 0");
    t.field("Item", &OpenBox::Item, "templates left at the box's place when it breaks, in order");
    t.message("damage", &OpenBox::damage);
}

void OpenBox::update() {
    if (maxHealth > 0 || broken_) return;
    // Set before the removal, so a further update cannot drop the items twice.
    broken_ = true;
    const Vec3 position = transform().position();
    const Quat rotation = transform().rotation();
    scene().destroy(gameObject());
    for (const AssetRef& item : Item)
        if (!item.empty()) scene().instantiateTemplate(item.id, position, rotation);
}

} // namespace grim
