// The loot roll of a dead zombie's remains: which entry a roll drops, where the drop goes, and that a
// level's seed replays the same drops.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "support/TempDir.h"
#include "world/LootInRangbool.h"
#include "zombies/AI.h"
#include "zombies/AI2.h"

namespace grim::test {
namespace {

// Two one-object templates to drop, named so the copies say which entry dropped.
class LootScene {
  public:
    // The order of these members matters. They are destroyed from the last to the first, so the
    // scene goes before the template library and the log it points to, and the directory goes
    // last.
    TempDir dir{"grimlight-loot"};
    MemoryLogger log;
    std::unique_ptr<TemplateLibrary> templates;
    std::unique_ptr<Scene> scene;

    explicit LootScene(std::uint64_t seed = 1) {
        std::filesystem::create_directories(dir / "drops");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the library is created. The name in the JSON differs from the file name,
        // so finding "First" in the scene means that a copy was made.
        std::ofstream(dir / "drops/first.json") << R"({"name": "First"})";
        std::ofstream(dir / "drops/second.json") << R"({"name": "Second"})";
        templates = std::make_unique<TemplateLibrary>(dir.path(), log);
        scene =
            std::make_unique<Scene>("Loot", SceneServices{.log = &log, .templates = templates.get()}, seed);
    }
    // Creates the remains with their list in place; call it before the scene begins, so that the
    // roll made at start sees the list. The scene owns the returned component.
    LootInRangbool& remains(std::vector<Loot> list, Vec3 at = {}) {
        GameObject& o = scene->createObject("Remains");
        o.transform().localPosition = at;
        auto& roll = o.addComponent<LootInRangbool>();
        roll.dropList = std::move(list);
        return roll;
    }
    // The name of what dropped ("" for nothing).
    std::string dropped() const {
        // If both had dropped, this would report First alone; tests that care about the number of
        // copies count objects instead.
        for (const char* name : {"First", "Second"})
            if (scene->findByName(name)) return name;
        return "";
    }
};

// The order is part of the data. A roll of 60 beats 50 and takes the first entry; 30 fails against
// 50 but beats 10 and takes the second; 5 beats neither.
const std::vector<Loot> kFiftyThenTen{{{"drops/first"}, 50}, {{"drops/second"}, 10}};

struct RollCase {
    const char* what;
    std::vector<Loot> list;
    int roll;
    std::string drops;
};

class Rolls : public ::testing::TestWithParam<RollCase> {};

TEST_P(Rolls, DropTheFirstEntryWhoseChanceIsBelowTheRoll) {
    LootScene s;
    LootInRangbool& roll = s.remains(GetParam().list, {1, 0.5f, 2});
    // Begun but not advanced by a frame, so the component's own roll at start has not run and the
    // drop found below comes from CheckDrop().
    s.scene->begin();
    GameObject* drop = roll.CheckDrop(GetParam().roll);
    EXPECT_EQ(s.dropped(), GetParam().drops);
    // A null result is the expected outcome for the cases that drop nothing, so the position is
    // compared only when there is a copy.
    if (drop) {
        EXPECT_EQ(drop->transform().position(), (Vec3{1, 0.5f, 2})) << "left where the remains are";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loot, Rolls,
    ::testing::Values(RollCase{"roll 60 drops the first", kFiftyThenTen, 60, "First"},
                      RollCase{"roll 30 drops the second", kFiftyThenTen, 30, "Second"},
                      RollCase{"roll 5 drops nothing", kFiftyThenTen, 5, ""},
                      RollCase{"a roll equal to the chance does not beat it", kFiftyThenTen, 50, "Second"},
                      RollCase{"ninety drops on 91", {{{"drops/first"}, 90}}, 91, "First"},
                      RollCase{"ninety keeps 90", {{{"drops/first"}, 90}}, 90, ""},
                      RollCase{"zero drops on 1", {{{"drops/first"}, 0}}, 1, "First"},
                      RollCase{"zero keeps 0", {{{"drops/first"}, 0}}, 0, ""},
                      RollCase{"an empty list", {}, 99, ""}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a name, so the spaces become
        // underscores. The cast is needed because isalnum() is undefined for negative char values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Loot, TheRollIsTheScenesSeededDrawSoASeedReplaysTheSameDrops) {
    std::vector<std::string> drops;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        // A fresh scene for each seed, so no draw or drop carries over from the round before.
        LootScene s(seed);
        s.remains(kFiftyThenTen);
        s.scene->begin();
        s.scene->frame(0.02f); // the roll runs when the remains start
        // A second generator with the same seed repeats the scene's sequence. Its first draw
        // matches the roll only as long as nothing else in the scene draws a number earlier, so a
        // new random draw at scene start would break this test.
        Random same(seed);
        const Loot* expected = LootInRangbool::Pick(kFiftyThenTen, same.range(0, LootInRangbool::kRolls));
        const std::string name = !expected ? "" : expected->item.id == "drops/first" ? "First" : "Second";
        EXPECT_EQ(s.dropped(), name) << "seed " << seed;
        drops.push_back(s.dropped());
    }
    // Over two dozen seeds every outcome comes up: the roll is not stuck on one value.
    for (const char* outcome : {"First", "Second", ""})
        EXPECT_NE(std::find(drops.begin(), drops.end(), outcome), drops.end()) << '"' << outcome << '"';
}

TEST(Loot, TheRollRunsOnceWhenTheRemainsStart) {
    LootScene s;
    s.remains({{{"drops/first"}, -1}}); // every roll beats -1
    s.scene->begin();
    for (int i = 0; i < 5; ++i)
        s.scene->frame(0.02f);
    int copies = 0;
    // Copies are counted because findByName() could not tell one drop from five.
    s.scene->forEachObject([&](GameObject& o) { copies += o.name == "First"; });
    EXPECT_EQ(copies, 1);
}

// A zombie that falls as its own corpse carries its roll switched off; the brain switches it on at death.
template <class Brain> void aZombieRollsOnceWhenItDies() {
    LootScene s;
    LootInRangbool& roll = s.remains({{{"drops/first"}, -1}});
    // Switched off before begin(), otherwise the roll would run at start while the zombie is still
    // alive.
    roll.setEnabled(false);
    Brain& brain = roll.gameObject().addComponent<Brain>();
    brain.HP = 100;
    GameObject& player = s.scene->createObject("Player");
    player.tag = "Player";
    // About 141 m from the zombie, to keep the brain's dealings with the player out of the test.
    player.transform().localPosition = {100, 0, 100};
    s.scene->begin();
    auto copies = [&] {
        int n = 0;
        s.scene->forEachObject([&](GameObject& o) { n += o.name == "First"; });
        return n;
    };
    for (int i = 0; i < 5; ++i)
        s.scene->frame(0.02f);
    EXPECT_EQ(copies(), 0) << "alive, it drops nothing";
    brain.HP = 0;
    // Ten frames, not one, so that a brain which switched the roll on again and again would leave
    // more than one copy.
    for (int i = 0; i < 10; ++i)
        s.scene->frame(0.02f);
    EXPECT_EQ(copies(), 1);
}

// The two brains are separate classes, so each has to switch the roll on by itself; the shared
// template holds them to the same behaviour.
TEST(Loot, AFallingZombieOfEitherBrainRollsOnceWhenItDies) {
    aZombieRollsOnceWhenItDies<AI>();
    aZombieRollsOnceWhenItDies<AI2>();
}

TEST(Loot, AnEntryWithoutATemplateDropsNothingAndSaysSoOnce) {
    LootScene s;
    // Both rolls below beat 10 and also 0, so the second entry could drop. The empty first entry
    // is reached first and uses up the roll.
    LootInRangbool& roll = s.remains({{{}, 10}, {{"drops/second"}, 0}});
    s.scene->begin();
    EXPECT_EQ(roll.CheckDrop(60), nullptr);
    EXPECT_EQ(roll.CheckDrop(70), nullptr);
    EXPECT_EQ(s.dropped(), "") << "the roll ends at the first entry it beats";
    int said = 0;
    for (const auto& line : s.log.lines)
        said += line.text.find("dropList[0] has no template") != std::string::npos;
    // Two failed rolls may produce one line between them, so a level with a faulty list does not
    // fill the log.
    EXPECT_EQ(said, 1);
}

} // namespace
} // namespace grim::test
