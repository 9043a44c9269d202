#pragma once
// One row of the crafting window: the recipe's material slots, an arrow, its result slots and a craft
// button (OnCraftButtonClick). A material slot shows what the container holds over what the recipe needs
// ("1/2"), kept up to date while the row is shown. Slots the recipe does not use are hidden; a row with
// too few slots for its recipe makes more, as copies of its last slot's holder.
#include <memory>
#include <vector>

#include "items/BaseItemSlot.h"
#include "platform/Component.h"

namespace grim {

class ItemContainer;
class CraftingRecipe;

class CraftingRecipeUI : public Component {
    GRIM_COMPONENT(CraftingRecipeUI, Component)
  public:
    ObjectRef arrowParent; // moved among its siblings to sit between materials and results
    std::vector<ComponentRef<BaseItemSlot>> itemSlots; // each on a holder object of its own
    ComponentRef<grim::ItemContainer> ItemContainer;   // crafted from and into

    SlotEvent OnPointerEnterEvent, OnPointerExitEvent;

    const std::shared_ptr<const CraftingRecipe>& Recipe() const { return craftingRecipe_; }
    void SetCraftingRecipe(std::shared_ptr<const CraftingRecipe> recipe);
    // Shows `entries` in the slots from index `first` on; returns the index after the last one used.
    int SetSlots(const std::vector<ItemAmount>& entries, int first);
    void OnCraftButtonClick();
    // Writes the "held/needed" counts of the material slots.
    void UpdateMaterialCounts();

    // Collects the row's slots (hidden ones too) if level data left them out; runs once.
    void Prepare();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    BaseItemSlot* slotAt(int index);
    void wire(BaseItemSlot& slot);
    void passPointerEnter(BaseItemSlot* slot) { OnPointerEnterEvent.raise(slot); }
    void passPointerExit(BaseItemSlot* slot) { OnPointerExitEvent.raise(slot); }

    std::shared_ptr<const CraftingRecipe> craftingRecipe_;
    bool prepared_ = false;
    bool wired_ = false;
};

} // namespace grim
