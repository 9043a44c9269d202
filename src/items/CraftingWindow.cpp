/*
 * Matches a list of rows to the recipe ids, making rows from a template when there are too few.
 * Init collects the rows below the parent, lets UpdateCraftingRecipes fill them in order and then
 * wires their pointer events. It runs from awake to fill the rows and again from start to wire
 * them, because wire does nothing until started_ is set. wiredRows_ remembers which rows were
 * subscribed to, so that none is wired twice and onDestroy can undo them all.
 */
#include "items/CraftingWindow.h"

#include <algorithm>

#include "items/CraftingRecipe.h"
#include "items/ItemContainer.h"
#include "platform/DataAssetLibrary.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Templates.h"

namespace grim {

GRIM_REGISTER(CraftingWindow) {
    t.field("recipeUIPrefab", &CraftingWindow::recipeUIPrefab, "template of one recipe row");
    t.field("recipeUIParent", &CraftingWindow::recipeUIParent, "the object holding the rows");
    t.field("ItemContainer", &CraftingWindow::ItemContainer, "the container every row crafts from and into");
    t.field("CraftingRecipes", &CraftingWindow::CraftingRecipes, "the recipes shown, in order");
}

// Rows show their recipes from the level's loading on, even while the window waits hidden.
void CraftingWindow::awake() {
    Init();
}

void CraftingWindow::start() {
    started_ = true;
    Init();
}

void CraftingWindow::Init() {
    // The list is built afresh, hidden rows included, so rows made by an earlier Init are found
    // again below the parent instead of being made twice.
    craftingRecipeUIs.clear();
    if (recipeUIParent)
        for (CraftingRecipeUI* row : recipeUIParent->getComponentsInChildren<CraftingRecipeUI>(true))
            craftingRecipeUIs.emplace_back(row);
    UpdateCraftingRecipes();
    for (const auto& row : craftingRecipeUIs)
        if (row) wire(*row);
}

void CraftingWindow::wire(CraftingRecipeUI& row) {
    if (!started_) return;
    // A new row is wired as soon as it is made and then met again in Init's loop; only the first
    // time may subscribe.
    for (const auto& done : wiredRows_)
        if (done.get() == &row) return;
    row.OnPointerEnterEvent.subscribe(this, &CraftingWindow::passPointerEnter);
    row.OnPointerExitEvent.subscribe(this, &CraftingWindow::passPointerExit);
    wiredRows_.emplace_back(&row);
}

void CraftingWindow::onDestroy() {
    for (const auto& row : wiredRows_)
        if (row) {
            row->OnPointerEnterEvent.unsubscribeAll(this);
            row->OnPointerExitEvent.unsubscribeAll(this);
        }
    wiredRows_.clear();
}

CraftingRecipeUI* CraftingWindow::makeRow() {
    TemplateLibrary* templates = services().templates;
    const GameObject* prefab =
        templates && !recipeUIPrefab.empty() ? templates->get(recipeUIPrefab.id) : nullptr;
    // The template is checked before it is copied, so a bad one leaves no stray object in the
    // scene.
    if (!prefab || !prefab->getComponentInChildren<CraftingRecipeUI>(true) || !recipeUIParent) {
        logOnce(LogLevel::Error,
                gameObject().path() + ": CraftingWindow: recipeUIPrefab \"" + recipeUIPrefab.id +
                    "\" is no template with a CraftingRecipeUI, or recipeUIParent is missing");
        return nullptr;
    }
    GameObject& copy = scene().instantiate(*prefab, recipeUIParent.get());
    return copy.getComponentInChildren<CraftingRecipeUI>(true);
}

void CraftingWindow::UpdateCraftingRecipes() {
    // Counts the rows filled, not the ids read: when the second of three ids has no recipe, the
    // third goes into row 1 and no gap is left.
    std::size_t i = 0;
    for (const AssetRef& id : CraftingRecipes) {
        std::shared_ptr<const CraftingRecipe> recipe =
            resolveRecipe ? resolveRecipe(id.id)
                          : services().assets->get<CraftingRecipe>(id.id, scene().log());
        if (!recipe) {
            logOnce(LogLevel::Error, gameObject().path() + ": CraftingWindow: no recipe \"" + id.id + "\"");
            continue;
        }
        // A row is made past the end of the list, or in the place of one that no longer exists.
        if (i == craftingRecipeUIs.size() || !craftingRecipeUIs[i]) {
            CraftingRecipeUI* row = makeRow();
            if (!row) return;
            if (i == craftingRecipeUIs.size())
                craftingRecipeUIs.emplace_back(row);
            else
                craftingRecipeUIs[i] = row;
            wire(*row);
        }
        CraftingRecipeUI& row = *craftingRecipeUIs[i];
        // The container has to be set first, because SetCraftingRecipe writes the held counts at
        // once and counts 0 without one.
        row.ItemContainer = ItemContainer;
        row.SetCraftingRecipe(recipe);
        ++i;
    }
    // The rows from i on have no recipe left to show, and a null recipe makes them hide
    // themselves.
    for (; i < craftingRecipeUIs.size(); ++i)
        if (craftingRecipeUIs[i]) craftingRecipeUIs[i]->SetCraftingRecipe(nullptr);
}

} // namespace grim
