// The crafting window and its rows: slots for materials and results around the arrow, rows made from
// the template or hidden, rows with too few slots, the held/needed counts, the craft button, and the
// slot events passed up to the window.
#include <map>

#include "ContainerTestKit.h"
#include "core/LevelWorld.h"
#include "items/CraftingRecipe.h"
#include "items/CraftingWindow.h"
#include "items/EquipmentPanel.h"
#include "items/InfiniteInventory.h"
#include "items/Inventory.h"
#include "items/StatPanel.h"
#include "platform/PreferenceStore.h"
#include "player/Character.h"

namespace grim::test {
namespace {

// A holder with a display slot: icon and count.
constexpr const char* kHolder = R"({ "name": "Holder", "components": [ { "type": "RectTransform" } ],
  "children": [ { "name": "Slot", "components": [ { "type": "RectTransform" }, { "type": "Image" },
    { "type": "BaseItemSlot" } ],
    "children": [ { "name": "Count", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] })";

// Writes the holders first and the arrow last, so a row has to move the arrow itself to get it
// between materials and results. Needs at least one slot: with none, the comma before the arrow
// would make the JSON invalid.
std::string rowJson(int slots) {
    std::string children;
    for (int i = 0; i < slots; ++i)
        children += std::string(i ? ", " : "") + kHolder;
    return R"({ "name": "Row", "components": [ { "type": "RectTransform" },
      { "type": "CraftingRecipeUI", "arrowParent": "Arrow" } ],
      "children": [ )" +
           children + R"(, { "name": "Arrow", "components": [ { "type": "RectTransform" } ] } ] })";
}

std::shared_ptr<CraftingRecipe> recipe(std::vector<ItemAmount> materials, std::vector<ItemAmount> results) {
    auto r = std::make_shared<CraftingRecipe>();
    r->Materials = std::move(materials);
    r->Results = std::move(results);
    return r;
}

// A canvas with a three-slot bag, a parent for rows and a crafting window wired to both. The order
// matters: place rows and register recipes first, then call start(), then check. The raw pointers
// belong to the scene in the base class.
struct CraftScene : ItemScene {
    GameObject* root = nullptr;
    GameObject* rowsParent = nullptr;
    CraftingWindow* window = nullptr;
    Inventory* bag = nullptr;
    std::vector<ItemSlot*> bagSlots;
    // What the window's lookup answers from; erasing an entry makes its ID unknown to the window.
    std::map<std::string, std::shared_ptr<const CraftingRecipe>> recipes;

    // The JSON strings are temporaries, which live until the base constructor returns; by then it
    // has written them to files.
    CraftScene() : ItemScene({{"ui/row6", rowJson(6).c_str()}, {"ui/row2", rowJson(2).c_str()}}) {
        root = &canvas();
        GameObject& grid = box("Grid", root);
        for (int i = 0; i < 3; ++i)
            bagSlots.push_back(&addSlot(grid, "Holder" + std::to_string(i)));
        bag = &box("Bag", root).addComponent<Inventory>();
        bag->itemsParent = grid;
        rowsParent = &box("Rows", root);
        window = &box("Crafting", root).addComponent<CraftingWindow>();
        window->recipeUIParent = rowsParent;
        window->recipeUIPrefab = {"ui/row6"};
        window->ItemContainer = bag;
        // Captures this, so a CraftScene must stay where it was built. Asking count() first keeps
        // a lookup of an unknown ID from inserting an empty entry.
        window->resolveRecipe = [this](const std::string& id) {
            return recipes.count(id) ? recipes[id] : nullptr;
        };
    }
    // Registers each recipe for the lookup and lists its ID on the window, in the order the rows
    // will show them.
    void use(std::initializer_list<std::pair<std::string, std::shared_ptr<const CraftingRecipe>>> list) {
        for (const auto& [id, r] : list) {
            recipes[id] = r;
            window->CraftingRecipes.push_back({id});
        }
    }
    // A row placed in the level before the window starts.
    CraftingRecipeUI& placeRow(const char* templateId) {
        GameObject& copy = scene.instantiate(*templates->get(templateId), rowsParent);
        return *copy.getComponent<CraftingRecipeUI>();
    }
    void start() {
        scene.begin();
        scene.frame(kFrame);
    }
    // Passing true includes inactive rows, so a hidden row is still counted and can be checked.
    std::vector<CraftingRecipeUI*> rows() const {
        return rowsParent->getComponentsInChildren<CraftingRecipeUI>(true);
    }
};

std::vector<std::string> rowLayout(const CraftingRecipeUI& row) {
    // The row's children as the player sees them: "a" for a shown holder of item a, "-" for a hidden one.
    std::vector<std::string> out;
    // Goes in sibling order, which is the order on screen. The arrow is told apart by name, as it
    // holds no slot.
    for (const auto& child : row.gameObject().children()) {
        if (child->name == "Arrow") {
            out.push_back("->");
            continue;
        }
        const auto* slot = child->getComponentInChildren<BaseItemSlot>(true);
        // Hidden is tested first, so a leftover item in a hidden holder does not show. A question
        // mark means a shown holder with no item, which no test expects.
        out.push_back(!child->activeSelf() ? "-" : slot->Item() ? slot->Item()->ID() : "?");
    }
    return out;
}

TEST(CraftingRecipeUI, ThreeMaterialsAndTwoResultsOnSixSlots) {
    CraftScene s;
    auto a = makeItem("a"), b = makeItem("b"), c = makeItem("c"), x = makeItem("x"), y = makeItem("y");
    s.use({{"recipes/r", recipe({{a, 1}, {b, 2}, {c, 3}}, {{x, 1}, {y, 2}})}});
    s.start();
    ASSERT_EQ(s.rows().size(), 1u);
    CraftingRecipeUI& row = *s.rows()[0];
    EXPECT_EQ(rowLayout(row), (std::vector<std::string>{"a", "b", "c", "->", "x", "y", "-"}));
    // The template puts the arrow last; three materials move it to index 3.
    EXPECT_EQ(row.arrowParent->siblingIndex(), 3);
    // itemSlots leaves out the arrow, so index 4 is y: a, b, c, x, y.
    EXPECT_EQ(row.itemSlots[4]->Amount(), 2);
    EXPECT_TRUE(row.gameObject().activeSelf());
}

TEST(CraftingWindow, TwoRecipesOnThreeRowsHideTheThird) {
    CraftScene s;
    for (int i = 0; i < 3; ++i)
        s.placeRow("ui/row6");
    auto a = makeItem("a"), b = makeItem("b");
    s.use({{"recipes/1", recipe({{a, 1}}, {{b, 1}})}, {"recipes/2", recipe({{b, 1}}, {{a, 1}})}});
    s.start();
    const auto rows = s.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->gameObject().activeSelf());
    EXPECT_TRUE(rows[1]->gameObject().activeSelf());
    // The spare row stays in the scene but is switched off and has no recipe, so it cannot show or
    // craft an old one.
    EXPECT_FALSE(rows[2]->gameObject().activeSelf());
    EXPECT_EQ(rows[2]->Recipe(), nullptr);
    for (CraftingRecipeUI* row : {rows[0], rows[1]})
        EXPECT_EQ(row->ItemContainer.get(), s.bag);
}

TEST(CraftingWindow, MakesTheRowsItLacksFromTheTemplate) {
    CraftScene s;
    s.placeRow("ui/row6");
    auto a = makeItem("a");
    s.use({{"recipes/1", recipe({{a, 1}}, {{a, 1}})},
           {"recipes/2", recipe({{a, 2}}, {{a, 1}})},
           {"recipes/3", recipe({{a, 3}}, {{a, 1}})},
           {"recipes/missing", nullptr}});
    // The ID stays on the window's list while the lookup no longer knows it.
    s.recipes.erase("recipes/missing");
    s.start();
    // One row was placed and two are made; the unknown recipe gets a log line but no row.
    EXPECT_EQ(s.rows().size(), 3u);
    EXPECT_EQ(s.window->craftingRecipeUIs.size(), 3u);
    // The third row got the third recipe, the one that needs three.
    EXPECT_EQ(s.rows()[2]->itemSlots[0]->Amount(), 3);
    EXPECT_TRUE(s.logged("no recipe \"recipes/missing\""));
}

TEST(CraftingRecipeUI, RowWithTooFewSlotsMakesMore) {
    CraftScene s;
    s.placeRow("ui/row2");
    auto a = makeItem("a"), b = makeItem("b"), c = makeItem("c");
    s.use({{"recipes/r", recipe({{a, 1}, {b, 1}}, {{c, 1}, {a, 1}})}});
    s.start();
    CraftingRecipeUI& row = *s.rows()[0];
    // Two slots came with the template, and two materials plus two results need four. The arrow
    // must still end up after the second material.
    EXPECT_EQ(row.itemSlots.size(), 4u);
    EXPECT_EQ(rowLayout(row), (std::vector<std::string>{"a", "b", "->", "c", "a"}));
}

TEST(CraftingRecipeUI, MaterialsShowWhatIsHeldOverWhatIsNeeded) {
    CraftScene s;
    auto cloth = makeItem("cloth", 5), bandage = makeItem("bandage", 5);
    s.use({{"recipes/bandage", recipe({{cloth, 2}}, {{bandage, 1}})}});
    s.start();
    // One unit held of two needed, which the label shows as 1/2.
    s.bag->AddItem(cloth);
    s.scene.frame(kFrame);
    CraftingRecipeUI& row = *s.rows()[0];
    // Kept as a reference, so the check after crafting reads the same label in its new state.
    const Text& count = *row.itemSlots[0]->amountText;
    EXPECT_TRUE(count.enabled());
    EXPECT_EQ(count.text, "1/2");
    EXPECT_FALSE(row.itemSlots[1]->amountText->enabled()) << "a result shows its count only above 1";

    // A failed craft must log the shortage and leave the bag as it was.
    row.OnCraftButtonClick();
    EXPECT_TRUE(s.logged("You don't have the required materials."));
    EXPECT_EQ(s.bag->ItemCount("bandage"), 0);

    s.bag->AddItem(cloth);
    row.OnCraftButtonClick();
    EXPECT_EQ(s.bag->ItemCount("cloth"), 0);
    EXPECT_EQ(s.bag->ItemCount("bandage"), 1);
    // No frame has run since the craft, so the label has to follow the bag's change directly.
    EXPECT_EQ(count.text, "0/2");
}

TEST(CraftingRecipeUI, WithoutAContainerTheButtonDoesNothing) {
    CraftScene s;
    auto a = makeItem("a");
    // Set before start(), so the rows are built without a container. The recipe needs no
    // materials, which leaves the missing container as the one thing that stops the craft.
    s.window->ItemContainer = nullptr;
    s.use({{"recipes/r", recipe({}, {{a, 1}})}});
    s.start();
    s.rows()[0]->OnCraftButtonClick();
    EXPECT_EQ(s.bag->ItemCount("a"), 0);
}

// Records the slots in the order the window reports them; the two methods have the signature the
// hover events call.
struct Hover {
    std::vector<BaseItemSlot*> entered, left;
    void enter(BaseItemSlot* s) { entered.push_back(s); }
    void exit(BaseItemSlot* s) { left.push_back(s); }
};

TEST(CraftingWindow, PassesOnTheHoverOfEveryRowsSlots) {
    // Declared before the scene so that it outlives it, since the window's events keep a pointer
    // to it.
    Hover hover;
    CraftScene s;
    s.placeRow("ui/row6");
    auto a = makeItem("a");
    // Two recipes but one placed row, so the second row is made from the template. Both kinds must
    // pass their events on.
    s.use({{"recipes/1", recipe({{a, 1}}, {{a, 1}})}, {"recipes/2", recipe({{a, 1}}, {{a, 1}})}});
    s.start();
    s.window->OnPointerEnterEvent.subscribe(&hover, &Hover::enter);
    s.window->OnPointerExitEvent.subscribe(&hover, &Hover::exit);
    for (CraftingRecipeUI* row : s.rows()) {
        // Calls the handlers directly, without moving a pointer over the layout.
        row->itemSlots[1]->onPointerEnter({});
        row->itemSlots[1]->onPointerExit({});
    }
    ASSERT_EQ(hover.entered.size(), 2u);
    // The event carries the slot that was hovered, not the row or the window.
    EXPECT_EQ(hover.entered[1], s.rows()[1]->itemSlots[1].get());
    EXPECT_EQ(hover.left.size(), 2u);
}

} // namespace
} // namespace grim::test

namespace grim::test {
namespace {

// Level1 as shipped: the player's bag starts with crafting materials, the window (hidden by the player at
// start) crafts a bandage from it, the stat rows show the player's stats, and equipping boots raises them.
TEST(ShippedInventoryWindow, CraftsFromThePlayersBagAndWearsEquipment) {
    MemoryLogger log;
    PreferenceStore prefs;
    std::vector<std::string> errors;
    auto world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Level1.json",
                                  "Level1", SceneServices{.log = &log, .prefs = &prefs}, 5, errors);
    ASSERT_TRUE(world) << ::testing::PrintToString(errors);
    world->begin();
    world->scene().frame(kFrame);
    Scene& scene = world->scene();
    GameObject* window = scene.findPath("Inventory");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->activeSelf()) << "hidden until the Bag button opens it";
    // The window is still hidden here, so the searches below it pass true to include inactive
    // objects.
    auto* bag = window->getComponentInChildren<InfiniteInventory>(true);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->ItemCount("cloth"), 3);

    auto rows = window->getComponentsInChildren<CraftingRecipeUI>(true);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(rows[0]->Recipe());
    // Called on the row itself, so the craft works without opening the window. It turns three
    // cloth into one cloth and one bandage.
    rows[0]->OnCraftButtonClick();
    EXPECT_EQ(bag->ItemCount("cloth"), 1);
    EXPECT_EQ(bag->ItemCount("bandage"), 1);

    auto* character = scene.findWithTag("Player")->getComponent<Character>();
    auto* stats = window->getComponentInChildren<StatPanel>(true);
    ASSERT_EQ(stats->stats.size(), 4u);
    // Compares addresses: the panel must show the character's own stat object, not a copy that
    // would go stale.
    EXPECT_EQ(stats->stats[0], &character->Strength);
    auto boots = makeGear("boots", EquipmentType::Boots);
    boots->VitalityBonus = 5;
    ItemPtr previous;
    // Read just before equipping, so the check holds whatever the shipped base value is; the boots
    // then add their 5.
    const float before = character->Vitality.Value();
    ASSERT_TRUE(window->getComponentInChildren<EquipmentPanel>(true)->AddItem(boots, previous));
    EXPECT_EQ(character->Vitality.Value(), before + 5);
    // Looks back over the whole run, from loading to equipping. Levels below Error are let
    // through.
    for (const auto& line : log.lines)
        EXPECT_LT(line.level, LogLevel::Error) << line.text;
}

} // namespace
} // namespace grim::test
