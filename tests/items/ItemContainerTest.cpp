// Item containers: what fits, adding, removing, counting and clearing, starting items, slots made and
// dropped by an infinite inventory, and the slot events passed on to the container's listeners.
#include "ContainerTestKit.h"
#include "items/CraftingWindow.h"
#include "items/EquipmentSlot.h"
#include "items/InfiniteInventory.h"
#include "items/Inventory.h"
#include "items/StatDisplay.h"
#include "platform/DataAssetLibrary.h"

namespace grim::test {
namespace {

// Remembers which container events reached it, with the slot.
struct Listener {
    // In order of arrival, so a test can check both the number of events and the slot that came
    // with each.
    std::vector<std::pair<std::string, BaseItemSlot*>> heard;
    void enter(BaseItemSlot* s) { heard.emplace_back("enter", s); }
    void exit(BaseItemSlot* s) { heard.emplace_back("exit", s); }
    void click(BaseItemSlot* s) { heard.emplace_back("click", s); }
    void beginDrag(BaseItemSlot* s) { heard.emplace_back("beginDrag", s); }
    void endDrag(BaseItemSlot* s) { heard.emplace_back("endDrag", s); }
    void drag(BaseItemSlot* s) { heard.emplace_back("drag", s); }
    void drop(BaseItemSlot* s) { heard.emplace_back("drop", s); }
    // Subscribes with this object's address, so a Listener has to be declared before the scene it
    // listens to, and the container must exist before the call.
    void listenTo(ItemContainer& c) {
        c.OnPointerEnterEvent.subscribe(this, &Listener::enter);
        c.OnPointerExitEvent.subscribe(this, &Listener::exit);
        c.OnRightClickEvent.subscribe(this, &Listener::click);
        c.OnBeginDragEvent.subscribe(this, &Listener::beginDrag);
        c.OnEndDragEvent.subscribe(this, &Listener::endDrag);
        c.OnDragEvent.subscribe(this, &Listener::drag);
        c.OnDropEvent.subscribe(this, &Listener::drop);
    }
};

// An inventory named "Bag" whose `slots` slots sit below a "Grid" object.
struct BagScene : ItemScene {
    using ItemScene::ItemScene;
    GameObject* grid = nullptr;
    Inventory* bag = nullptr;
    std::vector<ItemSlot*> slots;

    // Call it once and before the scene begins: the container has to know its slots' parent by the
    // time it starts up.
    Inventory& make(int count) {
        GameObject& root = canvas();
        grid = &box("Grid", &root);
        for (int i = 0; i < count; ++i)
            slots.push_back(&addSlot(*grid, "Holder" + std::to_string(i)));
        bag = &box("Bag", &root).addComponent<Inventory>();
        // The grid is a sibling of the bag and not its child, so the inventory has to be told
        // where its slots are. It also means the slots survive when the bag alone is destroyed.
        bag->itemsParent = grid;
        return *bag;
    }
    // Lists empty slots as 0 and keeps the slot order, so one comparison shows both how much is
    // held and where.
    std::vector<int> amounts() const {
        std::vector<int> out;
        for (ItemSlot* s : slots)
            out.push_back(s->Amount());
        return out;
    }
};

struct AddCase {
    const char* what;
    int slots;
    int maximumStacks;
    int adds;
    // How many of the adds return true, one unit each; it equals the sum of the amounts.
    int accepted;
    std::vector<int> amounts;
};

class AddingUnits : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddingUnits, FillStacksBeforeEmptySlots) {
    const AddCase& c = GetParam();
    BagScene s;
    s.make(c.slots);
    s.scene.begin();
    // One object is added again and again, so its units may share a stack up to the given limit.
    auto item = makeItem("a", c.maximumStacks);
    int accepted = 0;
    for (int i = 0; i < c.adds; ++i)
        accepted += s.bag->AddItem(item);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(s.amounts(), c.amounts);
    // The count runs over the slots together, so an item split across two stacks still gives its
    // full total.
    EXPECT_EQ(s.bag->ItemCount("a"), c.accepted);
}

// With stacks of two, three units fill the first slot and open the second: 2 and 1. With stacks of
// one, two slots are full after two units and the third add is refused. Seven units over stacks of
// five leave 5, 2 and an untouched slot.
const AddCase kAdds[] = {
    {"threeOfStackTwoInTwoSlots", 2, 2, 3, 3, {2, 1}},
    {"fullContainerRefuses", 2, 1, 3, 2, {1, 1}},
    {"singleStackOfFive", 3, 5, 5, 5, {5, 0, 0}},
    {"stackSpillsOver", 3, 5, 7, 7, {5, 2, 0}},
};
INSTANTIATE_TEST_SUITE_P(Table, AddingUnits, ::testing::ValuesIn(kAdds), CaseName());

TEST(ItemContainer, FullContainerLeavesEverySlotAsItWas) {
    BagScene s;
    s.make(2);
    s.scene.begin();
    auto a = makeItem("a"), b = makeItem("b");
    ASSERT_TRUE(s.bag->AddItem(a));
    ASSERT_TRUE(s.bag->AddItem(b));
    // Both slots hold one unit at a limit of one, so a third item finds no room. The null item is
    // refused as well, and neither attempt may disturb the slots.
    EXPECT_FALSE(s.bag->AddItem(makeItem("c")));
    EXPECT_FALSE(s.bag->AddItem(nullptr));
    EXPECT_EQ(s.slots[0]->Item(), a);
    EXPECT_EQ(s.slots[1]->Item(), b);
    EXPECT_EQ(s.amounts(), (std::vector<int>{1, 1}));
}

struct FitCase {
    const char* what;
    int amount;
    bool fits;
};

class RoomOverSlots : public ::testing::TestWithParam<FitCase> {};

// Three of a stack-of-five item, an empty slot, and a slot holding something else.
TEST_P(RoomOverSlots, CountsFreeRoomOfMatchingAndEmptySlots) {
    BagScene s;
    s.make(3);
    s.scene.begin();
    auto a = makeItem("a", 5);
    for (int i = 0; i < 3; ++i)
        s.bag->AddItem(a);
    // Placed directly so that the slot belongs to another item. Its own spare room for four more
    // must not count for the first item.
    s.slots[2]->setItem(makeItem("b", 5));
    s.slots[2]->setAmount(1);
    EXPECT_EQ(s.bag->CanAddItem(*a, GetParam().amount), GetParam().fits);
}

// The room is 5 - 3 = 2 on the started stack, 5 in the empty slot and 0 in the foreign one, 7
// together. Seven units just fit, eight do not, and asking for none succeeds.
const FitCase kFits[] = {{"one", 1, true}, {"seven", 7, true}, {"eight", 8, false}, {"zero", 0, true}};
INSTANTIATE_TEST_SUITE_P(Table, RoomOverSlots, ::testing::ValuesIn(kFits), CaseName());

struct ManyCase {
    const char* what;
    std::vector<std::pair<int, int>> wanted; // (item index, amount)
    bool fits;
};

class SeveralAtOnce : public ::testing::TestWithParam<ManyCase> {};

// Two empty slots and a slot holding one of item 0 (stack of two); items 1 and 2 stack to one.
TEST_P(SeveralAtOnce, ShareTheFreeSlots) {
    BagScene s;
    s.make(3);
    s.scene.begin();
    // The position in this list is the index the table rows use.
    std::vector<std::shared_ptr<CountingItem>> items{makeItem("a", 2), makeItem("b"), makeItem("c")};
    s.bag->AddItem(items[0]);
    std::vector<ItemAmount> wanted;
    for (auto [i, n] : GetParam().wanted)
        wanted.push_back({items[i], n});
    // The items are judged together, competing for the same slots. Asked one by one, each could
    // fit where the whole list does not.
    EXPECT_EQ(s.bag->CanAddItems(wanted), GetParam().fits);
    EXPECT_EQ(s.amounts(), (std::vector<int>{1, 0, 0})) << "trying must change nothing";
}

// The started stack takes one more of item 0 before a free slot is needed. Three of it are one on
// top and two in a free slot, which leaves the last slot for item 1. Four need both free slots, 1
// + 2 + 1, so item 1 has no place. Items 1 and 2 take a whole slot per unit, so three of them
// cannot share two slots.
const ManyCase kMany[] = {
    {"twoSingles", {{1, 1}, {2, 1}}, true},
    {"threeSinglesInTwoSlots", {{1, 2}, {2, 1}}, false},
    {"stackTopsUpFirst", {{0, 1}, {1, 1}, {2, 1}}, true},
    {"stackThenSpill", {{0, 3}, {1, 1}}, true},
    {"stackSpillsTooFar", {{0, 4}, {1, 1}}, false},
    {"nothing", {}, true},
};
INSTANTIATE_TEST_SUITE_P(Table, SeveralAtOnce, ::testing::ValuesIn(kMany), CaseName());

TEST(ItemContainer, RemovesFromTheFirstSlotHoldingTheObjectOrIdentity) {
    BagScene s;
    s.make(3);
    s.scene.begin();
    auto shared = makeItem("bandage"); // one object in two slots, as usable items are
    for (ItemSlot* slot : {s.slots[0], s.slots[1]}) {
        slot->setItem(shared);
        slot->setAmount(2);
    }
    // The object is in both slots, and one unit goes from the first: 2, 2 becomes 1, 2.
    EXPECT_TRUE(s.bag->RemoveItem(*shared));
    EXPECT_EQ(s.amounts(), (std::vector<int>{1, 2, 0}));
    // Removal by identity hands back the object itself. It takes the last unit of the first slot,
    // which must then also let go of its item and not keep it at amount 0.
    EXPECT_EQ(s.bag->RemoveItem("bandage"), shared);
    EXPECT_EQ(s.amounts(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(s.slots[0]->Item(), nullptr);
    EXPECT_EQ(s.bag->ItemCount("bandage"), 2);
    EXPECT_EQ(s.bag->ItemCount("Bandage"), 0) << "identities compare case by case";

    // An equal identity in a new object separates the two ways to remove: by reference it finds
    // nothing, although removal by name would have succeeded.
    auto other = makeItem("bandage");
    EXPECT_FALSE(s.bag->RemoveItem(*other)) << "the same identity is not the same object";
    EXPECT_EQ(s.bag->RemoveItem("nothing"), nullptr);
    EXPECT_EQ(s.amounts(), (std::vector<int>{0, 2, 0}));
}

TEST(ItemContainer, ClearReleasesWithoutThrowingAway) {
    BagScene s;
    s.make(2);
    s.scene.begin();
    auto definition = makeItem("knife");
    definition->copied = true;
    // Watches the copy without owning it, so it expires as soon as the last real holder lets go.
    std::weak_ptr<Item> copy;
    {
        // This pointer lives only inside the block. After it the slot is the copy's one remaining
        // owner, so the check on the weak pointer tests Clear and nothing else.
        ItemPtr c = definition->GetCopy();
        copy = c;
        for (int i = 0; i < 5; ++i)
            s.slots[0]->setItem(c), s.slots[0]->setAmount(s.slots[0]->Amount() + 1);
    }
    s.bag->Clear();
    EXPECT_TRUE(copy.expired()) << "the slot let go of its copy";
    EXPECT_EQ(definition->destroyed, 0) << "nothing is thrown into the world";
    EXPECT_EQ(s.amounts(), (std::vector<int>{0, 0}));
}

TEST(Inventory, StartsWithCopiesOfItsStartingItems) {
    BagScene s;
    Inventory& bag = s.make(3);
    auto knife = makeItem("knife");
    knife->copied = true;
    auto bandage = makeItem("bandage", 5);
    // The unknown third entry gives null, is skipped with a log line and does not stop the fourth.
    // The bandage appears twice and is not a copied kind, so both units are the same object and
    // stack to 2 in one slot.
    bag.startingItems = {{"items/knife"}, {"items/bandage"}, {"items/nope"}, {"items/bandage"}};
    // Set before the scene begins, because the starting items are looked up and put in at that
    // point.
    bag.resolveItem = [&](const std::string& id) -> ItemPtr {
        if (id == "items/knife") return knife;
        if (id == "items/bandage") return bandage;
        return nullptr;
    };
    s.scene.begin();
    EXPECT_NE(s.slots[0]->Item(), knife) << "a copied kind goes in as a copy";
    EXPECT_EQ(s.slots[0]->Item()->ID(), "knife");
    EXPECT_EQ(s.slots[1]->Item(), bandage);
    EXPECT_EQ(s.amounts(), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(s.logged("no item \"items/nope\""));
}

// Each slot event, raised on the slot, reaches the container's listeners once, with the slot.
struct EventCase {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*raise)(ItemSlot&);
};

class PassedOn : public ::testing::TestWithParam<EventCase> {};

TEST_P(PassedOn, OnceWithTheSlot) {
    Listener listener; // outlives the scene, whose teardown still raises exits
    BagScene s;
    s.make(2);
    s.scene.begin();
    listener.listenTo(*s.bag);
    // The second slot is used, so a container that passed on its first slot by mistake would fail.
    GetParam().raise(*s.slots[1]);
    // Asserted and not just expected, because the next lines read the first entry.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].first, GetParam().what);
    EXPECT_EQ(listener.heard[0].second, s.slots[1]);
}

const EventCase kEvents[] = {
    {"enter", [](ItemSlot& s) { s.onPointerEnter({}); }},
    {"exit", [](ItemSlot& s) { s.onPointerExit({}); }},
    {"click", [](ItemSlot& s) { s.onPointerClick({}); }},
    {"beginDrag", [](ItemSlot& s) { s.onBeginDrag({}); }},
    {"endDrag", [](ItemSlot& s) { s.onEndDrag({}); }},
    {"drag", [](ItemSlot& s) { s.onDrag({}); }},
    {"drop", [](ItemSlot& s) { s.onDrop({}); }},
};
INSTANTIATE_TEST_SUITE_P(Table, PassedOn, ::testing::ValuesIn(kEvents), CaseName());

TEST(ItemContainer, RemovedContainerLeavesNoSubscriptionOnItsSlots) {
    Listener listener; // outlives the scene, whose teardown still raises exits
    BagScene s;
    s.make(2);
    s.scene.begin();
    listener.listenTo(*s.bag);
    // Only the bag goes. Its slots live under the grid and remain, so they can still be raised and
    // would call into the removed container if it had stayed subscribed.
    s.scene.destroy(s.bag->gameObject());
    s.scene.frame(kFrame);
    EXPECT_TRUE(s.slots[0]->OnRightClickEvent.empty());
    s.slots[0]->onPointerClick({}); // would reach the removed container
    s.slots[0]->onDrop({});
    EXPECT_TRUE(listener.heard.empty());
}

// ---- infinite inventories ------------------------------------------------------------------------------

struct InfiniteScene : ItemScene {
    // Registers a slot holder template under "ui/slot", the name make() gives the inventory to
    // build its slots from.
    InfiniteScene() : ItemScene({{"ui/slot", kSlotHolderJson}}) {}
    GameObject* grid = nullptr;
    InfiniteInventory* bag = nullptr;

    // The grid starts without children. The inventory fills it when the scene begins, so the size
    // and the template have to be set before then.
    InfiniteInventory& make(int maxSlots) {
        GameObject& root = canvas();
        grid = &box("Grid", &root);
        bag = &box("Bag", &root).addComponent<InfiniteInventory>();
        bag->itemsParent = grid;
        bag->itemSlotPrefab = {"ui/slot"};
        bag->maxSlots = maxSlots;
        return *bag;
    }
};

struct SizeCase {
    const char* what;
    int maxSlots;
    std::size_t slots;
};

class InfiniteSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(InfiniteSize, MakesItsSlotsAtLoad) {
    InfiniteScene s;
    s.make(GetParam().maxSlots);
    s.scene.begin();
    EXPECT_EQ(s.bag->ItemSlots.size(), GetParam().slots);
    EXPECT_EQ(s.grid->childCount(), GetParam().slots);
    // Reports the size in use and not the number asked for, so zero and negative requests read
    // back as 1.
    EXPECT_EQ(s.bag->MaxSlots(), static_cast<int>(GetParam().slots));
}

// Sizes below one are raised to one, so an infinite inventory with a working template has at least
// one slot.
const SizeCase kSizes[] = {{"zeroMakesOne", 0, 1}, {"negativeMakesOne", -3, 1}, {"forty", 40, 40}};
INSTANTIATE_TEST_SUITE_P(Table, InfiniteSize, ::testing::ValuesIn(kSizes), CaseName());

TEST(InfiniteInventory, ShrinkingRemovesTheHoldersPastTheNewSize) {
    InfiniteScene s;
    s.make(10);
    s.scene.begin();
    std::vector<GameObject*> holders;
    // The holders are remembered by address before shrinking, to show that the first six are the
    // same objects in the same order and not new ones.
    for (const auto& slot : s.bag->ItemSlots)
        holders.push_back(slot->gameObject().parent());
    s.bag->SetMaxSlots(6);
    // The slot list and the grid are compared after a frame, when the dropped holders have left
    // the grid too.
    s.scene.frame(kFrame);
    EXPECT_EQ(s.bag->ItemSlots.size(), 6u);
    ASSERT_EQ(s.grid->childCount(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(s.grid->child(i), holders[i]);
}

TEST(InfiniteInventory, ShrinkingKeepsSlotsThatStillHoldItems) {
    InfiniteScene s;
    s.make(4);
    s.scene.begin();
    auto gem = makeItem("gem");
    // The last of four slots is filled, past the new size of two, so plain shrinking would lose
    // the gem.
    s.bag->ItemSlots[3]->setItem(gem);
    s.bag->ItemSlots[3]->setAmount(1);
    s.bag->SetMaxSlots(2);
    s.scene.frame(kFrame);
    // Two slots were asked for and three remain: the first two and the one with the gem. The empty
    // third slot goes, so the gem's slot moves from index 3 to index 2.
    ASSERT_EQ(s.bag->ItemSlots.size(), 3u);
    EXPECT_EQ(s.bag->ItemSlots[2]->Item(), gem);
    EXPECT_EQ(s.grid->childCount(), 3u);
    EXPECT_EQ(s.bag->ItemCount("gem"), 1);
    EXPECT_TRUE(s.logged("still hold items"));
}

TEST(InfiniteInventory, SlotsAddedLaterAreWiredAndDroppedOnesUnwired) {
    Listener listener; // outlives the scene, whose teardown still raises exits
    InfiniteScene s;
    s.make(1);
    s.scene.begin();
    listener.listenTo(*s.bag);
    // The listener subscribed when there was one slot. The two made now must be wired to the
    // container as they are created, or the click below would go unheard.
    s.bag->SetMaxSlots(3);
    ItemSlot* added = s.bag->ItemSlots[2].get();
    added->onPointerClick({});
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].second, added);

    s.bag->SetMaxSlots(1);
    // Looked at before another frame runs, so a dropped slot has to be unwired at once and not
    // only when its object is removed.
    EXPECT_TRUE(added->OnRightClickEvent.empty());
    s.bag->ItemSlots[0]->onDrop({});
    // The click on the added slot and this drop make two, which shows that shrinking left the
    // remaining slot wired.
    EXPECT_EQ(listener.heard.size(), 2u);
}

TEST(InfiniteInventory, WithoutASlotTemplateSaysSo) {
    InfiniteScene s;
    // Replaces the template name after make() and before the scene begins, so the lookup fails at
    // load. The result must be an empty inventory and a log line, not a crash.
    s.make(3).itemSlotPrefab = {"ui/none"};
    s.scene.begin();
    EXPECT_TRUE(s.bag->ItemSlots.empty());
    EXPECT_TRUE(s.logged("is no template with an ItemSlot"));
}

} // namespace
} // namespace grim::test

namespace grim::test {
namespace {

// The shipped inventory window: its bag, equipment panel, stat rows and crafting rows come to life wired.
TEST(InventoryWindowTemplate, ComesWithFortySlotsEightEquipmentSlotsAndCraftingRows) {
    // Declared first because the template library and the scene are given its address and must not
    // outlive it.
    MemoryLogger log;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    DataAssetLibrary assets{GRIM_CONTENT_DIR};
    Scene scene("Window", SceneServices{.log = &log, .templates = &templates, .assets = &assets});
    scene.addSystem<UiEvents>(scene, Vec2{1280, 720});
    // Builds the window from the content folder, so this test also fails when the shipped template
    // and the components no longer agree.
    GameObject* window = scene.instantiateTemplate("ui/inventory_window", {}, {});
    // On failure the last log line becomes the message, because the loader's complaint says more
    // than a null pointer does.
    ASSERT_NE(window, nullptr) << (log.lines.empty() ? "" : log.lines.back().text);
    scene.begin();
    scene.frame(kFrame);
    auto* bag = window->getComponentInChildren<Inventory>(true);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->ItemSlots.size(), 40u);
    const auto equipment = window->getComponentsInChildren<EquipmentSlot>(true);
    ASSERT_EQ(equipment.size(), 8u);
    // Index 4 is the fifth type, Weapon1, so this checks the order of the slots as well as their
    // naming.
    EXPECT_EQ(equipment[4]->gameObject().name, "Weapon1 Slot");
    auto* crafting = window->getComponentInChildren<CraftingWindow>(true);
    ASSERT_NE(crafting, nullptr);
    // Crafting has to work on the same inventory the window shows, not on another container.
    EXPECT_EQ(crafting->ItemContainer.get(), bag);
    EXPECT_EQ(window->getComponentsInChildren<CraftingRecipeUI>(true).size(), 3u);
    EXPECT_EQ(window->getComponentsInChildren<StatDisplay>(true).size(), 4u);
    // A template can load and still complain about a part of it. Checking each line catches that,
    // and the failed check prints the line itself.
    for (const auto& line : log.lines)
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

} // namespace
} // namespace grim::test
