// Rules every campaign level in the build list keeps, whoever wrote it: a player standing on the floor can
// reach every coin and key (0.8 to 1.5 m up), the level stays within its object budget, its rating has a
// key of its own ("S" for the first level, "S<N>" after it) and its captions say its number; and the build
// list and the main menu's level select agree with one another.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/LevelWorld.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneCatalog.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "world/CoinsMenu.h"
#include "world/ControllerDeath.h"
#include "world/Interfase.h"
#include "world/key.h"

namespace grim::test {
namespace {

// Both the build list and the scenes are read from this folder. The build list is already read
// when gtest registers the parameterised tests, before any test body runs.
const std::filesystem::path kScenes = std::filesystem::path(GRIM_CONTENT_DIR) / "scenes";
// Heights are world positions of the objects' own origins, and both bounds count as reachable.
constexpr float kLowestGoal = 0.8f, kHighestGoal = 1.5f;
constexpr std::size_t kMostTopLevelObjects = 250;
constexpr int kLevelsInTheMenu = 10;

std::vector<std::string> buildList() {
    SceneCatalog catalog;
    std::string error;
    EXPECT_TRUE(catalog.load(kScenes / "index.json", error)) << error;
    return catalog.names();
}

// The number of a campaign level's scene name ("Level7" -> 7), 0 for other scenes.
int levelNumber(const std::string& name) {
    // The bare name "Level" has nothing after its five letters to convert, so it counts as no
    // level.
    if (name.rfind("Level", 0) != 0 || name.size() == 5) return 0;
    // One character that is no digit makes the whole name no level, so "Level2b" gives 0 and
    // std::stoi below gets digits only. "Level0" also ends up as 0 and is left out of the
    // campaign.
    for (char c : name.substr(5))
        if (c < '0' || c > '9') return 0;
    return std::stoi(name.substr(5));
}

// Level 1 gives "S" with no number, level 2 gives "S2" and level 10 gives "S10".
std::string ratingKey(int number) { return number == 1 ? "S" : "S" + std::to_string(number); }

// Keeps the build list's order. MainMenu and Sandbox have the number 0 and drop out, so a level
// added to the list is tested without a change here.
std::vector<std::string> campaignLevels() {
    std::vector<std::string> levels;
    for (const auto& name : buildList())
        if (levelNumber(name) > 0) levels.push_back(name);
    return levels;
}

// The world is given the addresses of the log, preferences and input, so it is declared last and
// destroyed first. Neither begin() nor a frame is run: the tests look at the scene as it was
// loaded.
struct LoadedScene {
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    std::unique_ptr<LevelWorld> world;

    explicit LoadedScene(const std::string& name) {
        std::vector<std::string> errors;
        world = LevelWorld::load(kScenes / (name + ".json"), name,
                                 SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 5, errors);
        // A constructor cannot use ASSERT_TRUE, so a failed load leaves `world` null. Each test
        // has to assert it before calling scene(), which dereferences it.
        EXPECT_TRUE(world) << ::testing::PrintToString(errors);
    }
    Scene& scene() { return world->scene(); }
};

class CampaignLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(CampaignLevel, GoalsWithinReachAndTheLevelsOwnRatingAndNumber) {
    const int number = levelNumber(GetParam());
    LoadedScene level(GetParam());
    ASSERT_TRUE(level.world);
    Scene& scene = level.scene();
    // Only root objects count towards the budget; a group with many children counts once.
    EXPECT_LE(scene.roots().size(), kMostTopLevelObjects);

    std::vector<const GameObject*> goals;
    for (const GameObject* coin : scene.findAllWithTag("Coins")) goals.push_back(coin);
    for (const key* k : scene.findComponents<key>()) goals.push_back(&k->gameObject());
    // Without a goal the loop below would pass without having checked anything.
    ASSERT_FALSE(goals.empty());
    for (const GameObject* goal : goals) {
        const float height = goal->transform().position().y;
        EXPECT_GE(height, kLowestGoal) << goal->path();
        EXPECT_LE(height, kHighestGoal) << goal->path();
    }

    const Interfase* panel = scene.findComponent<Interfase>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->keyName, ratingKey(number));
    // Comparing the two conditions works both ways: level 10 must have this value, and the others
    // must not.
    EXPECT_EQ(panel->s == Interfase::kLastLevel, number == Interfase::kLastLevel) << "only the last level is rated as it goes";
    const ControllerDeath* death = scene.findComponent<ControllerDeath>(true);
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->LevelN, "Level " + std::to_string(number));
    if (number >= 3) { // the levels written by the level kit carry their music
        const GameObject* music = scene.findPath("Music");
        ASSERT_NE(music, nullptr);
        const AudioSource* source = music->getComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->channel, SoundChannel::Music);
        EXPECT_TRUE(source->loop);
    }
}

INSTANTIATE_TEST_SUITE_P(BuildList, CampaignLevel, ::testing::ValuesIn(campaignLevels()),
                         [](const auto& info) { return info.param; });

// The loop skips the first and last names. Starting from 0 it wants Level1 first and then steps of
// one: Level1 followed by Level3 fails as 3 against 2. Another scene in between has the number 0,
// which never equals previous + 1.
TEST(CampaignBuildList, TheMenuFirstTheLevelsInOrderTheSandboxLast) {
    const std::vector<std::string> names = buildList();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "MainMenu");
    EXPECT_EQ(names.back(), "Sandbox");
    int previous = 0;
    for (std::size_t i = 1; i + 1 < names.size(); ++i) {
        EXPECT_EQ(levelNumber(names[i]), previous + 1) << names[i] << " out of order";
        previous = levelNumber(names[i]);
    }
}

TEST(CampaignLevelSelect, TenEntriesInLevelOrderWithTheLevelsRatingKeys) {
    LoadedScene menu("MainMenu");
    ASSERT_TRUE(menu.world);
    std::map<int, const CoinsMenu*> entries;
    // Two entries with the same index would share one place in the map, so the size check below
    // also catches duplicates.
    for (const CoinsMenu* entry : menu.scene().findComponents<CoinsMenu>(true))
        entries[entry->levelChanger] = entry;
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kLevelsInTheMenu));
    std::set<std::string> keys;
    for (const auto& [index, entry] : entries) {
        // Indexes count from 0 and level names from 1: index 0 is "Level1" with the key "S", index
        // 9 is "Level10" with "S10".
        EXPECT_EQ(entry->gameObject().name, "Level" + std::to_string(index + 1));
        EXPECT_EQ(entry->keyName, ratingKey(index + 1));
        ASSERT_EQ(entry->bttns.size(), static_cast<std::size_t>(kLevelsInTheMenu));
        EXPECT_EQ(entry->bttns[index].get(), entry->getComponent<Button>()) << "its own button at its place";
        keys.insert(entry->keyName);
    }
    // The set drops repeated keys, so a smaller set means that two entries share a rating.
    EXPECT_EQ(keys.size(), entries.size()) << "every level is rated under its own key";
}

} // namespace
} // namespace grim::test
