// The chosen difficulty in play: every zombie kind comes to life with its designed hit points scaled (easy
// 0.7, hard 1.5), and a zombie's strike takes less from the player on easy and more on hard.
#include "ZombieRig.h"
#include "core/PrefKeys.h"
#include "zombies/AI2.h"
#include "zombies/Enemy.h"
#include "zombies/Zombi.h"

namespace grim::test {
namespace {

struct KindCase {
    const char* what;
    const char* templateId;
    float designed; // the template's hit points
    float (*hitPoints)(const GameObject&);
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.what; }
};

struct LevelCase {
    const char* what;
    int stored; // the "Difficulty" preference
    float hitPointFactor;
    int strikeCost; // of the 100 hit points a level starts with
};

const LevelCase kLevels[] = {{"easy", 0, 0.7f, 8}, {"normal", 1, 1.0f, 13}, {"hard", 2, 1.5f, 18}};

class KindHitPoints : public ZombieRig, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindHitPoints, ScaleWithTheDifficulty) {
    const KindCase& kind = GetParam();
    floor(60);
    player(0, 20);
    std::vector<GameObject*> zombies;
    for (const LevelCase& level : kLevels) {
        // Each copy comes to life at once in a running scene, so each reads the level stored before it.
        if (zombies.empty()) scene.begin();
        prefs.SetInt(prefkeys::kDifficulty, level.stored);
        zombies.push_back(scene.instantiateTemplate(kind.templateId, {8.f * zombies.size(), kStandHeight, 0},
                                                    Quat::fromEuler(0, 0, 0)));
        ASSERT_NE(zombies.back(), nullptr);
    }
    frames(1);
    for (std::size_t i = 0; i < std::size(kLevels); ++i) {
        SCOPED_TRACE(kLevels[i].what);
        EXPECT_FLOAT_EQ(kind.hitPoints(*zombies[i]), kind.designed * kLevels[i].hitPointFactor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zombies, KindHitPoints,
    ::testing::ValuesIn(std::vector<KindCase>{
        {"main_brain", "prefabs/zombie", 100, [](const GameObject& o) { return o.getComponent<AI>()->HP; }},
        {"spawned", "prefabs/z5", 100, [](const GameObject& o) { return o.getComponent<AI>()->HP; }},
        {"runner", "prefabs/zombie_runner", 90,
         [](const GameObject& o) { return o.getComponent<AI2>()->HP; }},
        {"straight_chaser", "prefabs/zombi", 60,
         [](const GameObject& o) { return o.getComponent<Zombi>()->HP; }},
        {"simple_enemy", "prefabs/enemy", 40,
         [](const GameObject& o) { return o.getComponent<Enemy>()->hp; }}}),
    [](const auto& info) { return std::string(info.param.what); });

class StrikeCost : public ZombieRig, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(StrikeCost, FollowsTheDifficulty) {
    prefs.SetInt(prefkeys::kDifficulty, GetParam().stored);
    floor(30);
    GameObject& p = player(0, 0);
    // A zombie's strike volume, kept away until it swings into the player.
    GameObject& hand = box("Hand", {0, 1, 10}, {0.3f, 0.3f, 0.3f}, "Ydar");
    hand.getComponent<BoxCollider>()->isTrigger = true;
    hand.addComponent<Rigidbody>().setKinematic(true);
    scene.begin();
    frames(2);
    auto* vitals = p.getComponent<Character>();
    ASSERT_EQ(vitals->HP, 100);
    hand.transform().localPosition = {0, 1, 0.5f};
    frames(2);
    EXPECT_EQ(vitals->HP, 100 - GetParam().strikeCost);
    EXPECT_EQ(vitals->strikeDamage(), GetParam().strikeCost);
}

INSTANTIATE_TEST_SUITE_P(Zombies, StrikeCost, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace grim::test
