// An ammunition box taken by looking gives its rounds scaled to the chosen difficulty (30 designed: 45 on
// easy, 18 on hard).
#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "core/PrefKeys.h"
#include "weapons/ManagerUP.h"
#include "world/Pickup.h"

namespace grim::test {
namespace {

struct BoxCase {
    const char* what;
    int stored; // the "Difficulty" preference
    int rounds; // what a box of 30 gives
};

class AmmoBoxRounds : public ::testing::TestWithParam<BoxCase> {};

TEST_P(AmmoBoxRounds, FollowTheDifficulty) {
    FirearmRig rig;
    rig.prefs.SetInt(prefkeys::kDifficulty, GetParam().stored);
    GunScript& gun = rig.firearm("Automat", GunKind::automat);
    gun.gameObject().addComponent<ManagerUP>();
    GameObject& box = rig.box("Box", {0, 1.5f, 2}, {2, 2, 0.3f});
    box.tag = "Ammo";
    auto& pickup = box.addComponent<Pickup>();
    pickup.pickupType = PickupType::Magazines;
    pickup.amount = 30;
    rig.begin();
    rig.frames(2);
    const int reserve = gun.bulletsIHave;
    rig.tap("Vzat");
    rig.frames(1);
    EXPECT_EQ(gun.bulletsIHave, reserve + GetParam().rounds);
    EXPECT_EQ(rig.countObjects("Box"), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, AmmoBoxRounds,
                         ::testing::ValuesIn(std::vector<BoxCase>{
                             {"easy", 0, 45}, {"normal", 1, 30}, {"hard", 2, 18}}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace grim::test
