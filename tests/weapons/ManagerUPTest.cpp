// Taking ammunition boxes by looking, for a firearm carried on its own: only Magazines boxes are taken,
// the take button shows on any hit within reach (and not past it), and a box that a weapon carrier looking
// at it in the same frame takes too is taken once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "ShippedLevelRig.h"
#include "weapons/ManagerUP.h"
#include "weapons/NoWeapon.h"
#include "weapons/WeaponIndex.h"
#include "weapons/WeaponManager.h"
#include "world/Pickup.h"

namespace grim::test {
namespace {

struct LookRig : FirearmRig {
    GunScript* gun = nullptr;
    ManagerUP* looker = nullptr;
    GameObject* prompt = nullptr;

    LookRig() {
        gun = &firearm("Automat", GunKind::automat);
        looker = &gun->gameObject().addComponent<ManagerUP>();
        prompt = &scene.createObject("Prompt");
        prompt->setActive(false);
        looker->ButtonVzat = prompt;
    }
    // A wide box ahead of the player at eye height, `distance` away, whatever the firearm's own offset.
    GameObject& thing(const std::string& name, float distance) {
        return box(name, {0, 1.5f, distance}, {2, 2, 0.3f});
    }
    GameObject& ammoBox(PickupType type, int amount, float distance = 2) {
        GameObject& o = thing("Box", distance);
        o.tag = "Ammo";
        auto& p = o.addComponent<Pickup>();
        p.pickupType = type;
        p.amount = amount;
        return o;
    }
};

TEST(ManagerUP, TakesMagazinesBoxesOnly) {
    struct Case {
        PickupType type;
        bool taken;
    };
    for (const Case& c : {Case{PickupType::Magazines, true}, Case{PickupType::Health, false},
                          Case{PickupType::Projectiles, false}}) {
        SCOPED_TRACE(int(c.type));
        LookRig rig;
        rig.ammoBox(c.type, 30);
        rig.begin();
        rig.frames(2);
        const int reserve = rig.gun->bulletsIHave;
        EXPECT_TRUE(rig.prompt->activeSelf()); // shown for any box
        rig.tap("Vzat");
        rig.frames(1);
        EXPECT_EQ(rig.gun->bulletsIHave, reserve + (c.taken ? 30 : 0));
        EXPECT_EQ(rig.countObjects("Box"), c.taken ? 0 : 1);
    }
}

TEST(ManagerUP, TheTakeButtonShowsOnAnyHitWithinReach) {
    LookRig rig;
    GameObject& wall = rig.thing("Wall", 2.5f);
    rig.begin();
    rig.frames(2);
    EXPECT_TRUE(rig.prompt->activeSelf());
    EXPECT_EQ(rig.scene.screen().promptCaption(), "");
    wall.transform().localPosition = {0, 1.5f, 6}; // beyond the 3 m reach
    rig.frames(2);
    EXPECT_FALSE(rig.prompt->activeSelf());
}

TEST(ManagerUP, ABoxTheCarrierAlsoSeesIsTakenOnce) {
    LookRig rig;
    GameObject& hands = rig.scene.createObject("Hands", rig.weapons);
    hands.addComponent<NoWeapon>();
    auto& carrier = rig.scene.createObject("Carrier", rig.camera).addComponent<WeaponManager>();
    carrier.weaponsInGame = {ObjectRef(&hands), ObjectRef(&rig.gun->gameObject())};
    carrier.worldModels = {{}, {}};
    carrier.selectWepSlot1 = 1;
    carrier.selectWepSlot2 = 0;
    carrier.layerMaskAmmo.bits = ~0u;
    rig.ammoBox(PickupType::Magazines, 30);
    rig.begin();
    rig.seconds(0.6f); // the carrier has drawn the firearm
    ASSERT_TRUE(rig.gun->gameObject().activeSelf());
    const int reserve = rig.gun->bulletsIHave;
    rig.tap("Vzat");
    rig.frames(1);
    EXPECT_EQ(rig.gun->bulletsIHave, reserve + 30);
    EXPECT_EQ(rig.countObjects("Box"), 0);
}

TEST(ManagerUP, TheSandboxFirearmTakesTheSandboxBoxByLooking) {
    ShippedLevelRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.load("Sandbox", 1, {{"1", 10}}));
    Scene& scene = rig.world->scene();
    for (int i = 0; i < 30; ++i)
        scene.frame(kFrame);
    GameObject* automat = scene.findPath("Player/Camera/Weapons/Automat");
    GameObject* box = scene.findPath("AmmoBox0");
    ASSERT_TRUE(automat && box && automat->activeSelf());
    auto* gun = automat->getComponent<GunScript>();
    const int reserve = gun->bulletsIHave;
    box->transform().setPosition(automat->transform().position() + automat->transform().forward() * 1.5f);
    scene.frame(kFrame);
    scene.frame(kFrame);
    EXPECT_EQ(scene.screen().promptCaption(), ManagerUP::kTakeCaption);
    rig.input.setVirtualButton("Vzat", true);
    scene.frame(kFrame);
    rig.input.setVirtualButton("Vzat", false);
    scene.frame(kFrame);
    EXPECT_EQ(gun->bulletsIHave, reserve + 30);
    EXPECT_FALSE(scene.findPath("AmmoBox0"));
}

} // namespace
} // namespace grim::test
