// Item slots: the setters' invariants, what the icon and count show, which pointer events raise what,
// and the drag tint.
#include "ContainerTestKit.h"

namespace grim::test {
namespace {

// Checks what a slot shows and which events it raises as items, amounts and pointers change.
// SlotScene puts one ItemSlot on a canvas and begins the scene; the tests then drive the slot
// through its setters or through the UI's pointer calls. Icon and count are read back from the
// slot's own image and amountText, while Heard turns slot events into a list of words whose order
// can be compared.
struct SlotScene : ItemScene {
    ItemSlot* slot = nullptr;
    GameObject* root = nullptr;
    SlotScene() {
        root = &canvas();
        slot = &addSlot<ItemSlot>(*root, "Holder", {100, 100});
        scene.begin();
    }
    Image& icon() const { return *slot->image; }
    Text& count() const { return *slot->amountText; }
};

// One setter step: give the item (or take it away) or set the amount.
struct SlotStep {
    enum Kind { GiveItem, TakeItem, SetAmount } kind;
    // Read only for SetAmount steps; the other two kinds ignore it.
    int amount = 0;
};

// The steps to run and the state expected after the last of them. countText is compared only when
// countShown is true.
struct InvariantCase {
    const char* what;
    std::vector<SlotStep> steps;
    bool holdsItem;
    int amount;
    bool countShown;
    std::string countText;
};

class SlotInvariants : public ::testing::TestWithParam<InvariantCase> {};

TEST_P(SlotInvariants, HoldAfterEverySetter) {
    SlotScene s;
    auto item = makeItem("rope", 10);
    for (const SlotStep& step : GetParam().steps) {
        if (step.kind == SlotStep::GiveItem) s.slot->setItem(item);
        if (step.kind == SlotStep::TakeItem) s.slot->setItem(nullptr);
        if (step.kind == SlotStep::SetAmount) s.slot->setAmount(step.amount);
    }
    EXPECT_EQ(s.slot->Item() != nullptr, GetParam().holdsItem);
    EXPECT_EQ(s.slot->Amount(), GetParam().amount);
    EXPECT_EQ(s.count().enabled(), GetParam().countShown);
    if (GetParam().countShown) EXPECT_EQ(s.count().text, GetParam().countText);
    // Only the alpha is compared: a slot without an item hides its icon by making it transparent.
    const Color tint = GetParam().holdsItem ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0};
    EXPECT_EQ(s.icon().color.a, tint.a);
}

using K = SlotStep::Kind;
// Zero or less empties a filled slot, so giving an item and then setting -5 ends with no item and
// amount 0. The count appears from two units up. An amount set without an item is kept, as the
// last row's 3 shows, but not displayed.
const InvariantCase kInvariants[] = {
    {"amountZeroEmptiesAFilledSlot",
     {{K::GiveItem}, {K::SetAmount, 3}, {K::SetAmount, 0}},
     false,
     0,
     false,
     ""},
    {"noItemZeroesTheAmount", {{K::GiveItem}, {K::SetAmount, 4}, {K::TakeItem}}, false, 0, false, ""},
    {"negativeAmountStoresZero", {{K::SetAmount, -5}}, false, 0, false, ""},
    {"negativeOnAFilledSlotEmptiesIt", {{K::GiveItem}, {K::SetAmount, -5}}, false, 0, false, ""},
    {"oneHidesTheCount", {{K::GiveItem}, {K::SetAmount, 1}}, true, 1, false, ""},
    {"twoShowsTheCount", {{K::GiveItem}, {K::SetAmount, 2}}, true, 2, true, "2"},
    {"fifteen", {{K::GiveItem}, {K::SetAmount, 15}}, true, 15, true, "15"},
    {"amountWithoutItemShowsNoCount", {{K::SetAmount, 3}}, false, 3, false, ""},
};
INSTANTIATE_TEST_SUITE_P(Table, SlotInvariants, ::testing::ValuesIn(kInvariants), CaseName());

TEST(ItemSlot, ShowsTheIconAndKeepsItWhenEmptied) {
    SlotScene s;
    s.slot->setItem(makeItem("rope"));
    s.slot->setAmount(1);
    EXPECT_EQ(s.icon().sprite.id, "textures/icon_rope");
    s.slot->setAmount(0);
    EXPECT_EQ(s.icon().sprite.id, "textures/icon_rope") << "the old picture stays, tinted invisible";
    EXPECT_EQ(s.icon().color.a, 0);
}

TEST(ItemSlot, RarityFrameTakesTheItemsColourAndGivesItBackWhenEmptied) {
    ItemScene s;
    GameObject& root = s.canvas();
    GameObject& holder = s.box("Holder", &root);
    Image& frame = holder.addComponent<Image>();
    frame.color = {0.1f, 0.1f, 0.1f, 0.9f};
    // The frame is the Image on the slot's parent, while the slot's own Image is its icon. Both
    // exist before the scene begins.
    GameObject& slotObject = s.box("Slot", &holder);
    slotObject.addComponent<Image>();
    auto& slot = slotObject.addComponent<ItemSlot>();
    slot.rarityFrame = true;
    s.scene.begin();

    auto rare = makeItem("lens");
    rare->Rarity = ItemRarity::Legendary;
    slot.setItem(rare);
    slot.setAmount(1);
    const Color gold = rarityColor(ItemRarity::Legendary);
    // The frame becomes the average of its own colour and the rarity's: with its red of 0.1, a
    // rarity red of 0.9 would give 0.5. Alpha is left out of the mix.
    EXPECT_FLOAT_EQ(frame.color.r, (0.1f + gold.r) / 2);
    EXPECT_FLOAT_EQ(frame.color.a, 0.9f) << "the frame keeps its own opacity";
    slot.setAmount(0);
    // Compared exactly: emptying the slot must bring back the very colour the frame had before the
    // item came.
    EXPECT_EQ(frame.color, (Color{0.1f, 0.1f, 0.1f, 0.9f}));
}

// The same question put to both classes. BaseItemSlot asks only whether the slot holds the same
// item; ItemSlot also wants room for the amount. With stacks of 3, 2 + 1 fits, while 1 + 3 = 4
// gets a yes from the base and a no from ItemSlot.
struct StackCase {
    const char* what;
    int held;       // units of "rope" (stack of 3) in the slot
    const char* id; // the item asked about
    int amount;
    bool baseStacks; // BaseItemSlot's answer
    bool slotStacks; // ItemSlot's answer
};

class StackTests : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackTests, SameIdentityAndRoomInTheStack) {
    SlotScene s;
    auto rope = makeItem("rope", 3);
    // The comma puts both calls under the one condition, so a row with 0 held leaves the slot
    // without an item.
    if (GetParam().held > 0) s.slot->setItem(rope), s.slot->setAmount(GetParam().held);
    auto asked = makeItem(GetParam().id, 3);
    // The qualified name calls the base class's version even though the object is an ItemSlot.
    EXPECT_EQ(s.slot->BaseItemSlot::CanAddStack(*asked, GetParam().amount), GetParam().baseStacks);
    EXPECT_EQ(s.slot->CanAddStack(*asked, GetParam().amount), GetParam().slotStacks);
}

const StackCase kStacks[] = {
    {"emptySlot", 0, "rope", 1, false, false},  {"room", 2, "rope", 1, true, true},
    {"full", 3, "rope", 1, true, false},        {"tooMany", 1, "rope", 3, true, false},
    {"otherItem", 1, "knife", 1, false, false},
};
INSTANTIATE_TEST_SUITE_P(Table, StackTests, ::testing::ValuesIn(kStacks), CaseName());

TEST(ItemSlot, ReceivesAnythingWhereAPlainSlotReceivesNothing) {
    SlotScene s;
    auto rope = makeItem("rope");
    EXPECT_TRUE(s.slot->CanReceiveItem(rope.get()));
    EXPECT_TRUE(s.slot->CanReceiveItem(nullptr));
    EXPECT_FALSE(s.slot->BaseItemSlot::CanReceiveItem(rope.get()));
}

// Records slot events as words, in the order they arrive. The subscriptions hold this object's
// address, so it must neither move nor die while a slot can still raise events.
struct Heard {
    std::vector<std::string> events;
    void enter(BaseItemSlot*) { events.push_back("enter"); }
    void exit(BaseItemSlot*) { events.push_back("exit"); }
    void click(BaseItemSlot*) { events.push_back("click"); }
    void begin(BaseItemSlot*) { events.push_back("beginDrag"); }
    void end(BaseItemSlot*) { events.push_back("endDrag"); }
    void drop(BaseItemSlot*) { events.push_back("drop"); }
    void listenTo(ItemSlot& slot) {
        slot.OnPointerEnterEvent.subscribe(this, &Heard::enter);
        slot.OnPointerExitEvent.subscribe(this, &Heard::exit);
        // Recorded as a plain click, since the event is raised by button 0, from mouse or touch,
        // and not by button 1.
        slot.OnRightClickEvent.subscribe(this, &Heard::click);
        slot.OnBeginDragEvent.subscribe(this, &Heard::begin);
        slot.OnEndDragEvent.subscribe(this, &Heard::end);
        slot.OnDropEvent.subscribe(this, &Heard::drop);
    }
};

struct ClickCase {
    const char* what;
    int pointer;
    int button;
    bool raises;
};

class SlotClicks : public ::testing::TestWithParam<ClickCase> {};

// The slot covers 100..164 on both axes.
TEST_P(SlotClicks, OnlyThePrimaryButtonRaisesTheClick) {
    // Declared before the scene so that it is destroyed after it, and an event raised while the
    // scene is torn down still finds its listener.
    Heard heard;
    SlotScene s;
    heard.listenTo(*s.slot);
    s.ui.pointerDown(GetParam().pointer, {130, 130}, GetParam().button);
    s.ui.pointerUp(GetParam().pointer, {130, 130}, GetParam().button);
    // The list may hold other events too, such as the pointer entering, so the clicks are counted
    // by themselves.
    const bool clicked = std::count(heard.events.begin(), heard.events.end(), "click") == 1;
    EXPECT_EQ(clicked, GetParam().raises);
}

const ClickCase kClicks[] = {
    {"leftMouse", UiEvents::kMouse, 0, true},
    {"tap", 0, 0, true},
    {"secondTouch", 1, 0, true},
    {"rightMouse", UiEvents::kMouse, 1, false},
    {"middleMouse", UiEvents::kMouse, 2, false},
};
INSTANTIATE_TEST_SUITE_P(Table, SlotClicks, ::testing::ValuesIn(kClicks), CaseName());

TEST(ItemSlot, DragTintsTheIconAndDropLandsOnTheOtherSlot) {
    Heard heard, other;
    SlotScene s;
    ItemSlot& target = s.addSlot<ItemSlot>(*s.root, "Target", {300, 100});
    heard.listenTo(*s.slot);
    other.listenTo(target);
    s.slot->setItem(makeItem("rope"));
    s.slot->setAmount(1);
    s.ui.pointerDown(UiEvents::kMouse, {130, 130});
    // x = 200 is past the slot's edge at 164 and short of the target at 300. That is why the slot
    // reports exit before beginDrag.
    s.ui.pointerMove(UiEvents::kMouse, {200, 130});
    EXPECT_EQ(s.icon().color.a, 0.5f) << "dragColor";
    s.ui.pointerMove(UiEvents::kMouse, {330, 130});
    s.ui.pointerUp(UiEvents::kMouse, {330, 130});
    EXPECT_EQ(s.icon().color.a, 1.f) << "normalColor again";
    // No click is heard although the button went down on this slot. Each slot has its own list, so
    // the order between drop and endDrag is not checked.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"enter", "exit", "beginDrag", "endDrag"}));
    EXPECT_EQ(other.events, (std::vector<std::string>{"enter", "drop"}));
}

TEST(ItemSlot, NewItemUnderThePointerRefreshesItsListeners) {
    Heard heard;
    SlotScene s;
    heard.listenTo(*s.slot);
    s.slot->onPointerEnter({});
    // The slot raises exit and then enter again although the pointer has not moved, so listeners
    // that react to entering see the new item.
    s.slot->setItem(makeItem("rope"));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"enter", "exit", "enter"}));
    s.slot->gameObject().setActive(false);
    EXPECT_EQ(heard.events.back(), "exit") << "hiding the hovered slot leaves it";
    EXPECT_FALSE(s.slot->isPointerOver());
}

TEST(ItemSlot, FindsItsIconAndCountWhenLevelDataLeftThemOut) {
    SlotScene s;
    EXPECT_EQ(s.slot->image.get(), s.slot->getComponent<Image>());
    ASSERT_TRUE(s.slot->amountText);
    EXPECT_EQ(s.slot->amountText->gameObject().name, "Count");
    EXPECT_FALSE(s.count().enabled()) << "an empty slot shows no count";
}

} // namespace
} // namespace grim::test
