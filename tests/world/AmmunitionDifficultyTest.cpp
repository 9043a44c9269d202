// The ammunition found at each difficulty: a chest of ammunition holds its designed count scaled (easy 1.5,
// hard 0.6, rounded, at least one) while chests of anything else hold what they were given; a pick-up's
// ammunition is scaled the same way and its health is not.
#include "ChestRig.h"

#include "core/PrefKeys.h"
#include "world/ItemChest.h"
#include "world/Pickup.h"

namespace grim::test {
namespace {

struct FoundCase {
    const char* what;
    int stored; // the "Difficulty" preference
    int ammoChestOf3, ammoChestOf1, boxOf30;
};

class FoundAmmunition : public worldrig::ChestRig, public ::testing::TestWithParam<FoundCase> {
  public:
    ItemChest& chest(const std::string& name, const std::string& id, int amount, float ahead) {
        auto& c = target(name, ahead).addComponent<ItemChest>();
        c.item = {id};
        c.amount = amount;
        return c;
    }
};

TEST_P(FoundAmmunition, FollowsTheDifficulty) {
    const FoundCase& c = GetParam();
    prefs.SetInt(prefkeys::kDifficulty, c.stored);
    Inventory& bag = playersInventory(10);
    ItemChest& ammo = chest("AmmoChest", "items/ammo_assault", 3, 1.5f);
    ItemChest& single = chest("AmmoDrop", "items/ammo_assault", 1, 4);
    ItemChest& medkits = chest("Medkits", "items/medkit", 2, 6);
    ItemChest& endless = chest("Endless", "items/ammo_assault", 0, 8);
    auto& magazines = scene.createObject("AmmoBox").addComponent<Pickup>();
    magazines.pickupType = PickupType::Magazines;
    magazines.amount = 30;
    auto& health = scene.createObject("HealthBox").addComponent<Pickup>();
    health.pickupType = PickupType::Health;
    health.amount = 25;
    begin();
    EXPECT_EQ(ammo.amount, c.ammoChestOf3);
    EXPECT_EQ(single.amount, c.ammoChestOf1);
    EXPECT_EQ(medkits.amount, 2) << "only ammunition is scaled";
    EXPECT_EQ(endless.amount, 0) << "an endless chest stays endless";
    EXPECT_EQ(magazines.givenAmount(), c.boxOf30);
    EXPECT_EQ(health.givenAmount(), 25);
    // Every copy of the scaled count is handed out, and then the chest goes.
    for (int i = 0; i < c.ammoChestOf3; ++i)
        use();
    EXPECT_EQ(bag.ItemCount("ammo_assault"), c.ammoChestOf3);
    frames(1);
    EXPECT_EQ(scene.findByName("AmmoChest"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, FoundAmmunition,
                         ::testing::ValuesIn(std::vector<FoundCase>{
                             {"easy", 0, 5, 2, 45}, // 4.5 and 1.5 round up
                             {"normal", 1, 3, 1, 30},
                             {"hard", 2, 2, 1, 18}}), // 1.8, and 0.6 is one
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace grim::test
