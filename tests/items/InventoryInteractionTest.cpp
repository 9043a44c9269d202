// The player's hands in the bag: taps that use, wear, draw and load; drags that move, stack, split and
// swap (with pointer events, across the bag, the equipment panel and an open stash); throwing away through
// the drop area and its question; the stash's one-unit transfers; sorting and the quick-heal key.
#include "ContainerTestKit.h"
#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "items/DropItemArea.h"
#include "items/EquipmentPanel.h"
#include "items/EquipmentSlot.h"
#include "items/HealItemEffect.h"
#include "items/Inventory.h"
#include "items/ItemTooltip.h"
#include "items/PatronItem.h"
#include "items/QuestionDialog.h"
#include "items/UsableItem.h"
#include "platform/input/VirtualInput.h"
#include "player/Character.h"
#include "ui/ItemToast.h"
#include "weapons/GunScript.h"

namespace grim::test {
namespace {

// Tests count time in these steps: 90 frames make 1.5 seconds.
constexpr float kDt = 1.f / 60;

// A bag of four slots in a row at y 100 (x 100, 200, 300, 400), a helmet slot at (100, 300), a stash of two
// slots at (500, 300) and (600, 300), a drop area over the top of the screen, the question dialog, the drag
// image and the warning line.
struct BagScene : ItemScene {
    VirtualInput input;
    GameObject* root = nullptr;
    grim::Inventory* bag = nullptr;
    std::vector<ItemSlot*> slots;
    EquipmentSlot* helmetSlot = nullptr;
    EquipmentPanel* panel = nullptr;
    grim::Inventory* stash = nullptr;
    std::vector<ItemSlot*> stashSlots;
    QuestionDialog* dialog = nullptr;
    Text* warning = nullptr;
    Image* dragImage = nullptr;
    Character* character = nullptr;

    BagScene() {
        scene.services().input = &input;
        root = &canvas();
        GameObject& bagObject = box("Bag", root, {0, 0}, {800, 200});
        for (int i = 0; i < 4; ++i)
            slots.push_back(
                &addSlot<ItemSlot>(bagObject, "Slot" + std::to_string(i), {100.f + 100 * i, 100}));
        bag = &bagObject.addComponent<grim::Inventory>();

        // Child positions add to the parent's: the helmet slot at (100, 50) inside a box at (0,
        // 250) ends up at (100, 300).
        GameObject& panelObject = box("Equipment", root, {0, 250}, {300, 100});
        helmetSlot = &addSlot<EquipmentSlot>(panelObject, "Helmet", {100, 50});
        helmetSlot->EquipmentType = EquipmentType::Helmet;
        panel = &panelObject.addComponent<EquipmentPanel>();

        GameObject& stashObject = box("Stash", root, {400, 250}, {400, 100});
        stashSlots.push_back(&addSlot<ItemSlot>(stashObject, "S0", {100, 50}));
        stashSlots.push_back(&addSlot<ItemSlot>(stashObject, "S1", {200, 50}));
        stash = &stashObject.addComponent<grim::Inventory>();

        // Covers x 0 to 800 and y 500 to 600, so the point (400, 550) used by the throwing tests
        // is its middle.
        GameObject& dropObject = box("DropArea", root, {0, 500}, {800, 100});
        dropObject.addComponent<Image>();
        DropItemArea& area = dropObject.addComponent<DropItemArea>();
        GameObject& dialogObject = box("Dialog", root, {300, 0}, {10, 10});
        dialog = &dialogObject.addComponent<QuestionDialog>();
        GameObject& drag = box("DragImage", root, {0, 0}, {40, 40});
        dragImage = &drag.addComponent<Image>();
        // Hidden from the start, so a test that finds it active knows a drag has shown it.
        drag.setActive(false);
        warning = &box("Warning", root, {0, 400}, {10, 10}).addComponent<Text>();

        GameObject& player = scene.createObject("Player");
        player.tag = "Player";
        character = &player.addComponent<Character>();
        // The character and the panel point at each other, and the links are made before the scene
        // begins so that both start up fully connected.
        character->Inventory = bag;
        character->equipmentPanel = panel;
        character->dropItemArea = &area;
        character->reallyDropItemDialog = dialog;
        character->draggableItem = dragImage;
        character->TextWarn = warning;
        panel->character = character;
        scene.begin();
        // The dialog is active while the scene begins and is hidden right after, so later on an
        // active dialog means that a question has been asked.
        dialog->Hide();
        frame();
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            scene.frame(kDt);
    }
    static Vec2 centre(const ItemSlot& slot) { return screenRectOf(slot.gameObject()).center(); }
    // Press and release at the same point with no move between them, which makes a click and not a
    // drag. No frame runs here, so the tests see what the tap did immediately.
    void tap(const ItemSlot& slot) {
        ui.pointerDown(UiEvents::kMouse, centre(slot));
        ui.pointerUp(UiEvents::kMouse, centre(slot));
    }
    // Goes through the pointer events instead of calling the slots. The first move, 30 units
    // aside, gets the drag going near its source; the second carries it to the target, where the
    // release decides who receives the drop.
    void drag(const ItemSlot& from, Vec2 to) {
        ui.pointerDown(UiEvents::kMouse, centre(from));
        ui.pointerMove(UiEvents::kMouse, centre(from) + Vec2{30, 0});
        ui.pointerMove(UiEvents::kMouse, to);
        ui.pointerUp(UiEvents::kMouse, to);
    }
    void drag(const ItemSlot& from, const ItemSlot& to) { drag(from, centre(to)); }
    // Writes to the slot directly, so a test can choose the exact slot and amount instead of
    // taking the place AddItem would pick.
    void give(ItemSlot& slot, const ItemPtr& item, int amount) {
        slot.setItem(item);
        slot.setAmount(amount);
    }
    // Reads through ProtectedPrefs over the scene's own preference store, so it sees what the
    // character saved there.
    int storedWeapons() { return ProtectedPrefs(*scene.services().prefs).GetInt(prefkeys::kWeapons); }
};

// Each call makes a new object with the same identity. It heals 30 points and stacks to five; the
// flag decides whether a tap may use it up.
std::shared_ptr<UsableItem> medkit(bool consumable = true) {
    auto heal = std::make_shared<HealItemEffect>();
    heal->HealAmount = 30;
    auto item = std::make_shared<UsableItem>();
    item->id = "medkit";
    item->ItemName = "Medkit";
    item->MaximumStacks = 5;
    item->IsConsumable = consumable;
    item->Effects = {heal};
    return item;
}

// ---- drags -------------------------------------------------------------------------------------------

struct DragCase {
    const char* what;
    int fromAmount;
    const char* targetId; // nullptr: the target is empty
    // Ignored when the target is empty, because the test then puts nothing into that slot.
    int targetAmount;
    bool shift;
    const char* fromIdAfter; // nullptr: empty
    int fromAmountAfter;
    const char* targetIdAfter;
    int targetAmountAfter;
};

class Dragging : public ::testing::TestWithParam<DragCase> {};

TEST_P(Dragging, MovesStacksSplitsOrSwaps) {
    const DragCase& c = GetParam();
    BagScene s;
    // Both stack to five. In the rope rows the same object sits in both slots, so the two stacks
    // can merge.
    auto rope = makeItem("rope", 5), nails = makeItem("nails", 5);
    s.give(*s.slots[0], rope, c.fromAmount);
    if (c.targetId) s.give(*s.slots[1], std::string(c.targetId) == "rope" ? rope : nails, c.targetAmount);
    // Shift is set and a frame run before the drag starts, so the key state is in place when the
    // drop is handled.
    s.input.setKey(Key::LeftShift, c.shift);
    s.frame();
    s.drag(*s.slots[0], *s.slots[1]);
    // An empty slot gives an empty string, which matches the null identities of the table once
    // they are turned into "" below.
    auto id = [](const ItemSlot& slot) { return slot.Item() ? slot.Item()->ID() : std::string(); };
    EXPECT_EQ(id(*s.slots[0]), c.fromIdAfter ? c.fromIdAfter : "");
    EXPECT_EQ(s.slots[0]->Amount(), c.fromAmountAfter);
    EXPECT_EQ(id(*s.slots[1]), c.targetIdAfter ? c.targetIdAfter : "");
    EXPECT_EQ(s.slots[1]->Amount(), c.targetAmountAfter);
    EXPECT_FALSE(s.dragImage->gameObject().activeSelf()) << "the drag image goes when the drag ends";
    // The character must also forget the source slot, or a finished drag would still count as
    // running.
    EXPECT_FALSE(s.character->dragItemSlot);
}

// Units move up to the room left in the target: 3 of 5 leaves room for 2, so 4 dragged units
// become 2 left and 5 there. A full target has no room, so the stacks change places. Shift moves
// half rounded down: of 5 units 2 go and 3 stay. Half of a single unit would be 0, so that one
// moves whole.
const DragCase kDrags[] = {
    {"fourOntoThreeFillsToFiveAndLeavesTwo", 4, "rope", 3, false, "rope", 2, "rope", 5},
    {"ontoAFullStackOfTheSameSwaps", 2, "rope", 5, false, "rope", 5, "rope", 2},
    {"ontoAnEmptySlotMoves", 4, nullptr, 0, false, nullptr, 0, "rope", 4},
    {"ontoAnotherItemSwaps", 4, "nails", 1, false, "nails", 1, "rope", 4},
    {"shiftOntoAnEmptySlotSplitsHalf", 5, nullptr, 0, true, "rope", 3, "rope", 2},
    {"shiftWithOneUnitJustMoves", 1, nullptr, 0, true, nullptr, 0, "rope", 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, Dragging, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(DraggingAcross, GearDroppedOnItsEquipmentSlotIsWornAndDraggedBackIsTakenOff) {
    BagScene s;
    auto helmet = makeGear("helmet", EquipmentType::Helmet);
    helmet->VitalityBonus = 5;
    auto rope = makeItem("rope");
    s.give(*s.slots[0], helmet, 1);
    s.give(*s.slots[1], rope, 1);
    s.frame();
    // Taken while the helmet is still in the bag, so the checks below measure only its bonus of 5.
    const float vitality = s.character->Vitality.Value();
    // The rope goes first, while the helmet slot is empty, so the refusal comes from the item's
    // type and not from a lack of room.
    s.drag(*s.slots[1], *s.helmetSlot);
    EXPECT_EQ(s.helmetSlot->Item(), nullptr) << "rope is no helmet";
    s.drag(*s.slots[0], *s.helmetSlot);
    EXPECT_EQ(s.helmetSlot->Item(), helmet);
    EXPECT_EQ(s.slots[0]->Item(), nullptr);
    EXPECT_FLOAT_EQ(s.character->Vitality.Value(), vitality + 5);
    // Dragging out of the equipment slot has to take the bonus away again, or wearing and removing
    // gear would raise the value for good.
    s.drag(*s.helmetSlot, *s.slots[3]);
    EXPECT_EQ(s.slots[3]->Item(), helmet);
    EXPECT_FLOAT_EQ(s.character->Vitality.Value(), vitality);
}

TEST(DraggingAcross, ClosingTheBagDuringADragEndsIt) {
    BagScene s;
    s.give(*s.slots[0], makeItem("rope", 5), 2);
    s.frame();
    // The press and move are sent by hand because the drag helper would also release. The pointer
    // stays down, so no ordinary end of drag can do the cleaning up.
    s.ui.pointerDown(UiEvents::kMouse, BagScene::centre(*s.slots[0]));
    s.ui.pointerMove(UiEvents::kMouse, BagScene::centre(*s.slots[0]) + Vec2{40, 0});
    EXPECT_TRUE(s.dragImage->gameObject().activeSelf());
    // One step up from the slot is its holder, two steps up is the "Bag" object, so this switches
    // off the whole bag with the dragged slot in it.
    s.slots[0]->gameObject().parent()->parent()->setActive(false);
    s.frame();
    EXPECT_FALSE(s.character->dragItemSlot);
    EXPECT_FALSE(s.dragImage->gameObject().activeSelf());
}

TEST(DraggingAcross, ItemsMoveBetweenTheBagAndAnOpenStash) {
    BagScene s;
    auto rope = makeItem("rope", 5);
    s.give(*s.slots[0], rope, 3);
    // The stash has to be opened before the drags: its slots take drops only between this call and
    // CloseItemContainer, as the last drag shows.
    s.character->OpenItemContainer(*s.stash);
    s.drag(*s.slots[0], *s.stashSlots[1]);
    EXPECT_EQ(s.stashSlots[1]->Amount(), 3);
    // The whole stack of 3 travels each way; a drag does not move single units as a tap on an open
    // stash does.
    s.drag(*s.stashSlots[1], *s.slots[2]);
    EXPECT_EQ(s.slots[2]->Amount(), 3);
    s.character->CloseItemContainer(*s.stash);
    s.drag(*s.slots[2], *s.stashSlots[0]);
    EXPECT_EQ(s.stashSlots[0]->Item(), nullptr) << "a closed stash takes no drops";
}

// ---- taps --------------------------------------------------------------------------------------------

struct HealTapCase {
    const char* what;
    int hp;
    bool consumable;
    int hpAfter;
    // Out of the two units each case starts with.
    int unitsLeft;
    const char* warning;
};

class TappingAHealingItem : public ::testing::TestWithParam<HealTapCase> {};

TEST_P(TappingAHealingItem, FollowsTheHitPoints) {
    const HealTapCase& c = GetParam();
    BagScene s;
    s.give(*s.slots[0], medkit(c.consumable), 2);
    s.character->HP = c.hp;
    s.tap(*s.slots[0]);
    EXPECT_EQ(s.character->HP, c.hpAfter);
    EXPECT_EQ(s.slots[0]->Amount(), c.unitsLeft);
    EXPECT_EQ(s.warning->text, c.warning);
}

// The rows pin both sides of the limit. At 98 the medkit is used and gives 98 + 30 = 128, so
// healing is not cut off at 100. At 99 the tap neither heals nor warns, and at 100 it shows the
// warning and keeps both units. The last row is well below the limit, so there only the consumable
// flag can stop the use.
const HealTapCase kHealTaps[] = {
    {"at98ItIsUsed", 98, true, 128, 1, ""},
    {"at99NothingHappens", 99, true, 99, 2, ""},
    {"at100MaximumHealthShows", 100, true, 100, 2, "Maximum health"},
    {"aNonConsumableIsNeverUsed", 50, false, 50, 2, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, TappingAHealingItem, ::testing::ValuesIn(kHealTaps),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Tapping, AWarningClearsTwoSecondsAfterTheNewestOne) {
    BagScene s;
    s.give(*s.slots[0], medkit(), 1);
    // Full health makes the tap raise the first warning without using up the medkit.
    s.character->HP = 100;
    s.tap(*s.slots[0]);
    s.frame(90); // 1.5 s
    s.character->Warn("Inventory is full");
    // 130 frames have passed since the first warning but only 40, about 0.67 seconds, since the
    // second. Were the first one's timer still running, it would have emptied the line by now.
    s.frame(40); // 2.17 s after the first
    EXPECT_EQ(s.warning->text, "Inventory is full") << "the first warning's clear must not wipe the second";
    // Now 130 frames, about 2.17 seconds, have passed since the second warning, so its own two
    // seconds are over.
    s.frame(90);
    EXPECT_EQ(s.warning->text, "");
}

TEST(Tapping, AmmunitionLoadsTheHeldFirearmOfItsTypeOnly) {
    BagScene s;
    GameObject& gun = s.scene.createObject("Gun");
    gun.tag = "Weapon";
    GunScript& firearm = gun.addComponent<GunScript>();
    // Ammunition fits when its idp equals this id: the shells carry 2 and are refused, the nines
    // carry 4 and load.
    firearm.id = 4;
    auto shells = std::make_shared<PatronItem>();
    shells->id = "shells";
    shells->MaximumStacks = 10;
    shells->idp = 2;
    shells->patron = 8;
    // A copy of the shells, so the stack limit of 10 and the 8 rounds per unit carry over and only
    // identity and type differ.
    auto nines = std::make_shared<PatronItem>(*shells);
    nines->id = "9mm";
    nines->idp = 4;
    s.give(*s.slots[0], shells, 2);
    s.give(*s.slots[1], nines, 2);
    s.frame();
    // Read after the frame, so the check measures the gain from one tap and not the firearm's
    // starting reserve.
    const int reserve = firearm.bulletsIHave;
    s.tap(*s.slots[0]);
    EXPECT_EQ(s.warning->text, "Invalid Chuck type");
    // A refused tap must cost nothing: both units are still there.
    EXPECT_EQ(s.slots[0]->Amount(), 2);
    s.tap(*s.slots[1]);
    // One unit is spent and adds its patron value of 8 to the reserve.
    EXPECT_EQ(firearm.bulletsIHave, reserve + 8);
    EXPECT_EQ(s.slots[1]->Amount(), 1);
}

TEST(Tapping, AWeaponItemIsDrawnAndStaysWhileGearIsWorn) {
    BagScene s;
    auto pistol = makeGear("pistol", EquipmentType::Weapon2);
    // This number is what drawing the weapon writes to the preferences, where storedWeapons()
    // reads it back.
    pistol->i = 4;
    auto helmet = makeGear("helmet", EquipmentType::Helmet);
    auto cap = makeGear("cap", EquipmentType::Helmet);
    s.give(*s.slots[0], pistol, 1);
    s.give(*s.slots[1], helmet, 1);
    s.give(*s.slots[2], cap, 1);
    s.frame();
    s.tap(*s.slots[0]);
    EXPECT_EQ(s.storedWeapons(), 4);
    EXPECT_EQ(s.slots[0]->Item(), pistol);
    s.tap(*s.slots[1]);
    EXPECT_EQ(s.helmetSlot->Item(), helmet);
    EXPECT_EQ(s.slots[1]->Item(), nullptr);
    s.tap(*s.slots[2]);
    EXPECT_EQ(s.helmetSlot->Item(), cap);
    // Slot 1 is free at this moment, since the first helmet came from it, yet the displaced helmet
    // goes to slot 2. It is exchanged with the tapped slot and not added to the first empty one.
    EXPECT_EQ(s.slots[2]->Item(), helmet) << "the helmet worn before takes the cap's place";
}

// ---- throwing away -----------------------------------------------------------------------------------

struct ThrowCase {
    const char* what;
    bool answerYes;
    bool changeBeforeAnswer;
    // Counts units, not stacks: throwing a stack of five gives 5.
    int thrownUnits;
    int unitsLeft;
};

class ThrowingAway : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(ThrowingAway, AsksFirstAndThrowsEveryUnit) {
    const ThrowCase& c = GetParam();
    BagScene s;
    auto rope = makeItem("rope", 5);
    s.give(*s.slots[0], rope, 5);
    s.frame();
    s.drag(*s.slots[0], Vec2{400, 550});
    // The drop alone throws nothing away; it opens the question, and the stack is settled by the
    // answer.
    EXPECT_TRUE(s.dialog->gameObject().activeSelf());
    // Lowers the stack from 5 to 2 while the question is open. A yes was meant for the five units
    // asked about, so it must then throw nothing and leave the 2.
    if (c.changeBeforeAnswer) s.slots[0]->setAmount(2);
    // Either answer has to close the dialog, also when the yes no longer applies.
    c.answerYes ? s.dialog->YesButton() : s.dialog->NoButton();
    EXPECT_FALSE(s.dialog->gameObject().activeSelf());
    EXPECT_EQ(rope->destroyed, c.thrownUnits);
    EXPECT_EQ(s.slots[0]->Amount(), c.unitsLeft);
}

const ThrowCase kThrows[] = {
    {"yesThrowsAllFive", true, false, 5, 0},
    {"noKeepsTheStack", false, false, 0, 5},
    {"aSlotChangedBeforeTheAnswerIsLeftAlone", true, true, 0, 2},
};
INSTANTIATE_TEST_SUITE_P(Cases, ThrowingAway, ::testing::ValuesIn(kThrows),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ThrowingAwayTwice, OnlyTheLastQuestionIsAnswered) {
    BagScene s;
    auto rope = makeItem("rope", 5), nails = makeItem("nails", 5);
    s.give(*s.slots[0], rope, 1);
    s.give(*s.slots[1], nails, 1);
    s.frame();
    s.drag(*s.slots[0], Vec2{400, 550});
    // The second drop comes while the first question is still open and takes its place. The yes
    // that follows must reach the nails alone; if the first question were still waiting, the rope
    // would go too.
    s.drag(*s.slots[1], Vec2{400, 550});
    s.dialog->YesButton();
    EXPECT_EQ(rope->destroyed, 0);
    EXPECT_EQ(nails->destroyed, 1);
}

// ---- the stash -------------------------------------------------------------------------------------

TEST(Stash, TapsMoveOneUnitEachWayAndClosingRestoresUse) {
    BagScene s;
    auto rope = makeItem("rope", 5);
    s.give(*s.slots[0], rope, 3);
    // Both stash slots are filled to their limit of five with other items, so a rope has neither a
    // stack to join nor an empty slot.
    s.give(*s.stashSlots[0], makeItem("nails", 5), 5);
    s.give(*s.stashSlots[1], makeItem("tape", 5), 5);
    GameObject& window = s.scene.createObject("Window");
    // Starts closed, so the check below can see that opening the stash switched it on.
    window.setActive(false);
    s.character->Invent = &window;
    s.frame();
    s.character->OpenItemContainer(*s.stash);
    EXPECT_TRUE(window.activeSelf()) << "opening a stash opens the bag beside it";
    // While a stash is open a tap moves one unit across instead of using the item. With no room on
    // the other side the unit must stay where it is and not get lost.
    s.tap(*s.slots[0]);
    EXPECT_EQ(s.slots[0]->Amount(), 3) << "a full stash takes nothing";
    // Frees one slot, so the same tap now succeeds: 3 becomes 2 here and 1 there.
    s.stashSlots[1]->setItem(nullptr);
    s.tap(*s.slots[0]);
    EXPECT_EQ(s.slots[0]->Amount(), 2);
    EXPECT_EQ(s.stashSlots[1]->Amount(), 1);
    s.tap(*s.stashSlots[0]);
    EXPECT_EQ(s.stash->ItemCount("nails"), 4);
    EXPECT_EQ(s.bag->ItemCount("nails"), 1);
    // Opening swaps the bag's tap handling and closing swaps it back. If one round left a handler
    // behind, these rounds would pile them up and the single tap below would use more than one
    // unit.
    for (int i = 0; i < 3; ++i) {
        s.character->CloseItemContainer(*s.stash);
        s.character->OpenItemContainer(*s.stash);
    }
    s.character->CloseItemContainer(*s.stash);
    s.slots[3]->setItem(medkit());
    s.slots[3]->setAmount(2);
    // Low enough for the medkit to be used, so the remaining amount shows how often the tap was
    // handled.
    s.character->HP = 50;
    s.tap(*s.slots[3]);
    EXPECT_EQ(s.slots[3]->Amount(), 1) << "one use: exactly one tap handler is left";
}

// ---- sorting and quick heal -------------------------------------------------------------------------

TEST(Tidying, SortingMergesPartStacksAndPutsFilledSlotsFirst) {
    BagScene s;
    auto rope = makeItem("rope", 5), nails = makeItem("nails", 5);
    s.give(*s.slots[0], rope, 3);
    s.give(*s.slots[1], nails, 1);
    s.give(*s.slots[3], rope, 4);
    // The rope stacks of 3 and 4 make 7 units, which refill as a full stack of 5 and a rest of 2.
    // The nails come before the rope although they stood behind it, and the slot left over is
    // empty and last.
    s.bag->Sort();
    EXPECT_EQ(s.slots[0]->Item(), nails);
    EXPECT_EQ(s.slots[1]->Item(), rope);
    EXPECT_EQ(s.slots[1]->Amount(), 5);
    EXPECT_EQ(s.slots[2]->Amount(), 2);
    EXPECT_EQ(s.slots[3]->Item(), nullptr);
}

TEST(Tidying, TheQuickHealKeyUsesTheFirstHealingItem) {
    BagScene s;
    // The rope comes first in the bag, so the key must pass over items that do not heal to reach
    // the medkit in slot 2: 40 + 30 = 70.
    s.give(*s.slots[0], makeItem("rope", 5), 1);
    s.give(*s.slots[2], medkit(), 2);
    s.character->HP = 40;
    s.input.setKey(Key::H, true);
    s.frame();
    EXPECT_EQ(s.character->HP, 70);
    EXPECT_EQ(s.slots[2]->Amount(), 1);
    // The key is let go for a frame so that the next setKey counts as a new press and not as the
    // first one still held.
    s.input.setKey(Key::H, false);
    s.frame();
    s.slots[2]->setItem(nullptr);
    s.input.setKey(Key::H, true);
    s.frame();
    EXPECT_EQ(s.warning->text, "Nothing to heal with");
}

TEST(Toast, AnnouncesWhatGoesIntoTheBagCountingRepeatsAndGoesAfterAWhile) {
    BagScene s;
    GameObject& line = s.scene.createObject("Toast", s.root);
    Text& text = line.addComponent<Text>();
    ItemToast& toast = line.addComponent<ItemToast>();
    toast.inventory = s.bag;
    // Lets the toast start up with its inventory set before anything goes into the bag.
    s.frame();
    auto rope = makeItem("rope", 5);
    rope->ItemName = "Rope";
    s.bag->AddItem(rope);
    // The same item again while the line is still showing raises the count instead of starting a
    // new message.
    s.bag->AddItem(rope);
    EXPECT_TRUE(text.enabled());
    EXPECT_EQ(text.text, "+2 Rope");
    // A different item replaces the message, and its count starts again at 1.
    s.bag->AddItem(makeItem("nails", 5));
    EXPECT_EQ(text.text, "+1 nails");
    // About 2.67 seconds without another item, long enough for the line to switch itself off.
    s.frame(160);
    EXPECT_FALSE(text.enabled());
}

} // namespace
} // namespace grim::test
