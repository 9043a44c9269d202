// The equipment panel and its slots: which items a slot takes, slot names, putting items on and taking
// them off, and which slot events the panel passes on.
#include "items/EquipmentPanel.h"
#include "ContainerTestKit.h"
#include "items/PatronItem.h"

namespace grim::test {
namespace {

struct ReceiveCase {
    const char* what;
    std::optional<EquipmentType> offered; // nothing: an item that is not worn (ammunition)
    // This flag overrides the offered item: the "none" row still builds a PatronItem, but the slot
    // is handed a null pointer and must accept it.
    bool none;                            // offer no item at all
    bool accepted;
};

class BootsSlot : public ::testing::TestWithParam<ReceiveCase> {};

TEST_P(BootsSlot, TakesOnlyBootsOrNothing) {
    ItemScene s;
    auto& slot = s.addSlot<EquipmentSlot>(s.canvas(), "Holder");
    // The type is set before the scene begins, as in PanelScene, so the slot comes to life already
    // knowing what it takes.
    slot.EquipmentType = EquipmentType::Boots;
    s.scene.begin();
    ItemPtr item;
    if (GetParam().offered)
        item = makeGear("thing", *GetParam().offered);
    else
        item = std::make_shared<PatronItem>();
    EXPECT_EQ(slot.CanReceiveItem(GetParam().none ? nullptr : item.get()), GetParam().accepted);
}

const ReceiveCase kReceives[] = {
    {"boots", EquipmentType::Boots, false, true},
    {"helmet", EquipmentType::Helmet, false, false},
    {"ammunition", std::nullopt, false, false},
    {"none", std::nullopt, true, true},
};
INSTANTIATE_TEST_SUITE_P(Table, BootsSlot, ::testing::ValuesIn(kReceives), CaseName());

// The eight slots of the shipped panel, one per type, in the type order.
struct PanelScene : ItemScene {
    EquipmentPanel* panel = nullptr;
    // Kept in the order of the types passed in, so with the default list index 3 is the boots slot
    // and index 2 the gloves slot.
    std::vector<EquipmentSlot*> slots;
    explicit PanelScene(std::vector<EquipmentType> types = {
                            EquipmentType::Helmet, EquipmentType::Chest, EquipmentType::Gloves,
                            EquipmentType::Boots, EquipmentType::Weapon1, EquipmentType::Weapon2,
                            EquipmentType::Accessory1, EquipmentType::Accessory2}) {
        GameObject& root = canvas();
        GameObject& parent = box("Slots", &root);
        for (EquipmentType type : types) {
            slots.push_back(&addSlot<EquipmentSlot>(parent, "Holder"));
            slots.back()->EquipmentType = type;
        }
        panel = &box("Equipment", &root).addComponent<EquipmentPanel>();
        // The slots hang under "Slots", a sibling of the panel and not its child, so the panel has
        // to be pointed at them before the scene begins.
        panel->equipmentSlotsParent = parent;
        scene.begin();
    }
};

TEST(EquipmentSlot, IsNamedAfterItsType) {
    PanelScene s;
    std::vector<std::string> names;
    for (EquipmentSlot* slot : s.slots)
        names.push_back(slot->gameObject().name);
    // Each holder was created as "Holder", so these names can come only from the slot's type.
    EXPECT_EQ(names, (std::vector<std::string>{"Helmet Slot", "Chest Slot", "Gloves Slot", "Boots Slot",
                                               "Weapon1 Slot", "Weapon2 Slot", "Accessory1 Slot",
                                               "Accessory2 Slot"}));
    EXPECT_EQ(s.panel->EquipmentSlots.size(), 8u);
}

TEST(EquipmentPanel, PutsAnItemInTheSlotOfItsTypeAndHandsBackThePrevious) {
    PanelScene s;
    ItemPtr previous;
    auto oldBoots = makeGear("old_boots", EquipmentType::Boots);
    auto newBoots = makeGear("new_boots", EquipmentType::Boots);
    ASSERT_TRUE(s.panel->AddItem(oldBoots, previous));
    EXPECT_EQ(previous, nullptr);
    // The second pair replaces the first instead of stacking on it: the old pair comes back
    // through the out parameter and the amount stays 1.
    ASSERT_TRUE(s.panel->AddItem(newBoots, previous));
    EXPECT_EQ(previous, oldBoots);
    EXPECT_EQ(s.slots[3]->Item(), newBoots);
    EXPECT_EQ(s.slots[3]->Amount(), 1);

    // Removal goes by object. The old boots left the slot when the new ones went in, so asking for
    // them fails and must leave the new pair in place for the next line.
    EXPECT_FALSE(s.panel->RemoveItem(*oldBoots));
    EXPECT_TRUE(s.panel->RemoveItem(*newBoots));
    EXPECT_EQ(s.slots[3]->Item(), nullptr);
    EXPECT_EQ(s.slots[3]->Amount(), 0);
}

TEST(EquipmentPanel, ItemWithoutAMatchingSlotChangesNothing) {
    PanelScene s({EquipmentType::Helmet, EquipmentType::Chest});
    // Seeded with an unrelated item, so the null check below proves that a refused AddItem still
    // overwrites the out parameter.
    ItemPtr previous = makeItem("stale");
    EXPECT_FALSE(s.panel->AddItem(makeGear("ring", EquipmentType::Accessory1), previous));
    EXPECT_EQ(previous, nullptr);
    EXPECT_FALSE(s.panel->AddItem(makeItem("bullets"), previous)) << "not worn at all";
    EXPECT_FALSE(s.panel->AddItem(nullptr, previous));
    for (EquipmentSlot* slot : s.slots)
        EXPECT_EQ(slot->Item(), nullptr);
}

TEST(EquipmentPanel, FirstSlotOfTheTypeWins) {
    PanelScene s({EquipmentType::Weapon1, EquipmentType::Weapon1});
    ItemPtr previous;
    s.panel->AddItem(makeGear("axe", EquipmentType::Weapon1), previous);
    // The second Weapon1 slot is free, yet the pipe displaces the axe in the first: a matching
    // slot is chosen by order, not by whether it is empty.
    s.panel->AddItem(makeGear("pipe", EquipmentType::Weapon1), previous);
    EXPECT_EQ(s.slots[0]->Item()->ID(), "pipe");
    EXPECT_EQ(s.slots[1]->Item(), nullptr);
}

struct PanelHeard {
    std::vector<std::string> events;
    void click(BaseItemSlot*) { events.push_back("click"); }
    void begin(BaseItemSlot*) { events.push_back("beginDrag"); }
    void end(BaseItemSlot*) { events.push_back("endDrag"); }
    void drag(BaseItemSlot*) { events.push_back("drag"); }
    void drop(BaseItemSlot*) { events.push_back("drop"); }
};

TEST(EquipmentPanel, PassesOnClicksAndDragsButNotHover) {
    // Declared before the scene so that it is destroyed after it; the panel's events hold its
    // address.
    PanelHeard heard;
    PanelScene s;
    s.scene.frame(kFrame); // the panel wires its slots when it starts
    s.panel->OnRightClickEvent.subscribe(&heard, &PanelHeard::click);
    s.panel->OnBeginDragEvent.subscribe(&heard, &PanelHeard::begin);
    s.panel->OnEndDragEvent.subscribe(&heard, &PanelHeard::end);
    s.panel->OnDragEvent.subscribe(&heard, &PanelHeard::drag);
    s.panel->OnDropEvent.subscribe(&heard, &PanelHeard::drop);
    EquipmentSlot& slot = *s.slots[2];
    // Seven events are raised and five are expected: enter and exit bracket the others and must
    // leave no trace in the list.
    slot.onPointerEnter({});
    slot.onPointerClick({});
    slot.onBeginDrag({});
    slot.onDrag({});
    slot.onEndDrag({});
    slot.onDrop({});
    slot.onPointerExit({});
    EXPECT_EQ(heard.events, (std::vector<std::string>{"click", "beginDrag", "drag", "endDrag", "drop"}));

    // The slot belongs to "Slots" and not to the panel's object, so it outlives the panel and can
    // still be clicked. The count stays at 5 only if the panel has dropped its subscription.
    s.scene.destroy(s.panel->gameObject());
    s.scene.frame(kFrame);
    slot.onPointerClick({});
    EXPECT_EQ(heard.events.size(), 5u) << "a removed panel hears nothing more";
}

} // namespace
} // namespace grim::test
