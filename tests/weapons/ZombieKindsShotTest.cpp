// A firearm's hits on the zombie kinds without hit zones: the "damage" message reaches their brains, so
// shots hurt and kill them; the spread gun also wears the simple enemy down.
#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "zombies/AI2.h"
#include "zombies/Enemy.h"
#include "zombies/Zombi.h"

namespace grim::test {
namespace {

struct ShotCase {
    const char* what;
    const char* templateId;
    float height; // of the copy's origin, so that its body meets the ray at eye height
    float hp;     // left to it before the shot
    bool falls;
    friend void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.what; }
};

class ShotKinds : public ::testing::TestWithParam<ShotCase>, public FirearmRig {};

// Hit points of whichever kind the copy is, and whether it still stands.
float& hitPoints(GameObject& o) {
    if (auto* ai2 = o.getComponent<AI2>()) return ai2->HP;
    return o.getComponent<Zombi>()->HP;
}
bool alive(GameObject& o) {
    if (auto* ai2 = o.getComponent<AI2>()) return !ai2->dead();
    return o.getComponent<Zombi>()->HP > Zombi::kDeadAt;
}

TEST_P(ShotKinds, TakeTheDamageMessageOfTheirKind) {
    const ShotCase c = GetParam();
    stored.SetInt("1", 0);
    stored.SetInt("01", 30);
    firearm("Gun", GunKind::automat);
    GameObject* target = scene.instantiateTemplate(c.templateId, {0, c.height, 5}, Quat::fromEuler(0, 180, 0));
    ASSERT_NE(target, nullptr);
    hitPoints(*target) = c.hp;
    const ObjectRef ref(target);
    begin();
    tap("Fire1");
    frames(2);
    EXPECT_EQ(!ref || !alive(*ref), c.falls);
    if (!c.falls) {
        EXPECT_LT(hitPoints(*ref), c.hp);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShotKinds,
    ::testing::Values(ShotCase{"second_brain_loses_40", "prefabs/zombie_runner", 1.25f, 90, false},
                      ShotCase{"second_brain_at_40_dies", "prefabs/zombie_runner", 1.25f, 40, true},
                      ShotCase{"straight_chaser_loses_20", "prefabs/zombi", 1.6f, 60, false},
                      ShotCase{"straight_chaser_at_21_falls", "prefabs/zombi", 1.6f, 21, true}),
    [](const auto& info) { return std::string(info.param.what); });

struct EnemyCase {
    const char* what;
    GunKind kind;
    bool wornDown;
    friend void PrintTo(const EnemyCase& c, std::ostream* os) { *os << c.what; }
};

class ShotEnemy : public ::testing::TestWithParam<EnemyCase>, public FirearmRig {};

TEST_P(ShotEnemy, OnlyTheSpreadGunWearsTheSimpleEnemyDown) {
    const EnemyCase c = GetParam();
    stored.SetInt("1", 0);
    stored.SetInt("01", 30);
    GunScript& gun = firearm("Gun", c.kind);
    gun.pelletCount = 0; // the main ray alone, so one hit is one amount
    GameObject* target = scene.instantiateTemplate("prefabs/enemy", {0, 1.6f, 5}, Quat{});
    ASSERT_NE(target, nullptr);
    Enemy& enemy = *target->getComponent<Enemy>();
    const float before = enemy.hp;
    begin();
    tap("Fire1");
    frames(1);
    if (c.wornDown) {
        EXPECT_LE(enemy.hp, before - gun.minDamage);
        EXPECT_GE(enemy.hp, before - gun.maxDamage);
    } else {
        EXPECT_EQ(enemy.hp, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShotEnemy,
                         ::testing::Values(EnemyCase{"spread_gun", GunKind::shotung, true},
                                           EnemyCase{"automatic", GunKind::automat, false}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace grim::test
