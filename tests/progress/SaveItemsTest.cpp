// A level's taken items: one character per entry of the level's Items list, "0" for a taken one, matched
// by position; a short text leaves the rest in place and extra characters are ignored.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "progress/SaveItems.h"

namespace grim::test {
namespace {

struct TakenCase {
    const char* what;
    const char* stored;    // nullptr: no text stored
    const char* remaining; // per item, after the start: '1' there, '0' removed
};
void PrintTo(const TakenCase& c, std::ostream* os) {
    *os << c.what;
}

class TakenItems : public ::testing::TestWithParam<TakenCase> {};

TEST_P(TakenItems, AreRemovedByTheirPlaceInTheList) {
    const TakenCase& c = GetParam();
    PreferenceStore prefs;
    if (c.stored) prefs.SetString("L1", c.stored);
    Scene scene("Level1", SceneServices{.prefs = &prefs});
    auto& keeper = scene.createObject("Level").addComponent<SaveItems>();
    keeper.LevelNI = "L1";
    std::vector<GameObject*> items;
    for (int i = 0; i < 4; ++i) {
        GameObject& item = scene.createObject("Item" + std::to_string(i));
        item.tag = "Item";
        items.push_back(&item);
        keeper.Items.push_back(&item);
    }
    items[1]->setActive(false); // a hidden item keeps its place in the list
    scene.begin();
    scene.frame(0.02f);
    scene.frame(0.02f);
    std::string remaining;
    for (std::size_t i = 0; i < keeper.Items.size(); ++i)
        remaining += keeper.Items[i] ? '1' : '0';
    EXPECT_EQ(remaining, c.remaining);
    EXPECT_EQ(prefs.GetString("L1"), c.remaining) << "the text is written back, one character per item";

    if (keeper.Items[0]) scene.destroy(*keeper.Items[0]);
    scene.frame(0.02f); // removed at the frame's end
    scene.frame(0.02f);
    EXPECT_EQ(prefs.GetString("L1")[0], '0') << "an item taken now is remembered";
}

INSTANTIATE_TEST_SUITE_P(Progress, TakenItems,
                         ::testing::Values(TakenCase{"nothingStored", nullptr, "1111"},
                                           TakenCase{"emptyText", "", "1111"},
                                           TakenCase{"secondAndFourthTaken", "1010", "1010"},
                                           TakenCase{"hiddenItemTaken", "1011", "1011"},
                                           TakenCase{"shortText", "10", "1011"},
                                           TakenCase{"longText", "011100", "0111"},
                                           TakenCase{"otherCharactersMeanThere", "1x0?", "1101"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(TakenItems, DeletePrefsForgetsTheText) {
    PreferenceStore prefs;
    prefs.SetString("LNI", "0");
    Scene scene("Level1", SceneServices{.prefs = &prefs});
    auto& keeper = scene.createObject("Level").addComponent<SaveItems>();
    scene.begin();
    keeper.DeletePrefs();
    EXPECT_FALSE(prefs.HasKey("LNI"));
}

} // namespace
} // namespace grim::test
