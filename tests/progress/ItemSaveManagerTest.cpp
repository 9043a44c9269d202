// The player's item files: what the game writes reads back unchanged, files of other writers load, damaged
// and unreadable files change nothing and are not lost, nothing is written while nothing changes, nothing
// the player had is dropped (unknown ids, longer files, full inventories), the equipment is worn again,
// and closing the scene writes what changed.
#include <sys/stat.h>

#include "items/EquippableItem.h"
#include "progress/ItemSaveRig.h"

namespace grim::test {
namespace {

const std::string kInventory = "Inventory.dat";
const std::string kEquipment = "Equipment.dat";

// Tells whether a file was replaced, even by identical bytes, since a save leaves a different
// inode behind. A file that can't be examined gives 0, so two missing files would compare as
// equal.
ino_t inodeOf(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// ---- round trips

TEST(ItemSaving, TwentySlotsWithTwoItemsWriteEighteenNullsAndReadBack) {
    SaveWorld world;
    {
        // The inner scope destroys this rig before the next one starts on the same world, so the
        // second rig has to get its items from the files.
        SaveRig rig(world);
        rig.begin();
        rig.put(0, "medkit", 3);
        rig.put(5, "bandage", 7);
        rig.frames(1);
        EXPECT_EQ(world.readRecord(kInventory), slotsWith(20, {{0, {"medkit", 3}}, {5, {"bandage", 7}}}));
    }
    SaveRig again(world);
    again.begin();
    EXPECT_EQ(again.contents(), slotsWith(20, {{0, {"medkit", 3}}, {5, {"bandage", 7}}}));
    // The count covers both files. It can be zero because the first rig also left an Equipment.dat
    // behind; a missing one would be written at the start.
    EXPECT_EQ(again.manager->writeCount(), 0u) << "what was read is not written again";
}

TEST(ItemSaving, TwoSlotsOfOneItemLoadAsTwoCopies) {
    SaveWorld world;
    world.writeRecord(kInventory, slotsWith(4, {{1, {"helmet", 1}}, {2, {"helmet", 1}}}));
    SaveRig rig(world);
    rig.begin();
    ASSERT_TRUE(rig.slots[1]->Item() && rig.slots[2]->Item());
    EXPECT_EQ(rig.slots[1]->Item()->ID(), "helmet");
    // Different pointers show that each slot got its own helmet, so the two slots don't share one
    // object.
    EXPECT_NE(rig.slots[1]->Item(), rig.slots[2]->Item());
}

// ---- files of other writers

struct FixtureCase {
    const char* what;
    const char* file;
    Entries loaded; // the 20 slots after the load
    // The file after the next save (something changed in the free slot 19), from what the fixture holds.
    std::function<Entries(Entries fixture)> savedAgain;
    const char* logged; // a line fragment the load must say, or ""
};

class Fixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(Fixtures, LoadAndKeepWhatTheyHold) {
    SaveWorld world;
    std::filesystem::copy_file(kFixtures + GetParam().file, world.path(kInventory));
    // The second copy keeps the fixture's original entries readable, because the save further down
    // overwrites Inventory.dat.
    std::filesystem::copy_file(kFixtures + GetParam().file, world.path(kInventory + ".fixture"));
    SaveRig rig(world);
    rig.inventory->startingItems = {{"items/tape"}}; // gone once a file is loaded
    rig.begin();
    EXPECT_EQ(rig.contents(), GetParam().loaded);
    if (*GetParam().logged) {
        EXPECT_TRUE(rig.s.logged(GetParam().logged)) << ::testing::PrintToString(rig.s.log.lines.size());
    }
    // Without a change nothing would be saved, so slot 19, which is empty in each case, is filled
    // to force a write.
    rig.put(19, "cloth", 2);
    rig.frames(1);
    Entries expected = GetParam().savedAgain(world.readRecord(kInventory + ".fixture"));
    // This writes by index, so a savedAgain function has to return at least 20 entries.
    expected[19] = ItemSlotSaveData{"cloth", 2};
    EXPECT_EQ(world.readRecord(kInventory), expected);
}

const FixtureCase kFixtureCases[] = {
    {"twenty slots", "inventory_20_slots_0_and_5.dat",
     slotsWith(20, {{0, {"medkit", 3}}, {5, {"ammo_rifle", 5}}}),
     [](Entries) {
         // The fixture's rifle ammo is above the stack, so it loads as 5 and the log says so. The
         // next save holds the cut amount, which is why the fixture's own entries aren't used
         // here.
         return slotsWith(20, {{0, {"medkit", 3}}, {5, {"ammo_rifle", 5}}});
     },
     "more than its 5"},
    {"repeated id", "inventory_repeated_id.dat",
     slotsWith(20, {{0, {"bandage", 1}}, {1, {"bandage", 2}}, {3, {"bandage", 5}}}),
     [](Entries f) {
         // Entries are written back at their old indexes, and the list is brought to the
         // inventory's 20 slots.
         f.resize(20);
         return f;
     },
     ""},
    {"zero slots", "inventory_zero_slots.dat", Entries(20), [](Entries) { return Entries(20); }, ""},
    {"all null", "inventory_all_null.dat", Entries(20), [](Entries) { return Entries(20); }, ""},
    // The one filled entry is far past the slots and names no known item: it stays in the file.
    {"three hundred", "inventory_300_slots_last_filled.dat", Entries(20),
     [](Entries) {
         // The empty entries past the slots are not written back. The kept one moves up to index
         // 20, directly behind the slots, so the file shrinks to 21 entries.
         Entries e(21);
         e[20] = ItemSlotSaveData{"last", 1};
         return e;
     },
     "no item \"last\""},
    // Unknown ids keep their entries in place, unchanged; the amount of -5 is an empty slot.
    {"unicode", "inventory_unicode_long_empty_null_id.dat", Entries(20),
     [](Entries f) {
         f.resize(20);
         f[1].reset();
         return f;
     },
     "no item for a null id"},
};
INSTANTIATE_TEST_SUITE_P(Table, Fixtures, ::testing::ValuesIn(kFixtureCases), CaseName());

// Written by another writer with the member types left out: the game's own record layouts read it.
TEST(ItemSaving, AFileWrittenWithMemberTypesLeftOutLoads) {
    SaveWorld world;
    std::filesystem::copy_file(kFixtures + "typesomitted_inventory_3_slots.dat", world.path(kInventory));
    SaveRig rig(world);
    rig.begin();
    EXPECT_EQ(rig.contents(), slotsWith(20, {{0, {"axe", 1}}}));
    EXPECT_TRUE(rig.s.logged("no item \"flare\""));
    rig.put(19, "cloth", 2);
    rig.frames(1);
    // The unknown "flare" stays at index 2 with its amount of 4, although slot 2 shows as empty in
    // the game. The three-entry file grows to the 20 slots.
    EXPECT_EQ(world.readRecord(kInventory),
              slotsWith(20, {{0, {"axe", 1}}, {2, {"flare", 4}}, {19, {"cloth", 2}}}));
}

// ---- refused files

struct DamagedCase {
    const char* what;
    // A function, not a string, so that fixtures are read and the large content is built when a
    // case runs and not while the table is initialised.
    std::function<std::string()> bytes;
    const char* reason; // a fragment of the logged reason
};

class DamagedFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFiles, AreRefusedKeptAsideAndReplacedByAFreshSave) {
    SaveWorld world;
    const std::string bytes = GetParam().bytes();
    putFile(world.path(kInventory), bytes);
    SaveRig rig(world);
    // The two single medkits stack into one slot, which gives the amount of 2 expected below. A
    // refused file must not clear them.
    rig.inventory->startingItems = {{"items/medkit"}, {"items/medkit"}}; // what the level gave
    rig.begin();
    EXPECT_EQ(rig.contents(), slotsWith(20, {{0, {"medkit", 2}}})) << "the inventory is left as it was";
    EXPECT_TRUE(rig.s.logged("Inventory.dat is damaged and was not loaded"));
    EXPECT_TRUE(rig.s.logged(GetParam().reason));
    EXPECT_TRUE(rig.s.logged("it is kept as Inventory.dat.damaged"));
    EXPECT_EQ(fileBytes(world.path("Inventory.dat.damaged")), bytes);
    // No frame is run by the test itself: begin() is enough for the damaged file to be set aside
    // and a new one written from the current slots.
    EXPECT_EQ(world.readRecord(kInventory), slotsWith(20, {{0, {"medkit", 2}}})) << "a fresh file";
}

// The cases fail at different points: bytes that are no record, a record cut after 40 bytes, a
// whole record of another type, whose name must appear in the reason, and a file one byte over 16
// MiB. The last has 16 * 1048576 + 1 = 16777217 bytes, and the log must give that number.
const DamagedCase kDamaged[] = {
    {"not a record", [] { return std::string("hello, not a save"); }, "Inventory.dat: "},
    {"cut short", [] { return fileBytes(kFixtures + "inventory_20_slots_0_and_5.dat").substr(0, 40); },
     "Inventory.dat: "},
    {"another record", [] { return fileBytes(kFixtures + "save_1.5_0_-3.25.bot"); },
     "SaveAndLove+StringName"},
    {"too large", [] { return std::string((16u << 20) + 1, '\0'); }, "16777217"},
};
INSTANTIATE_TEST_SUITE_P(Table, DamagedFiles, ::testing::ValuesIn(kDamaged), CaseName());

TEST(ItemSaving, AnUnreadableFileIsLeftAloneAndNotOverwritten) {
    SaveWorld world;
    // A folder at this path exists but can't be read as a file, which is neither the missing nor
    // the damaged case. The game must then keep the level's items and leave the path alone.
    std::filesystem::create_directories(world.path(kInventory)); // a folder where the file should be
    SaveRig rig(world);
    rig.inventory->startingItems = {{"items/medkit"}};
    rig.begin();
    EXPECT_EQ(rig.contents(), slotsWith(20, {{0, {"medkit", 1}}}));
    EXPECT_TRUE(rig.s.logged("Inventory.dat could not be read"));
    // Both ways to a save are tried, the changed slot noticed by a frame and the direct SaveItems
    // call. The refusal is logged once for all of these attempts.
    rig.put(1, "bandage", 1);
    rig.frames(2);
    rig.character->SaveItems();
    EXPECT_TRUE(std::filesystem::is_directory(world.path(kInventory)));
    EXPECT_EQ(rig.s.countLogged("Inventory.dat is not written: it could not be read, so it is left as it is"),
              1);
}

// ---- when files are written

TEST(ItemSaving, NothingIsWrittenWhileNothingChanges) {
    SaveWorld world;
    world.writeRecord(kInventory, slotsWith(20, {{0, {"medkit", 3}}}));
    // Without this file the equipment would be written once at the start and the count below would
    // not be zero. Eight empty entries match the panel's eight slots.
    world.writeRecord(kEquipment, Entries(8));
    SaveRig rig(world);
    rig.begin();
    const ino_t before = inodeOf(world.path(kInventory));
    rig.frames(30);
    // An explicit request also compares first, so it writes nothing when the slots still match the
    // file.
    rig.character->SaveItems(); // the game going to the background
    EXPECT_EQ(rig.manager->writeCount(), 0u);
    EXPECT_EQ(inodeOf(world.path(kInventory)), before);

    rig.slots[0]->setAmount(2);
    rig.frames(10);
    EXPECT_EQ(rig.manager->writeCount(), 1u) << "one change, one write";
    // The new inode shows that a save puts a new file in place of the old one, so the equal inode
    // above really means that no write took place.
    EXPECT_NE(inodeOf(world.path(kInventory)), before);
    EXPECT_EQ(world.readRecord(kInventory), slotsWith(20, {{0, {"medkit", 2}}}));

    // The same amount of another object of the item is a change too (a slot holds its own object).
    rig.put(0, "helmet", 1);
    rig.frames(1);
    rig.put(0, "helmet", 1);
    rig.frames(1);
    // One write for the medkit amount and one for each helmet. The second helmet leaves the same
    // id and amount in the slot, so comparing the file's entries alone would miss it.
    EXPECT_EQ(rig.manager->writeCount(), 3u);
}

TEST(ItemSaving, WithoutAFileTheLevelsItemsStayAndAreWrittenOnce) {
    SaveWorld world;
    SaveRig rig(world);
    rig.inventory->startingItems = {{"items/cloth"}, {"items/cloth"}, {"items/cloth"}};
    rig.begin();
    EXPECT_EQ(rig.contents(), slotsWith(20, {{0, {"cloth", 3}}}));
    rig.frames(5);
    // Neither file exists at the start, so both are written, and the later frames add nothing.
    EXPECT_EQ(rig.manager->writeCount(), 2u) << "the inventory and the equipment, once";
    EXPECT_EQ(world.readRecord(kInventory), slotsWith(20, {{0, {"cloth", 3}}}));
    EXPECT_EQ(world.readRecord(kEquipment), Entries(8));
}

TEST(ItemSaving, AFailedWriteIsSaidOnceAndTriedAgainLater) {
    SaveWorld world;
    SaveRig rig(world);
    rig.begin();
    // The start has already written both files, so the checks below count from this value.
    const auto written = rig.manager->writeCount();
    // The data folder turns into a plain file: every write fails.
    std::filesystem::remove_all(world.dir.path());
    putFile(world.dir.path(), "in the way");
    rig.put(0, "tape", 1);
    // Fifty frames to a second make a frame 0.02 seconds. The failure comes at the start of this
    // stretch, and the other frames must neither retry nor log again.
    rig.frames(50); // one second
    int failures = 0;
    for (const auto& line : rig.s.log.lines)
        failures += line.text.starts_with("Inventory.dat could not be saved: ");
    EXPECT_EQ(failures, 1) << "said once, with the reason";
    // From here on a write could succeed, so an unchanged count after the next frames is due to
    // the waiting time and not to another failure.
    std::filesystem::remove(world.dir.path());
    std::filesystem::create_directories(world.dir.path());
    rig.frames(40);
    EXPECT_EQ(rig.manager->writeCount(), written) << "not tried again every frame";
    // The frames since the failure add up to 50 + 40 = 90, or 1.8 seconds, at the check above, and
    // to 110, or 2.2 seconds, after this line. The two-second wait ends between them.
    rig.frames(20); // past two seconds since the failure
    // One write, not two: the folder's removal took Equipment.dat away as well, but the equipment
    // itself did not change, so it isn't written again.
    EXPECT_EQ(rig.manager->writeCount(), written + 1);
    EXPECT_EQ(world.readRecord(kInventory), slotsWith(20, {{0, {"tape", 1}}}));
}

// ---- nothing the player had is dropped

TEST(ItemSaving, AnUnknownIdKeepsItsEntryUntilItsSlotTakesSomethingElse) {
    SaveWorld world;
    // The same unknown id stands in two slots: it is logged once, but each entry is kept or given
    // up on its own.
    world.writeRecord(kInventory, slotsWith(20, {{0, {"medkit", 1}}, {2, {"nope", 4}}, {3, {"nope", 1}}}));
    SaveRig rig(world);
    rig.begin();
    EXPECT_EQ(rig.contents(), slotsWith(20, {{0, {"medkit", 1}}}));
    EXPECT_EQ(
        rig.s.countLogged("Inventory.dat: the item database has no item \"nope\"; its entry is kept in the "
                          "file until its slot takes something else"),
        1);
    rig.slots[0]->setAmount(2);
    rig.frames(1);
    // A save triggered by slot 0 has to carry the unknown entries along, though their slots look
    // empty in the game.
    EXPECT_EQ(world.readRecord(kInventory),
              slotsWith(20, {{0, {"medkit", 2}}, {2, {"nope", 4}}, {3, {"nope", 1}}}));
    // Filling slot 2 gives up the entry kept for that slot. The same id in slot 3 is untouched.
    rig.put(2, "bandage", 1);
    rig.frames(1);
    EXPECT_EQ(world.readRecord(kInventory),
              slotsWith(20, {{0, {"medkit", 2}}, {2, {"bandage", 1}}, {3, {"nope", 1}}}));
    EXPECT_TRUE(rig.s.logged("slot 2 now holds \"bandage\"; the unknown \"nope\" it kept is gone"));
    rig.slots[2]->setAmount(0); // emptied again: the unknown entry does not come back
    rig.frames(1);
    EXPECT_EQ(world.readRecord(kInventory), slotsWith(20, {{0, {"medkit", 2}}, {3, {"nope", 1}}}));
}

struct LongerCase {
    const char* what;
    Entries file; // 4 slots in the inventory
    Entries loaded;
    Entries savedAgain; // after one change: slot 0's amount goes down by one
    const char* logged;
};

class LongerFiles : public ::testing::TestWithParam<LongerCase> {};

TEST_P(LongerFiles, PutTheExtrasIntoFreeSlotsAndKeepTheRest) {
    SaveWorld world;
    world.writeRecord(kInventory, GetParam().file);
    SaveRig rig(world, {.slots = 4});
    rig.begin();
    EXPECT_EQ(rig.contents(), GetParam().loaded);
    if (*GetParam().logged) EXPECT_TRUE(rig.s.logged(GetParam().logged));
    // The change forces a save. An amount of 1 drops to 0 and empties the slot, so the "no room
    // left" case expects no entry at index 0 afterwards.
    rig.slots[0]->setAmount(rig.slots[0]->Amount() - 1);
    rig.frames(1);
    EXPECT_EQ(world.readRecord(kInventory), GetParam().savedAgain);
}

// Extras first top up stacks, then take free slots. In the first case the medkits at index 6 join
// slot 0, 3 + 2 = 5, and the bandages take slot 1. In the second, slot 0 is already full, so the
// other five go to slot 1, and "nope" moves from index 5 to index 4, directly behind the slots. In
// the third nothing fits, so the boots and bandages stay at 4 and 5, even after slot 0 becomes
// free.
const LongerCase kLonger[] = {
    {"room for all",
     slotsWith(7, {{0, {"medkit", 3}}, {2, {"cloth", 1}}, {5, {"bandage", 4}}, {6, {"medkit", 2}}}),
     slotsWith(4, {{0, {"medkit", 5}}, {1, {"bandage", 4}}, {2, {"cloth", 1}}}),
     slotsWith(4, {{0, {"medkit", 4}}, {1, {"bandage", 4}}, {2, {"cloth", 1}}}), ""},
    {"stacks split over free slots", slotsWith(6, {{0, {"medkit", 5}}, {4, {"medkit", 5}}, {5, {"nope", 2}}}),
     slotsWith(4, {{0, {"medkit", 5}}, {1, {"medkit", 5}}}),
     slotsWith(5, {{0, {"medkit", 4}}, {1, {"medkit", 5}}, {4, {"nope", 2}}}), "no item \"nope\""},
    {"no room left",
     slotsWith(6, {{0, {"cloth", 1}},
                   {1, {"tape", 1}},
                   {2, {"axe", 1}},
                   {3, {"helmet", 1}},
                   {4, {"boots", 1}},
                   {5, {"bandage", 3}}}),
     slotsWith(4, {{0, {"cloth", 1}}, {1, {"tape", 1}}, {2, {"axe", 1}}, {3, {"helmet", 1}}}),
     slotsWith(
         6, {{1, {"tape", 1}}, {2, {"axe", 1}}, {3, {"helmet", 1}}, {4, {"boots", 1}}, {5, {"bandage", 3}}}),
     "no room for 1 of \"boots\"; kept in the file for the next load"},
};
INSTANTIATE_TEST_SUITE_P(Table, LongerFiles, ::testing::ValuesIn(kLonger), CaseName());

struct AmountCase {
    const char* what;
    int saved;
    std::optional<int> loaded; // nothing: the slot is empty
    bool rewritten;            // the file is written again at the next frame
};

class Amounts : public ::testing::TestWithParam<AmountCase> {};

TEST_P(Amounts, AtZeroOrLessAreEmptyAndAboveTheStackAreCut) {
    SaveWorld world;
    world.writeRecord(kInventory, slotsWith(3, {{1, {"medkit", GetParam().saved}}}));
    // With the equipment already on disk, a write counted below can come from the inventory alone.
    world.writeRecord(kEquipment, Entries(8));
    SaveRig rig(world, {.slots = 3});
    rig.begin();
    if (GetParam().loaded) {
        ASSERT_TRUE(rig.slots[1]->Item());
        EXPECT_EQ(rig.slots[1]->Amount(), *GetParam().loaded);
    } else {
        EXPECT_FALSE(rig.slots[1]->Item());
    }
    // A file is rewritten when the load changed what it says. An amount that was cut or emptied no
    // longer matches its entry, while one within the stack does.
    EXPECT_EQ(rig.manager->writeCount(), GetParam().rewritten ? 1u : 0u);
}

// The stack is 5, so 5 and 6 sit on either side of the cut, as 0 and 1 do for an empty slot. The
// last value is the largest 32-bit signed integer and must also end as 5.
const AmountCase kAmounts[] = {
    {"zero", 0, std::nullopt, true}, {"negative", -3, std::nullopt, true}, {"one", 1, 1, false},
    {"the stack", 5, 5, false},      {"over the stack", 6, 5, true},       {"huge", 2147483647, 5, true},
};
INSTANTIATE_TEST_SUITE_P(Table, Amounts, ::testing::ValuesIn(kAmounts), CaseName());

TEST(ItemSaving, AnAmountOverTheStackIsSaidOncePerItem) {
    SaveWorld world;
    world.writeRecord(kInventory, slotsWith(3, {{0, {"medkit", 9}}, {1, {"medkit", 7}}}));
    SaveRig rig(world, {.slots = 3});
    rig.begin();
    int lines = 0;
    for (const auto& line : rig.s.log.lines)
        lines += line.text.find("more than its 5") != std::string::npos;
    // The amounts 9 and 7 are both cut, but they belong to one item, so the second slot adds no
    // line.
    EXPECT_EQ(lines, 1);
}

// ---- equipment

TEST(ItemSaving, TheEquipmentIsWrittenAndWornAgain) {
    SaveWorld world;
    float vitality = 0;
    {
        SaveRig rig(world);
        rig.begin();
        ItemPtr previous;
        // The panel gets copies, so wearing them doesn't involve the database's own objects.
        // AddItem hands back through the second argument what it replaced.
        ASSERT_TRUE(rig.panel->AddItem(world.item("helmet")->GetCopy(), previous));
        ASSERT_TRUE(rig.panel->AddItem(world.item("boots")->GetCopy(), previous));
        vitality = rig.character->Vitality.Value();
        rig.frames(1);
        // The index in the file is the panel slot: the helmet belongs in 0 and the boots in 3.
        EXPECT_EQ(world.readRecord(kEquipment), slotsWith(8, {{0, {"helmet", 1}}, {3, {"boots", 1}}}));
    }
    SaveRig rig(world);
    // Read before begin(), which loads the equipment, so this is the value with nothing worn.
    const float bare = rig.character->Vitality.Value();
    rig.begin();
    ASSERT_TRUE(rig.gear[0]->Item() && rig.gear[3]->Item());
    EXPECT_EQ(rig.gear[0]->Item()->ID(), "helmet");
    EXPECT_EQ(rig.gear[3]->Item()->ID(), "boots");
    EXPECT_GT(rig.character->Vitality.Value(), bare) << "worn, not only shown";
    // Matching the first session's value shows that the bonuses were applied once, neither left
    // out nor doubled.
    EXPECT_FLOAT_EQ(rig.character->Vitality.Value(), vitality);
    EXPECT_EQ(rig.contents(), Entries(20));
}

TEST(ItemSaving, EquipmentListsOfOtherWritersWearWhatFitsAndBagTheRest) {
    SaveWorld world;
    // A list of items rather than the panel's slots: two helmets, a medkit, an unknown id.
    world.writeRecord(kEquipment, {ItemSlotSaveData{"medkit", 1}, ItemSlotSaveData{"helmet", 1},
                                   ItemSlotSaveData{"helmet", 1}, ItemSlotSaveData{"nope", 1}});
    world.writeRecord(kInventory, slotsWith(20, {{0, {"cloth", 2}}}));
    SaveRig rig(world);
    rig.begin();
    ASSERT_TRUE(rig.gear[0]->Item());
    EXPECT_EQ(rig.gear[0]->Item()->ID(), "helmet");
    // The inventory file is loaded after the equipment: what the equipment put in the bag stays there.
    EXPECT_EQ(rig.contents(), slotsWith(20, {{0, {"cloth", 2}}, {1, {"medkit", 1}}, {2, {"helmet", 1}}}));
    rig.frames(1);
    // Each entry found its place: one helmet is worn in slot 0, while the medkit and the second
    // helmet moved to the bag and left this file. The unknown "nope" keeps index 3, since the slot
    // there holds nothing.
    EXPECT_EQ(world.readRecord(kEquipment), [] {
        Entries e = slotsWith(8, {{0, {"helmet", 1}}, {3, {"nope", 1}}});
        return e;
    }());
    EXPECT_EQ(world.readRecord(kInventory),
              slotsWith(20, {{0, {"cloth", 2}}, {1, {"medkit", 1}}, {2, {"helmet", 1}}}));
    // A second start finds each item once.
    SaveRig next(world);
    // Items moved to the bag must be gone from the equipment file, or this start would add them to
    // the bag a second time.
    next.begin();
    EXPECT_EQ(next.contents(), slotsWith(20, {{0, {"cloth", 2}}, {1, {"medkit", 1}}, {2, {"helmet", 1}}}));
}

TEST(ItemSaving, WithoutAPanelTheEquipmentFileGoesToTheInventoryAndIsNotWritten) {
    SaveWorld world;
    world.writeRecord(kEquipment, {ItemSlotSaveData{"helmet", 1}});
    // The raw bytes are compared at the end, which also catches a rewrite that would decode to the
    // same entries.
    const std::string before = fileBytes(world.path(kEquipment));
    SaveRig rig(world, {.panel = false});
    rig.begin();
    EXPECT_EQ(rig.contents(), slotsWith(20, {{0, {"helmet", 1}}}));
    // Neither the frames nor the direct call may write the equipment: with no panel there are no
    // slots to take its contents from.
    rig.frames(2);
    rig.character->SaveItems();
    EXPECT_EQ(fileBytes(world.path(kEquipment)), before);
}

// ---- closing the scene

struct TeardownCase {
    const char* what;
    RigOptions options;
};

class Teardown : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(Teardown, ClosingTheSceneWritesWhatChanged) {
    SaveWorld world;
    SaveRig rig(world, GetParam().options);
    rig.begin();
    rig.frames(1);
    rig.put(4, "medkit", 2); // after the last frame's save
    // No frame runs between the change and the closing, so the medkits can reach the file only
    // through the teardown itself.
    rig.close();
    EXPECT_EQ(world.readRecord(kInventory), slotsWith(20, {{4, {"medkit", 2}}}));
}

// The order in which the objects go away varies, because the save needs the slots and the manager
// together, whichever is destroyed first. Designated initialisers must follow the declaration
// order of RigOptions, so playerLast comes before managerFirst.
const TeardownCase kTeardowns[] = {
    // The interface goes first: a closing scene writes before it takes any of the level's objects away.
    {"player first", {}},
    {"player first manager first", {.managerFirst = true}},
    {"player last manager after", {.playerLast = true}},
    {"player last manager first", {.playerLast = true, .managerFirst = true}},
};
INSTANTIATE_TEST_SUITE_P(Table, Teardown, ::testing::ValuesIn(kTeardowns), CaseName());

TEST(ItemSaving, ASlotThatIsGoneKeepsWhatWasWrittenForIt) {
    SaveWorld world;
    SaveRig rig(world);
    rig.begin();
    rig.put(1, "bandage", 3);
    rig.frames(1);
    // If the slot's object has a parent, that parent is destroyed and takes the slot with it;
    // otherwise the object itself goes.
    rig.s.scene.destroy(rig.slots[1]->gameObject().parent() ? *rig.slots[1]->gameObject().parent()
                                                            : rig.slots[1]->gameObject());
    // This change forces a save while slot 1 no longer exists. Its bandages must come from what
    // was last written, since a missing slot is not the same as an empty one.
    rig.put(0, "tape", 1);
    rig.frames(1);
    EXPECT_EQ(world.readRecord(kInventory), slotsWith(20, {{0, {"tape", 1}}, {1, {"bandage", 3}}}))
        << "never written as emptied";
}

TEST(ItemSaving, TheGameAskingForASaveWritesWhatChanged) {
    SaveWorld world;
    SaveRig rig(world);
    rig.begin();
    rig.frames(1);
    rig.put(7, "tape", 1);
    // The file is read right after this call with no frame in between, so the request has to be
    // carried out before it returns.
    world.files.requestSave();
    EXPECT_EQ(world.readRecord(kInventory), slotsWith(20, {{7, {"tape", 1}}}));
}

// ---- writing a list of slots

TEST(ItemSaving, SaveItemsWritesTheGivenSlots) {
    SaveWorld world;
    SaveRig rig(world);
    rig.begin();
    rig.put(1, "cloth", 2);
    // The list sets the file's length: an empty slot and a null pointer each become an empty
    // entry, which gives three entries here. The name is passed without its extension, and ".dat"
    // is added.
    EXPECT_TRUE(rig.manager->SaveItems({rig.slots[0], rig.slots[1], nullptr}, "Other"));
    EXPECT_EQ(world.readRecord("Other.dat"), slotsWith(3, {{1, {"cloth", 2}}}));
    EXPECT_FALSE(rig.manager->SaveItems({}, "../outside")) << "names stay inside the data folder";
}

} // namespace
} // namespace grim::test
