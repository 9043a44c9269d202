/*
 * Fills one crafting row from a recipe and keeps its held/needed counts current. SetCraftingRecipe
 * lays the materials and then the results over one run of slots, so a slot's index alone tells
 * which part of the recipe it shows, and UpdateMaterialCounts relies on that. The slots must be
 * collected before they are filled, so both awake and SetCraftingRecipe go through Prepare.
 * Pointer events are passed on from start until onDestroy, and wired_ tells slots made later
 * whether they have to join in at once.
 */
#include "items/CraftingRecipeUI.h"

#include "items/CraftingRecipe.h"
#include "items/ItemContainer.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace grim {

GRIM_REGISTER(CraftingRecipeUI) {
    t.field("arrowParent", &CraftingRecipeUI::arrowParent, "the arrow between materials and results");
    t.field("itemSlots", &CraftingRecipeUI::itemSlots,
            "display slots; collected below the row when left out");
    t.field("ItemContainer", &CraftingRecipeUI::ItemContainer, "the container crafted from and into");
    t.method("OnCraftButtonClick", &CraftingRecipeUI::OnCraftButtonClick);
}

void CraftingRecipeUI::Prepare() {
    // SetCraftingRecipe can get here before awake does, so the flag keeps the slots from being
    // collected and prepared twice.
    if (prepared_) return;
    prepared_ = true;
    if (itemSlots.empty())
        for (BaseItemSlot* slot : gameObject().getComponentsInChildren<BaseItemSlot>(true))
            itemSlots.emplace_back(slot);
    for (const auto& ref : itemSlots)
        if (ref) ref->Prepare();
}

void CraftingRecipeUI::awake() {
    Prepare();
}

void CraftingRecipeUI::start() {
    wired_ = true;
    for (const auto& ref : itemSlots)
        if (ref) wire(*ref);
}

void CraftingRecipeUI::wire(BaseItemSlot& slot) {
    slot.OnPointerEnterEvent.subscribe(this, &CraftingRecipeUI::passPointerEnter);
    slot.OnPointerExitEvent.subscribe(this, &CraftingRecipeUI::passPointerExit);
}

void CraftingRecipeUI::onDestroy() {
    if (!wired_) return;
    for (const auto& ref : itemSlots)
        if (ref) {
            ref->OnPointerEnterEvent.unsubscribeAll(this);
            ref->OnPointerExitEvent.unsubscribeAll(this);
        }
}

void CraftingRecipeUI::update() {
    UpdateMaterialCounts();
}

BaseItemSlot* CraftingRecipeUI::slotAt(int index) {
    // Grows the row until the index exists: with 3 slots and index 4, two copies are made.
    while (static_cast<int>(itemSlots.size()) <= index) {
        BaseItemSlot* last = nullptr;
        // References in the list can be null, so the search runs back to the last slot that is
        // still there.
        for (auto it = itemSlots.rbegin(); it != itemSlots.rend() && !last; ++it)
            last = it->get();
        if (!last) {
            logOnce(LogLevel::Error,
                    gameObject().path() + ": CraftingRecipeUI: no slot to show the recipe in");
            return nullptr;
        }
        GameObject& holder = last->holder(&gameObject());
        GameObject& copy = scene().instantiate(holder, holder.parent());
        BaseItemSlot* slot = copy.getComponentInChildren<BaseItemSlot>(true);
        // The new slot starts empty, whatever the slot it was copied from held.
        slot->setItem(nullptr);
        slot->Prepare();
        itemSlots.emplace_back(slot);
        // Before start has run, the new slot is left to start, which wires the whole list.
        if (wired_) wire(*slot);
    }
    return itemSlots[index].get();
}

int CraftingRecipeUI::SetSlots(const std::vector<ItemAmount>& entries, int first) {
    int index = first;
    for (const ItemAmount& entry : entries) {
        if (BaseItemSlot* slot = slotAt(index)) {
            slot->setItem(entry.Item);
            slot->setAmount(entry.Amount);
            slot->holder(&gameObject()).setActive(true);
        }
        // Counts on even when there was no slot for the entry, so the results keep their places
        // after the materials.
        ++index;
    }
    return index;
}

void CraftingRecipeUI::SetCraftingRecipe(std::shared_ptr<const CraftingRecipe> recipe) {
    Prepare();
    craftingRecipe_ = std::move(recipe);
    // A null recipe hides the whole row; CraftingWindow uses this for rows it has no recipe for.
    if (!craftingRecipe_) {
        gameObject().setActive(false);
        return;
    }
    int k = SetSlots(craftingRecipe_->Materials, 0);
    // With 2 materials in slots 0 and 1, k is 2: the arrow takes sibling index 2 and the results
    // begin at slot 2.
    if (arrowParent) arrowParent->setSiblingIndex(k);
    k = SetSlots(craftingRecipe_->Results, k);
    // With 2 materials and 1 result in a row of 5 slots, k is 3 by now, so slots 3 and 4 are
    // hidden.
    for (std::size_t i = k; i < itemSlots.size(); ++i)
        if (BaseItemSlot* slot = itemSlots[i].get()) slot->holder(&gameObject()).setActive(false);
    UpdateMaterialCounts();
    gameObject().setActive(true);
}

void CraftingRecipeUI::UpdateMaterialCounts() {
    if (!craftingRecipe_) return;
    const auto& materials = craftingRecipe_->Materials;
    // Materials come first in the list, so material i is shown by slot i. The second bound covers
    // a row that could not make enough slots.
    for (std::size_t i = 0; i < materials.size() && i < itemSlots.size(); ++i) {
        BaseItemSlot* slot = itemSlots[i].get();
        if (!slot || !slot->amountText || !materials[i].Item) continue;
        const int held = ItemContainer ? ItemContainer->ItemCount(materials[i].Item->ID()) : 0;
        std::string text = std::to_string(held) + "/" + std::to_string(materials[i].Amount);
        Text& label = *slot->amountText;
        label.setEnabled(true);
        // This runs from update, so the label is assigned only when its text really changes.
        if (label.text != text) label.text = std::move(text);
    }
}

void CraftingRecipeUI::OnCraftButtonClick() {
    if (!craftingRecipe_ || !ItemContainer) return;
    craftingRecipe_->Craft(*ItemContainer, scene().log());
    // Shows the new counts at once instead of waiting for the next update.
    UpdateMaterialCounts();
}

} // namespace grim
