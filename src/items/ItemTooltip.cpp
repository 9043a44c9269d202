/*
 * Writes an item's name, type and description into whichever text fields are set, then shows its
 * own object. The texts are made at that moment, so a later change to the item appears only after
 * another ShowTooltip.
 */
#include "items/ItemTooltip.h"

#include "items/Item.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(ItemTooltip) {
    t.field("ItemNameText", &ItemTooltip::ItemNameText, "shows the item's name");
    t.field("ItemTypeText", &ItemTooltip::ItemTypeText, "shows its type");
    t.field("ItemDescriptionText", &ItemTooltip::ItemDescriptionText, "shows its description");
    t.method("HideTooltip", &ItemTooltip::HideTooltip);
}

void ItemTooltip::awake() { HideTooltip(); }

void ItemTooltip::ShowTooltip(const Item& item) {
    const Wording say(services());
    if (ItemNameText) ItemNameText->text = say.words(item.ItemName);
    if (ItemTypeText) ItemTypeText->text = say.words(item.GetItemType());
    if (ItemDescriptionText) ItemDescriptionText->text = item.GetDescription(say);
    // Switched on last, so the tooltip does not appear with the previous item's text.
    gameObject().setActive(true);
}

void ItemTooltip::HideTooltip() { gameObject().setActive(false); }

} // namespace grim
