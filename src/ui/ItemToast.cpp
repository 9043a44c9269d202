/*
 * Announces items as the bag reports them, through its OnItemAdded event. Each report rewrites the
 * line and restarts a delayed Hide, which also resets the count.
 */
#include "ui/ItemToast.h"

#include "items/Inventory.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(ItemToast) {
    t.field("inventory", &ItemToast::inventory, "the bag whose new items are announced");
    t.field("text", &ItemToast::text, "the line; the Text on this object when left out");
    t.field("icon", &ItemToast::icon, "the item's icon shown beside the line");
    t.field("seconds", &ItemToast::seconds, "how long the line stays after the last item");
    t.message("Hide", &ItemToast::Hide);
}

// Subscribing at the start step leaves out what the bag was filled with while the level loaded.
void ItemToast::start() {
    if (!text) text = getComponent<Text>();
    Hide();
    if (!inventory) return;
    inventory->OnItemAdded.subscribe(this, &ItemToast::itemAdded);
    subscribed_ = true;
}

void ItemToast::onDestroy() {
    // The event holds a pointer to this object, so the subscription must end before the object
    // goes.
    if (subscribed_ && inventory) inventory->OnItemAdded.unsubscribeAll(this);
}

void ItemToast::itemAdded(const Item* item) {
    if (!item) return;
    // The count goes on only for the same item while a Hide is pending: two bandages in a row give
    // +1, then +2, and a different item starts again at 1.
    count_ = item->ID() == shownId_ && isInvoking("Hide") ? count_ + 1 : 1;
    shownId_ = item->ID();
    if (text) {
        text->text = "+" + std::to_string(count_) + " " + Wording(services()).words(item->ItemName);
        text->setEnabled(true);
    }
    if (icon) {
        icon->sprite = item->Icon;
        icon->setEnabled(true);
    }
    // Without this, the Hide set for the previous item would cut the new line short.
    cancelInvoke("Hide");
    invoke("Hide", seconds);
}

void ItemToast::Hide() {
    if (text) text->setEnabled(false);
    if (icon) icon->setEnabled(false);
    // Forgetting the item makes the next one start a new line at 1, even if it is the same kind.
    shownId_.clear();
    count_ = 0;
}

} // namespace grim
