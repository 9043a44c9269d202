// Numbers as the player reads them, and the texts items describe themselves with.
#include <gtest/gtest.h>

#include <memory>

#include "items/EquippableItem.h"
#include "items/FlareItem.h"
#include "items/HealItemEffect.h"
#include "items/PatronItem.h"
#include "items/StatBuffItemEffect.h"
#include "items/UsableItem.h"
#include "platform/NumberText.h"

namespace grim::test {
namespace {

// digits counts significant digits, not decimal places: 1234567.8 with 7 gives "1234568", and a
// third with 7 gives "0.3333333".
struct GeneralCase {
    double value;
    int digits;
    const char* text;
};

class GeneralNumbers : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralNumbers, ArePlainDecimalWithoutTrailingZeros) {
    EXPECT_EQ(generalText(GetParam().value, GetParam().digits), GetParam().text);
}

// 0.1f is slightly more than 0.1 once widened to double, and 0.1 + 0.2 is slightly more than 0.3;
// the digit limit hides both. 2e-5 must be written out without an exponent, and negative zero must
// lose its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralNumbers,
    ::testing::Values(GeneralCase{10, 7, "10"}, GeneralCase{2.5, 7, "2.5"}, GeneralCase{0.1f, 7, "0.1"},
                      GeneralCase{-3, 7, "-3"}, GeneralCase{1.0 / 3, 7, "0.3333333"},
                      GeneralCase{1.0 / 3, 15, "0.333333333333333"}, GeneralCase{0.1f * 100, 7, "10"},
                      GeneralCase{0.1 + 0.2, 15, "0.3"}, GeneralCase{1234567.8, 7, "1234568"},
                      GeneralCase{2e-5, 7, "0.00002"}, GeneralCase{0, 15, "0"}, GeneralCase{-0.0, 7, "0"}));

struct RoundCase {
    double value;
    double rounded;
};

class RoundingToFourPlaces : public ::testing::TestWithParam<RoundCase> {};

// Worked in units of 0.0001: 0.00015 is 1.5 units and goes up to 2, while 0.00025 is 2.5 units and
// goes down to 2, so both give 0.0002. Results are compared exactly, with no tolerance.
TEST_P(RoundingToFourPlaces, SendsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(GetParam().value, 4), GetParam().rounded) << GetParam().value;
}

// Decimal halves such as 0.00015 have no exact binary form, yet they must still count as halves.
// 1e17 must come back unchanged; multiplied by 10000 it would no longer fit a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(Table, RoundingToFourPlaces,
                         ::testing::Values(RoundCase{0.00005, 0}, RoundCase{0.00015, 0.0002},
                                           RoundCase{0.00025, 0.0002}, RoundCase{2.5e-5, 0},
                                           RoundCase{7.5e-5, 0.0001}, RoundCase{-0.00015, -0.0002},
                                           RoundCase{-0.00005, 0}, RoundCase{11.000000000000002, 11},
                                           RoundCase{1.23456, 1.2346}, RoundCase{2, 2},
                                           RoundCase{1e17, 1e17}));

// Needs signbit because -0.0 == 0.0 is true, so the table's equality check cannot tell the two
// apart.
TEST(RoundingToFourPlaces, NeverGivesANegativeZero) {
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.00001, 4)));
}

// What an equippable item's bonuses read as; the flat ones are whole points, the others fractions.
struct BonusCase {
    const char* name;
    // Rows are filled by position: four whole numbers, then four fractions, with the stats in the
    // same order both times.
    int strength, agility, intelligence, vitality;
    float strengthPct, agilityPct, intelligencePct, vitalityPct;
    const char* description;
};

class EquippableDescriptions : public ::testing::TestWithParam<BonusCase> {};

// The flat bonuses come first, then the percentages. Lines are joined by a newline with none after
// the last, and an item without bonuses gives an empty text.
TEST_P(EquippableDescriptions, ListEveryBonusThatIsNotZero) {
    const BonusCase& c = GetParam();
    EquippableItem item;
    item.StrengthBonus = c.strength, item.AgilityBonus = c.agility;
    item.IntelligenceBonus = c.intelligence, item.VitalityBonus = c.vitality;
    item.StrengthPercentBonus = c.strengthPct, item.AgilityPercentBonus = c.agilityPct;
    item.IntelligencePercentBonus = c.intelligencePct, item.VitalityPercentBonus = c.vitalityPct;
    EXPECT_EQ(item.GetDescription(), c.description);
}

// A plus is written before positive values, while negative ones bring their own minus: -0.25 reads
// "-25%". Fractions are multiplied by 100, so 1 reads "+100%", and the inexact 0.1f must still
// read as a clean 10.
INSTANTIATE_TEST_SUITE_P(
    Table, EquippableDescriptions,
    ::testing::Values(BonusCase{"none", 0, 0, 0, 0, 0, 0, 0, 0, ""},
                      BonusCase{"strengthAndAgilityPercent", 5, 0, 0, 0, 0, 0.1f, 0, 0,
                                "+5 Strength\n+10% Agility"},
                      BonusCase{"negativeStrength", -2, 0, 0, 0, 0, 0, 0, 0, "-2 Strength"},
                      BonusCase{"vitalityPercent", 0, 0, 0, 0, 0, 0, 0, 0.15f, "+15% Vitality"},
                      BonusCase{"negativeIntelligence", 0, 0, -3, 0, 0, 0, 0, 0, "-3 Intelligence"},
                      BonusCase{"allEight", 1, 2, 3, 4, 0.05f, -0.25f, 0.5f, 1,
                                "+1 Strength\n+2 Agility\n+3 Intelligence\n"
                                "+4 Vitality\n+5% Strength\n-25% Agility\n"
                                "+50% Intelligence\n+100% Vitality"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EquippableDescriptions, TheTypeTextIsTheSlotName) {
    EquippableItem item;
    // The expected text is spelled like the enumerator, number included, so renaming a slot
    // changes what this test expects.
    for (auto [type, text] : {std::pair{EquipmentType::Helmet, "Helmet"},
                              {EquipmentType::Weapon1, "Weapon1"},
                              {EquipmentType::Accessory2, "Accessory2"}}) {
        item.EquipmentType = type;
        EXPECT_EQ(item.GetItemType(), text);
    }
}

// Each effect's line ends in a newline, the last one too, unlike the bonus list of an equippable
// item. The order follows the Effects list, and no effects means an empty text.
TEST(UsableDescriptions, ListEveryEffectEachEndingTheLine) {
    auto heal = std::make_shared<HealItemEffect>();
    heal->HealAmount = 25;
    auto buff = std::make_shared<StatBuffItemEffect>();
    // The other buffs are left at their defaults and must not show up in the sentence.
    buff->AgilityBuff = 5;
    buff->Duration = 2.5f;
    UsableItem item;
    EXPECT_EQ(item.GetDescription(), "");
    item.Effects = {heal, buff};
    EXPECT_EQ(item.GetDescription(), "Heals for 25 health.\nGrants 5 Agility for 2.5 seconds.\n");
    item.IsConsumable = true;
    EXPECT_EQ(item.GetItemType(), "Consumable");
    item.IsConsumable = false;
    EXPECT_EQ(item.GetItemType(), "Usable");
}

TEST(OtherDescriptions, AreEmpty) {
    Item plain;
    FlareItem flare;
    PatronItem ammo;
    // A count other than zero shows that the number of rounds does not find its way into the
    // description.
    ammo.patron = 30;
    // The casts give the list one element type, so the calls go through the Item base for all
    // three kinds.
    for (const Item* item : {static_cast<const Item*>(&plain), static_cast<const Item*>(&flare),
                             static_cast<const Item*>(&ammo)}) {
        EXPECT_EQ(item->GetDescription(), "");
        EXPECT_EQ(item->GetItemType(), "");
    }
}

TEST(Rarity, EachHasItsOwnColour) {
    // The list is written by hand, so a new rarity is covered only once it is added here. Five
    // entries give 20 ordered pairs, each pair of colours being compared both ways.
    const ItemRarity all[] = {ItemRarity::Common, ItemRarity::Uncommon, ItemRarity::Rare, ItemRarity::Epic,
                              ItemRarity::Legendary};
    for (ItemRarity a : all)
        for (ItemRarity b : all)
            if (a != b) {
                EXPECT_NE(rarityColor(a), rarityColor(b));
            }
    Item item;
    item.Rarity = ItemRarity::Epic;
    // The item's colour must follow its Rarity field and agree with the free function.
    EXPECT_EQ(item.RarityColor(), rarityColor(ItemRarity::Epic));
}

} // namespace
} // namespace grim::test
