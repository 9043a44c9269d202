// Crafting over a container: every material and room for all results first, then the materials out
// (released, never thrown into the world) and the results in; otherwise one warning and no change.
#include <gtest/gtest.h>

#include <memory>

#include "items/CraftingRecipe.h"
#include "items/EquippableItem.h"

namespace grim::test {
namespace {

// A container of a few slots, each holding one kind of item up to its stack limit.
class FakeContainer : public IItemContainer {
  public:
    // A slot is empty when item is null, and amount is then 0. AddItem and take keep the two in
    // step.
    struct Slot {
        ItemPtr item;
        int amount = 0;
    };
    explicit FakeContainer(int slots) : slots(static_cast<std::size_t>(slots)) {}
    // Open to the tests, which compare the stored pointers directly.
    std::vector<Slot> slots;
    int refuseAdds = 0; // a container that refuses despite its answer (to see the error)

    // The list is a placeholder: when the private overload gets a single item, it looks at that
    // item and amount alone.
    bool CanAddItem(const Item& item, int amount) const override {
        return CanAddItems({{nullptr, 0}}, &item, amount);
    }
    bool CanAddItems(const std::vector<ItemAmount>& items) const override {
        return CanAddItems(items, nullptr, 0);
    }
    // Adds one unit: first onto a stack with the same ID that has room, else into the first empty
    // slot. A stack keeps the pointer of its first unit, so a later copy with the same ID adds to
    // the count but is not itself stored.
    bool AddItem(const ItemPtr& item) override {
        // The comma operator counts one refusal down and then returns false, so the container
        // accepts again after that many calls.
        if (refuseAdds > 0) return --refuseAdds, false;
        for (Slot& s : slots)
            if (s.item && s.item->ID() == item->ID() && s.amount < item->MaximumStacks)
                return ++s.amount, true;
        for (Slot& s : slots)
            if (!s.item) return s.item = item, s.amount = 1, true;
        return false;
    }
    // Matches the object itself, not its ID; an equal copy is not found.
    bool RemoveItem(const Item& item) override {
        for (Slot& s : slots)
            if (s.item.get() == &item) return take(s), true;
        return false;
    }
    ItemPtr RemoveItem(const std::string& itemID) override {
        for (Slot& s : slots)
            if (s.item && s.item->ID() == itemID) {
                // Held in a local first, because take clears the slot's pointer along with the
                // last unit and there would be nothing left to return.
                ItemPtr held = s.item;
                take(s);
                return held;
            }
        return nullptr;
    }
    // Counts units over all slots, not slots.
    int ItemCount(const std::string& itemID) const override {
        int n = 0;
        for (const Slot& s : slots)
            if (s.item && s.item->ID() == itemID) n += s.amount;
        return n;
    }

  private:
    // The slot must be occupied. Dropping the item with its last unit is what makes the slot count
    // as empty again.
    static void take(Slot& s) {
        if (--s.amount == 0) s.item.reset();
    }
    // Simulated on a copy of the slot fill: every unit of every entry, sharing the free room.
    bool CanAddItems(const std::vector<ItemAmount>& items, const Item* one, int oneAmount) const {
        // One entry per slot: the ID and the units in it. An empty ID marks a free slot.
        std::vector<std::pair<std::string, int>> fill;
        for (const Slot& s : slots)
            fill.emplace_back(s.item ? s.item->ID() : "", s.amount);
        // Places units one at a time and leaves them in fill, so the next entry sees the room that
        // is already taken. With one free slot and two entries of one b each, the first b takes
        // the slot and the second fails, as b does not stack.
        auto place = [&](const Item& item, int amount) {
            for (int n = 0; n < amount; ++n) {
                bool placed = false;
                for (auto& [id, count] : fill)
                    if (id == item.ID() && count < item.MaximumStacks) {
                        ++count, placed = true;
                        break;
                    }
                // Reached for a placed unit too; the placed flag then keeps it from also taking a
                // free slot, so stacks are topped up first.
                for (auto& [id, count] : fill)
                    if (!placed && id.empty()) {
                        id = item.ID(), count = 1, placed = true;
                        break;
                    }
                if (!placed) return false;
            }
            return true;
        };
        if (one) return place(*one, oneAmount);
        // Entries without an item are skipped, and the first unit that does not fit decides the
        // answer.
        for (const ItemAmount& e : items)
            if (e.Item && !place(*e.Item, e.Amount)) return false;
        return true;
    }
};

// Throwing away is counted: a spent material must never be thrown.
class CountedItem : public Item {
  public:
    int thrown = 0;
    void Destroy(Scene&) override { ++thrown; }
};

std::shared_ptr<CountedItem> item(const std::string& id, int stacks) {
    auto i = std::make_shared<CountedItem>();
    i->id = id;
    i->MaximumStacks = stacks;
    return i;
}

struct RecipeCase {
    const char* name;
    int slots;
    std::vector<std::pair<std::string, int>> contents; // id, units (filled in order)
    // The IDs must be keys of Crafting::items, since amounts looks them up with at(), which throws
    // on an unknown one.
    std::vector<std::pair<std::string, int>> materials, results;
    const char* warning; // nullptr: crafts
};

class Crafting : public ::testing::TestWithParam<RecipeCase> {
  protected:
    // The second argument is the stack limit, and the table's room cases rest on these: ten a, one
    // b or five c to a slot.
    std::map<std::string, std::shared_ptr<CountedItem>> items = {
        {"a", item("a", 10)}, {"b", item("b", 1)}, {"c", item("c", 5)}};
    // Points at the same objects that fill the box, so the thrown counters checked at the end
    // belong to the very materials spent.
    std::vector<ItemAmount> amounts(const std::vector<std::pair<std::string, int>>& list) {
        std::vector<ItemAmount> out;
        for (const auto& [id, n] : list)
            out.push_back({items.at(id), n});
        return out;
    }
};

TEST_P(Crafting, ChangesAllOrNothing) {
    const RecipeCase& c = GetParam();
    FakeContainer box(c.slots);
    // Goes in unit by unit through AddItem, so a case whose contents do not fit its slots stops
    // here instead of testing the wrong state.
    for (const auto& [id, n] : c.contents)
        for (int k = 0; k < n; ++k)
            ASSERT_TRUE(box.AddItem(items.at(id)));
    CraftingRecipe recipe;
    recipe.Materials = amounts(c.materials);
    recipe.Results = amounts(c.results);
    // Taken for every known ID, not just those in the recipe, so a stray change to an unrelated
    // item shows as well.
    std::map<std::string, int> before;
    for (const auto& [id, i] : items)
        before[id] = box.ItemCount(id);

    MemoryLogger log;
    const bool crafted = recipe.Craft(box, log);
    EXPECT_EQ(crafted, c.warning == nullptr);
    if (c.warning) {
        // Must stop the test on failure, because the next line indexes the first entry.
        ASSERT_EQ(log.lines.size(), 1u) << "one warning, the room check skipped when materials are short";
        EXPECT_EQ(log.lines[0].text, c.warning);
        for (const auto& [id, i] : items)
            EXPECT_EQ(box.ItemCount(id), before[id]) << id;
    } else {
        EXPECT_TRUE(log.lines.empty());
        // Works out the end state from the start: in the first case a goes 3 - 2 = 1 and b goes 0
        // + 1 = 1. Subtracting and adding on one map also copes with an ID that is both material
        // and result.
        std::map<std::string, int> expected = before;
        for (const auto& [id, n] : c.materials)
            expected[id] -= n;
        for (const auto& [id, n] : c.results)
            expected[id] += n;
        for (const auto& [id, i] : items)
            EXPECT_EQ(box.ItemCount(id), expected[id]) << id;
    }
    for (const auto& [id, i] : items)
        EXPECT_EQ(i->thrown, 0) << id << ": spent materials are released, not thrown";
}

const char* kShort = CraftingRecipe::kMissingMaterials;
const char* kFull = CraftingRecipe::kNoRoom;

// The stacking cases sit on either side of the limit of five for c: 2 + 3 fills the slot exactly,
// while 4 + 2 would need a second slot that is not there. Two b need two slots, which a box of
// three with one stack of a still has.
INSTANTIATE_TEST_SUITE_P(
    Table, Crafting,
    ::testing::Values(
        RecipeCase{"enough", 4, {{"a", 3}}, {{"a", 2}}, {{"b", 1}}, nullptr},
        RecipeCase{"notEnough", 4, {{"a", 1}}, {{"a", 2}}, {{"b", 1}}, kShort},
        RecipeCase{"secondMaterialShort", 4, {{"a", 3}}, {{"a", 1}, {"c", 1}}, {{"b", 1}}, kShort},
        RecipeCase{"zeroAmountAlwaysThere", 4, {{"a", 1}}, {{"a", 1}, {"c", 0}}, {{"b", 1}}, nullptr},
        // Full with exactly the materials: crafting would free room, but the check comes first.
        RecipeCase{"fullEvenThoughCraftingWouldFreeRoom", 1, {{"a", 2}}, {{"a", 2}}, {{"b", 1}}, kFull},
        // Each result fits on its own, not both together.
        RecipeCase{
            "roomForEachButNotForAll", 3, {{"a", 3}, {"c", 1}}, {{"a", 1}}, {{"b", 1}, {"b", 1}}, kFull},
        RecipeCase{"twoUnitsOfAnUnstackable", 3, {{"a", 3}}, {{"a", 1}}, {{"b", 2}}, nullptr},
        RecipeCase{"stacksOntoWhatIsThere", 1, {{"c", 2}}, {}, {{"c", 3}}, nullptr},
        RecipeCase{"stackFull", 1, {{"c", 4}}, {}, {{"c", 2}}, kFull}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CraftingChecks, CanCraftAsksForRoomOnlyWithTheMaterials) {
    FakeContainer box(1);
    auto a = item("a", 10), b = item("b", 1);
    box.AddItem(a);
    CraftingRecipe recipe;
    recipe.Materials = {{a, 1}};
    recipe.Results = {{b, 1}};
    MemoryLogger log;
    // The only slot holds a, and b can neither stack onto it nor find a free slot.
    EXPECT_FALSE(recipe.HasSpace(box, log));
    EXPECT_TRUE(recipe.HasMaterials(box, log));
    EXPECT_FALSE(recipe.CanCraft(box, log));
    // Now the materials are short as well, with one a held and two needed. There is still no room,
    // yet the single line must be the one about materials.
    recipe.Materials = {{a, 2}};
    // The checks above have logged already, and the count below must cover this call alone.
    log.lines.clear();
    EXPECT_FALSE(recipe.CanCraft(box, log));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, kShort);
}

// Two units are asked for, and the box must hold neither the recipe's own object nor one object
// twice; otherwise changing one crafted pair would change the other or the recipe.
TEST(CraftingChecks, ResultsAreFreshCopiesOfCopiedKinds) {
    FakeContainer box(3);
    auto gloves = std::make_shared<EquippableItem>();
    gloves->id = "gloves";
    CraftingRecipe recipe;
    recipe.Results = {{gloves, 2}};
    NullLogger log;
    ASSERT_TRUE(recipe.Craft(box, log));
    EXPECT_EQ(box.ItemCount("gloves"), 2);
    EXPECT_NE(box.slots[0].item, gloves);
    EXPECT_NE(box.slots[0].item, box.slots[1].item);
}

TEST(CraftingChecks, AContainerThatRefusesAfterSayingYesIsAnError) {
    FakeContainer box(3);
    auto b = item("b", 1);
    CraftingRecipe recipe;
    recipe.assetId = "recipes/b";
    recipe.Results = {{b, 2}};
    // The room check does not look at this counter, so the container still says yes and then turns
    // down the first AddItem.
    box.refuseAdds = 1;
    MemoryLogger log;
    // The result is left unchecked; what counts is a single error that names the recipe asset.
    recipe.Craft(box, log);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("recipes/b"), std::string::npos);
}

} // namespace
} // namespace grim::test
