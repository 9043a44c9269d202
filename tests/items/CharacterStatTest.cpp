// Stat arithmetic: flat points first, runs of additive percentages summed, multiplicative ones each on
// its own, in order; removal by source; the result rounded to four places.
#include <gtest/gtest.h>

#include <vector>

#include "platform/CharacterStat.h"

namespace grim::test {
namespace {

// Builds a CharacterStat from a base value, adds modifiers and compares Value() with the expected
// number. The table covers the arithmetic, with each case adding its modifiers in the listed
// order, which need not be the order they are applied in. The later tests cover removal by source,
// removal of one of two equal modifiers, and a base value changed after the first read.
struct Mod {
    float value;
    StatModType type;
    int order; // 0: the kind's own
};

struct StatCase {
    const char* name;
    float base;
    std::vector<Mod> mods;
    float value;
};

class StatArithmetic : public ::testing::TestWithParam<StatCase> {};

TEST_P(StatArithmetic, GivesTheFinalValue) {
    const StatCase& c = GetParam();
    CharacterStat stat(c.base);
    // An order of 0 picks the constructor without an order, so a case cannot ask for an explicit
    // order of 0.
    for (const Mod& m : c.mods)
        stat.AddModifier(m.order ? StatModifier(m.value, m.type, m.order, nullptr)
                                 : StatModifier(m.value, m.type));
    // Exact float comparison, which holds because the value is rounded and the table's numbers
    // have at most four decimals.
    EXPECT_EQ(stat.Value(), c.value);
}

constexpr auto Flat = StatModType::Flat;
constexpr auto Add = StatModType::PercentAdd;
constexpr auto Mult = StatModType::PercentMult;

INSTANTIATE_TEST_SUITE_P(
    Table, StatArithmetic,
    ::testing::Values(
        StatCase{"baseOnly", 10, {}, 10}, StatCase{"flat", 10, {{5, Flat, 0}, {-2, Flat, 0}}, 13},
        StatCase{"tenPercentOfTenIsEleven", 10, {{0.1f, Add, 0}}, 11},
        StatCase{"addsSumBeforeMultiplying", 10, {{0.1f, Add, 0}, {0.2f, Add, 0}}, 13},
        StatCase{"multsCompound", 10, {{0.1f, Mult, 0}, {0.1f, Mult, 0}}, 12.1f},
        StatCase{"flatBeforePercentWhateverTheAddingOrder", 10, {{0.5f, Add, 0}, {2, Flat, 0}}, 18},
        StatCase{"orderPutsFlatAfterPercent", 10, {{2, Flat, 300}, {0.5f, Add, 100}}, 17},
        StatCase{"addRunSplitByAMult", 10, {{0.1f, Add, 1}, {1, Mult, 2}, {0.1f, Add, 3}}, 24.2f},
        StatCase{"roundedToFourPlaces", 1, {{0.123456f, Add, 0}}, 1.1235f},
        StatCase{"allKinds", 10, {{5, Flat, 0}, {0.2f, Add, 0}, {0.5f, Mult, 0}}, 27}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterStatModifiers, GoByTheirSourceAndExactlySo) {
    ModifierSource helmet, boots;
    CharacterStat stat(10);
    stat.AddModifier(StatModifier(3, StatModType::Flat, &helmet));
    stat.AddModifier(StatModifier(0.1f, StatModType::PercentAdd, &helmet));
    stat.AddModifier(StatModifier(2, StatModType::Flat, &boots));
    // (10 + 3 + 2) * 1.1 = 16.5; without the helmet's two modifiers 10 + 2 = 12 is left.
    EXPECT_EQ(stat.Value(), 16.5f);
    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(&helmet));
    EXPECT_EQ(stat.Value(), 12);
    // Nothing from the helmet is left, so the second call reports false.
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(&helmet));
    ASSERT_EQ(stat.StatModifiers().size(), 1u);
    EXPECT_EQ(stat.StatModifiers()[0].Source, &boots);
}

// The same modifier is added twice and each removal takes out one: 20, 15, 10. A third removal
// finds nothing and returns false.
TEST(CharacterStatModifiers, RemovingOneOfTwoEqualOnesLeavesTheOther) {
    ModifierSource drink;
    CharacterStat stat(10);
    const StatModifier buff(5, StatModType::Flat, &drink);
    stat.AddModifier(buff);
    stat.AddModifier(buff);
    EXPECT_EQ(stat.Value(), 20);
    EXPECT_TRUE(stat.RemoveModifier(buff));
    EXPECT_EQ(stat.Value(), 15);
    EXPECT_TRUE(stat.RemoveModifier(buff));
    EXPECT_FALSE(stat.RemoveModifier(buff));
    EXPECT_EQ(stat.Value(), 10);
}

TEST(CharacterStatModifiers, AChangedBaseValueIsSeen) {
    CharacterStat stat(10);
    stat.AddModifier(StatModifier(1, StatModType::PercentAdd));
    EXPECT_EQ(stat.Value(), 20);
    // Value() was read just before, so a result kept from that read would show here: 4 * (1 + 1) =
    // 8, not 20.
    stat.BaseValue = 4;
    EXPECT_EQ(stat.Value(), 8);
}

} // namespace
} // namespace grim::test
