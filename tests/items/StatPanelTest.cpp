// The stat panel, its rows and the shared tooltip: rows shown for the stats, the texts of the tooltip,
// and more stats than rows.
#include "items/StatPanel.h"
#include "ContainerTestKit.h"
#include "items/StatTooltip.h"

namespace grim::test {
namespace {

// Checks how the panel hands stats to its rows and what the tooltip says about them. StatScene
// builds the tooltip, the panel and the requested number of rows before the scene begins; tests
// then pass SetStats pointers to stats they own. Later changes to a stat reach the rows, and an
// open tooltip, through UpdateStatValues. The tooltip's text functions are also called directly,
// in scenes without rows.
struct StatScene : ItemScene {
    StatPanel* panel = nullptr;
    StatTooltip* tooltip = nullptr;
    std::vector<StatDisplay*> rows;

    explicit StatScene(int rowCount) {
        GameObject& root = canvas();
        GameObject& tip = box("Tooltip", &root);
        tooltip = &tip.addComponent<StatTooltip>();
        tooltip->StatNameText = &box("Name", &tip).addComponent<Text>();
        tooltip->StatModifiersText = &box("Modifiers", &tip).addComponent<Text>();
        GameObject& list = box("Stats", &root);
        panel = &list.addComponent<StatPanel>();
        for (int i = 0; i < rowCount; ++i) {
            GameObject& row = box("Row" + std::to_string(i), &list);
            // The row's nameText and valueText are not assigned here, unlike the tooltip's texts
            // above, so the row has to find them among these children.
            box("Name", &row).addComponent<Text>();
            box("Value", &row).addComponent<Text>();
            rows.push_back(&row.addComponent<StatDisplay>());
        }
        // Names go with stats by position, since a CharacterStat is made here without a name: the
        // second stat is shown as agility.
        panel->statNames = {"Strength", "Agility", "Intelligence", "Vitality"};
        scene.begin();
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (StatDisplay* r : rows)
            out.push_back(r->gameObject().activeSelf());
        return out;
    }
};

// The result points into the vector passed in, so that vector must outlive its use by the panel
// and must not grow meanwhile. The loop takes references because the address of a copy would
// dangle.
std::vector<const CharacterStat*> pointers(const std::vector<CharacterStat>& stats) {
    std::vector<const CharacterStat*> out;
    for (const CharacterStat& s : stats)
        out.push_back(&s);
    return out;
}

TEST(StatPanel, ShowsOneRowPerStatAndHidesTheRest) {
    StatScene s(5);
    std::vector<CharacterStat> stats{CharacterStat(10), CharacterStat(12.5f), CharacterStat(3)};
    s.panel->SetStats(pointers(stats));
    EXPECT_EQ(s.shown(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(s.rows[1]->valueText->text, "12.5");
    EXPECT_EQ(s.rows[1]->nameText->text, "agility") << "names are shown in lower case";
    EXPECT_EQ(s.rows[1]->Name(), "Agility");
    EXPECT_FALSE(s.tooltip->gameObject().activeSelf()) << "hidden until a row asks";
}

TEST(StatPanel, MoreStatsThanRowsShowsWhatFitsAndSaysSoOnce) {
    StatScene s(2);
    std::vector<CharacterStat> stats{CharacterStat(1), CharacterStat(2), CharacterStat(3), CharacterStat(4)};
    s.panel->SetStats(pointers(stats));
    s.panel->SetStats(pointers(stats));
    EXPECT_EQ(s.countLogged("Not Enough Stat Displays!"), 1);
    // The panel keeps all four stats even though only two have a row to appear in.
    EXPECT_EQ(s.panel->stats.size(), 4u);
    EXPECT_EQ(s.rows[0]->valueText->text, "1");
    EXPECT_EQ(s.rows[1]->valueText->text, "2");
    // The panel holds a pointer to this stat, so the new base value needs no second SetStats, just
    // an update.
    stats[1].BaseValue = 7;
    s.panel->UpdateStatValues(); // stays within the two rows
    EXPECT_EQ(s.rows[1]->valueText->text, "7");
}

TEST(StatDisplay, HoveredRowShowsTheTooltipAndFollowsTheStat) {
    StatScene s(1);
    std::vector<CharacterStat> stats{CharacterStat(10)};
    s.panel->SetStats(pointers(stats));
    s.rows[0]->onPointerEnter({});
    EXPECT_TRUE(s.tooltip->gameObject().activeSelf());
    EXPECT_EQ(s.tooltip->StatNameText->text, "Strength 10");
    stats[0].BaseValue = 11;
    // There is no new pointer event: updating the panel is enough to refresh the tooltip that is
    // already open.
    s.panel->UpdateStatValues();
    EXPECT_EQ(s.tooltip->StatNameText->text, "Strength 11");
    s.rows[0]->onPointerExit({});
    EXPECT_FALSE(s.tooltip->gameObject().activeSelf());
    EXPECT_FALSE(s.rows[0]->showingTooltip());
}

struct TopCase {
    const char* what;
    float base;
    std::vector<StatModifier> modifiers;
    const char* text;
};

class TopText : public ::testing::TestWithParam<TopCase> {};

TEST_P(TopText, NamesTheValueAndTheBonus) {
    StatScene s(0);
    CharacterStat stat(GetParam().base);
    for (const StatModifier& m : GetParam().modifiers)
        stat.AddModifier(m);
    EXPECT_EQ(s.tooltip->GetStatTopText(stat, "Strength"), GetParam().text);
}

// The bracket holds the base and the signed difference from it, not the modifier itself: 15 % on
// 10 gives 11.5 and reads 10+1.5. When the value equals the base there is no bracket.
const TopCase kTops[] = {
    {"raised", 10, {{2, StatModType::Flat}}, "Strength 12 (10+2)"},
    {"lowered", 10, {{-2, StatModType::Flat}}, "Strength 8 (10-2)"},
    {"unchanged", 10, {}, "Strength 10"},
    {"fraction", 10, {{2.5f, StatModType::Flat}}, "Strength 12.5 (10+2.5)"},
    {"percent", 10, {{0.15f, StatModType::PercentMult}}, "Strength 11.5 (10+1.5)"},
};
INSTANTIATE_TEST_SUITE_P(Table, TopText, ::testing::ValuesIn(kTops), CaseName());

// Modifiers with the name of the item each comes from. A null name stands for a source that is no
// item, which must be logged and leaves the line without a name.
struct ModifiersCase {
    const char* what;
    std::vector<std::pair<StatModifier, const char*>> modifiers; // a modifier and its item's name (or none)
    const char* text;
    bool complains;
};

class ModifiersText : public ::testing::TestWithParam<ModifiersCase> {};

TEST_P(ModifiersText, OneLinePerModifierNamedAfterItsItem) {
    StatScene s(0);
    CharacterStat stat(10);
    // A modifier keeps only a pointer to its source, so this list keeps the items alive until the
    // text has been made.
    std::vector<std::shared_ptr<CountingItem>> items;
    ModifierSource stranger;
    // Taken by copy, because the parameter is const and each modifier still needs its Source
    // filled in.
    for (auto [mod, name] : GetParam().modifiers) {
        if (name) {
            items.push_back(makeItem("x"));
            items.back()->ItemName = name;
            mod.Source = items.back().get();
        } else {
            mod.Source = &stranger;
        }
        stat.AddModifier(mod);
    }
    EXPECT_EQ(s.tooltip->GetStatModifiersText(stat), GetParam().text);
    EXPECT_EQ(s.logged("Modifier is not an Item!"), GetParam().complains);
}

// Percentages are stored as fractions, so 0.1 reads +10%, while flat values are shown as they are.
// Lines are joined by a newline with none after the last, and no modifiers give an empty text.
const ModifiersCase kModifiers[] = {
    {"flat", {{{5, StatModType::Flat}, "Helmet of Iron"}}, "+5 Helmet of Iron", false},
    {"percent", {{{0.1f, StatModType::PercentAdd}, "Helmet of Iron"}}, "+10% Helmet of Iron", false},
    {"negative", {{{-2, StatModType::Flat}, "Gloves"}}, "-2 Gloves", false},
    {"twoLines",
     {{{5, StatModType::Flat}, "Helmet of Iron"}, {{0.1f, StatModType::PercentMult}, "Ring"}},
     "+5 Helmet of Iron\n+10% Ring",
     false},
    {"notAnItem", {{{3, StatModType::Flat}, nullptr}}, "+3", true},
    {"none", {}, "", false},
};
INSTANTIATE_TEST_SUITE_P(Table, ModifiersText, ::testing::ValuesIn(kModifiers), CaseName());

} // namespace
} // namespace grim::test
