#pragma once
// The crafting window: one CraftingRecipeUI row per recipe, in order, below `recipeUIParent`. Rows already
// there are used first; more are made from `recipeUIPrefab`; rows left over are hidden. Every row crafts
// from and into the window's container. The pointer events of all rows' slots are passed on.
#include <functional>
#include <memory>
#include <vector>

#include "items/CraftingRecipeUI.h"

namespace grim {

class CraftingWindow : public Component {
    GRIM_COMPONENT(CraftingWindow, Component)
  public:
    AssetRef recipeUIPrefab; // template of one row
    ObjectRef recipeUIParent;
    std::vector<ComponentRef<CraftingRecipeUI>> craftingRecipeUIs;
    ComponentRef<grim::ItemContainer> ItemContainer;
    std::vector<AssetRef> CraftingRecipes; // recipe ids ("recipes/bandage"), shown in order

    // How a recipe id is turned into its recipe: the scene's data asset library unless this is set
    // (tests). Recipes it cannot find are reported and left out.
    std::function<std::shared_ptr<const CraftingRecipe>(const std::string& id)> resolveRecipe;

    SlotEvent OnPointerEnterEvent, OnPointerExitEvent;

    void Init();
    void UpdateCraftingRecipes();

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    CraftingRecipeUI* makeRow();
    void wire(CraftingRecipeUI& row);
    void passPointerEnter(BaseItemSlot* slot) { OnPointerEnterEvent.raise(slot); }
    void passPointerExit(BaseItemSlot* slot) { OnPointerExitEvent.raise(slot); }

    std::vector<ComponentRef<CraftingRecipeUI>> wiredRows_;
    bool started_ = false;
};

} // namespace grim
