// Item chests: one copy per use into the player's inventory through the interaction ray, the count, the
// full inventory's warning, and which inventory is filled.
#include "ChestRig.h"

#include "ui/WarningLine.h"
#include "world/ItemChest.h"
#include "world/LootInRangbool.h"

namespace grim::test {
namespace {

// Checks that an item chest hands one copy per use to the right inventory, counts down, and
// disappears with its last copy. The fixture builds on ChestRig: a test makes the inventories and
// a chest in front of the player, calls begin(), and then goes through the interaction ray with
// use(). Where timing inside a frame or the warning line matters, it calls the chest's
// VzatPredmet() directly. The last tests run the shipped templates through the same steps.
class Chests : public ChestRig, public ::testing::Test {
  public:
    // A chest of medkits ahead of the player, where the interaction ray sees it.
    ItemChest& chestAhead(int amount, const std::string& id = "items/medkit") {
        ItemChest& chest = target("Chest").addComponent<ItemChest>();
        chest.item = {id};
        chest.amount = amount;
        return chest;
    }
    // Inventories count by the short id, "medkit", while a chest names its item by the longer
    // "items/medkit".
    int held(const Inventory& bag, const std::string& id = "medkit") const { return bag.ItemCount(id); }
};

struct UseCase {
    const char* what;
    // Zero or less means a chest without end, whose number is never counted down.
    int amount;
    int roomFor; // medkits the bag still takes (it holds 5 a slot)
    int uses;
    int taken;
    bool chestLeft;
    // Compared only when the chest is still there; the rows where it goes leave it at 0.
    int amountLeft;
    const char* warning;
};

class ChestUses : public Chests, public ::testing::WithParamInterface<UseCase> {};

TEST_P(ChestUses, HandOneCopyPerUseUntilTheLastGoes) {
    const UseCase& c = GetParam();
    controller->Peckap = {"sounds/pickup"};
    Inventory& bag = playersInventory(2);
    chestAhead(c.amount);
    // A reference that turns false once the object is destroyed, so the test can ask after a chest
    // that may be gone.
    ObjectRef chest = &object("Chest");
    begin();
    // Fills the bag with other things, leaving room for exactly `roomFor` medkits.
    if (c.roomFor == 0) {
        bag.AddItem(item("items/cloth"));
        bag.AddItem(item("items/alcohol"));
    }
    for (int i = 0; i < c.uses; ++i)
        use();
    EXPECT_EQ(held(bag), c.taken);
    EXPECT_EQ(static_cast<bool>(chest), c.chestLeft);
    if (chest) {
        EXPECT_EQ(chest->getComponent<ItemChest>()->amount, c.amountLeft);
    }
    EXPECT_EQ(warning->text, c.warning);
    // The sound belongs to the use and not to the item: the full inventory row takes nothing and
    // still expects two sounds.
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>(c.uses, "sounds/pickup")) << "every use sounds";
}

INSTANTIATE_TEST_SUITE_P(Chests, ChestUses,
                         ::testing::Values(UseCase{"three copies on three uses", 3, 10, 3, 3, false, 0, ""},
                                           UseCase{"two of three", 3, 10, 2, 2, true, 1, ""},
                                           UseCase{"the last copy", 1, 10, 1, 1, false, 0, ""},
                                           UseCase{"full inventory keeps the count", 3, 0, 2, 0, true, 3,
                                                   ItemChest::kInventoryFull},
                                           UseCase{"zero hands out without end", 0, 10, 4, 4, true, 0, ""},
                                           UseCase{"below zero hands out without end", -2, 10, 3, 3, true, -2,
                                                   ""}),
                         CaseName());

TEST_F(Chests, ActOnTheReleaseOfTheUseButtonOnly) {
    controller->Peckap = {"sounds/pickup"};
    Inventory& bag = playersInventory(2);
    chestAhead(3);
    begin();
    EXPECT_EQ(caption->text, "Open chest");
    input.setVirtualButton("Vzat", true);
    // Three frames with the button down must not hand out anything, and the idle frames after the
    // release must not repeat it: only the change from down to up counts.
    frames(3);
    EXPECT_EQ(held(bag), 0) << "pressed and held";
    EXPECT_TRUE(soundsPlayed().empty());
    input.setVirtualButton("Vzat", false);
    frames(1);
    EXPECT_EQ(held(bag), 1);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sounds/pickup"});
    frames(2);
    EXPECT_EQ(held(bag), 1) << "one release, one copy";
}

TEST_F(Chests, TheCaptionIsTheChestsOwn) {
    playersInventory(1);
    chestAhead(1).caption = "Take bandage";
    begin();
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(caption->text, "Take bandage");
}

TEST_F(Chests, FillThePlayersInventoryEvenWhenAHiddenOneComesFirst) {
    Inventory& hidden = inventory("HiddenStore", 4);
    hidden.gameObject().setActive(false);
    // With a hidden inventory first and an active one second, neither "the first found" nor "the
    // first active" would pick the player's bag.
    Inventory& other = inventory("Shelf", 4); // before the player's bag in hierarchy order too
    Inventory& bag = playersInventory(4);
    chestAhead(2);
    begin();
    use();
    EXPECT_EQ(held(bag), 1);
    EXPECT_EQ(held(hidden), 0);
    EXPECT_EQ(held(other), 0);
    EXPECT_FALSE(log.contains("no player's inventory"));
}

TEST_F(Chests, WithoutAPlayersInventoryTheFirstOneIsFilledAndLogged) {
    Inventory& first = inventory("Store", 4);
    chestAhead(2);
    begin();
    use();
    // The second use falls back to the same inventory again, but the log must still hold a single
    // line about it.
    use();
    EXPECT_EQ(held(first), 2);
    EXPECT_EQ(linesWith("no player's inventory"), 1) << "said once";
}

TEST_F(Chests, AChestWithoutAKnownItemGivesNothingAndSaysSoOnce) {
    Inventory& bag = playersInventory(2);
    chestAhead(2, "items/no_such_thing");
    begin();
    use();
    use();
    EXPECT_EQ(bag.ItemCount("no_such_thing"), 0);
    EXPECT_TRUE(static_cast<bool>(ObjectRef(&object("Chest"))));
    // Two failed uses leave the count at 2: a copy that was not handed over is not taken off.
    EXPECT_EQ(object("Chest").getComponent<ItemChest>()->amount, 2);
    EXPECT_TRUE(log.contains("Chest: ItemChest: no item \"items/no_such_thing\""));
}

TEST_F(Chests, TwoCallsInTheFrameOfTheLastCopyHandOutOne) {
    Inventory& bag = playersInventory(2);
    ItemChest& chest = chestAhead(1);
    begin();
    // Called directly so that no frame passes between the two calls. The chest still exists for
    // the second one, and a count that has just run down from 1 to 0 must not be taken for the 0
    // of an endless chest.
    chest.VzatPredmet();
    chest.VzatPredmet(); // still there until the frame ends
    EXPECT_EQ(held(bag), 1);
}

// ---- the warning line
// ----------------------------------------------------------------------------------------

TEST_F(Chests, ANewerWarningKeepsItsFullTwoSeconds) {
    playersInventory(0); // no room at all
    ItemChest& chest = chestAhead(3);
    begin();
    chest.VzatPredmet();
    EXPECT_EQ(warning->text, ItemChest::kInventoryFull);
    seconds(1);
    // The first warning came at 0 s and this one comes at 1 s. The check at 2.5 s lies after the
    // first one's end at 2 s, and the one at 3.1 s just after this one's end at 3 s.
    character->Warn(Character::kMaximumHealth);
    seconds(1.5f); // past the first warning's two seconds
    EXPECT_EQ(warning->text, Character::kMaximumHealth) << "the older clear did not wipe it";
    seconds(0.6f);
    EXPECT_EQ(warning->text, "") << "gone two seconds after it came";
}

TEST_F(Chests, AWarningClearsItselfAfterTwoSeconds) {
    playersInventory(0);
    ItemChest& chest = chestAhead(3);
    begin();
    chest.VzatPredmet();
    // The checks at 1.9 s and 2.1 s enclose the two seconds from both sides.
    seconds(1.9f);
    EXPECT_EQ(warning->text, ItemChest::kInventoryFull);
    seconds(0.2f);
    EXPECT_EQ(warning->text, "");
}

TEST_F(Chests, DestroyTexClearsTheLineNow) {
    playersInventory(0);
    ItemChest& chest = chestAhead(3);
    begin();
    chest.VzatPredmet();
    // No frame runs between this call and the check, so the line has to be cleared inside the call
    // itself.
    chest.DestroyTex();
    EXPECT_EQ(warning->text, "");
}

// ---- the shipped chests and the loot a dead chaser leaves
// ----------------------------------------------------------------------------------

struct ShippedCase {
    const char* what;
    const char* templateId;
    std::string itemId;
    int copies;
    std::string caption;
};

class ShippedChests : public Chests, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedChests, StandOnTheFloorAndHandOutTheirItems) {
    const ShippedCase& c = GetParam();
    Inventory& bag = playersInventory(8);
    begin();
    const Vec3 at{0, 0, 1.1f};
    ObjectRef chest = scene.instantiateTemplate(c.templateId, at, Quat{});
    ASSERT_TRUE(chest);
    frames(30); // loose pick-ups settle on the floor
    // Aimed only now, because a loose pick-up may have moved while settling; the aim is a little
    // above the object's origin.
    lookAt(chest->transform().position() + Vec3{0, 0.2f, 0});
    frames(1);
    EXPECT_EQ(caption->text, c.caption);
    // Exactly as many uses as copies. The bag's count and the vanished chest together fix the
    // template's amount: one copy more would leave the chest standing.
    for (int i = 0; i < c.copies; ++i)
        use();
    EXPECT_EQ(bag.ItemCount(c.itemId), c.copies);
    EXPECT_FALSE(chest) << "the last copy took the chest with it";
}

INSTANTIATE_TEST_SUITE_P(
    Chests, ShippedChests,
    ::testing::Values(ShippedCase{"medkit chest", "prefabs/chest_medkit", "medkit", 2, "Open chest"},
                      ShippedCase{"bandage chest", "prefabs/chest_bandage", "bandage", 3, "Open chest"},
                      ShippedCase{"ammunition chest", "prefabs/chest_ammo", "ammo_assault", 3, "Open chest"},
                      ShippedCase{"bandage drop", "prefabs/loot_bandage", "bandage", 1, "Take bandage"},
                      ShippedCase{"ammunition drop", "prefabs/loot_ammo", "ammo_assault", 1,
                                  "Take ammunition"},
                      ShippedCase{"cloth drop", "prefabs/loot_cloth", "cloth", 1, "Take cloth"}),
    CaseName());

TEST_F(Chests, TheChasersRemainsRollALootDropOfShippedPickUps) {
    begin();
    GameObject* remains = scene.instantiateTemplate("prefabs/zombi_ragdoll", {0, 0.9f, 3}, Quat{});
    ASSERT_NE(remains, nullptr);
    const auto* roll = remains->getComponent<LootInRangbool>();
    ASSERT_NE(roll, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(roll->dropList.empty());
    // Goes through every entry instead of waiting for a roll, so a drop that rarely comes up is
    // checked as well.
    for (const Loot& entry : roll->dropList) {
        GameObject* drop = scene.instantiateTemplate(entry.item.id, {0, 0.2f, 5}, Quat{});
        ASSERT_NE(drop, nullptr) << entry.item.id;
        EXPECT_NE(drop->getComponent<ItemChest>(), nullptr)
            << entry.item.id << " is taken with the use button";
    }
}

} // namespace
} // namespace grim::test
