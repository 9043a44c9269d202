// A dead runner lies as a ragdoll with every limb's collider on, but its striking arms stay off: the player
// standing in the corpse for seconds loses no hit points.
#include "ZombieRig.h"
#include "player/Character.h"
#include "platform/physics/Collider.h"
#include "zombies/AI2.h"

namespace grim::test {
namespace {

class RunnerCorpse : public ZombieRig {};

TEST_F(RunnerCorpse, ItsArmsNeverStrikeThePlayerStandingInIt) {
    floor(60);
    GameObject* o = scene.instantiateTemplate("prefabs/zombie_runner", {0, kStandHeight, 0}, Quat::fromEuler(0, 0, 0));
    ASSERT_NE(o, nullptr);
    AI2& z = *o->getComponent<AI2>();
    GameObject& me = player(0, 30);
    scene.begin();
    frames(1);
    z.HP = 0;
    frames(1);
    ASSERT_TRUE(z.dead());
    int arms = 0;
    for (const Collider* c : o->getComponentsInChildren<Collider>(true))
        if (c->gameObject().compareTag("Ydar")) {
            ++arms;
            EXPECT_FALSE(c->enabled()) << c->gameObject().path();
        }
    EXPECT_GT(arms, 0) << "the runner template has striking arms";

    Character& vitals = *me.getComponent<Character>();
    const int before = vitals.HP;
    me.transform().localPosition = o->transform().position() + Vec3{0, kStandHeight, 0};
    seconds(3);
    EXPECT_EQ(vitals.HP, before) << "the corpse hurt the player";
}

} // namespace
} // namespace grim::test
