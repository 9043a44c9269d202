// The two-slot weapon carrier, the weapon rack and the one-use weapon pick-up, on the firearm rig: the
// carrier rides under the camera and looks straight ahead of it (+z).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "core/PrefKeys.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/NoWeapon.h"
#include "weapons/WeaponActivate.h"
#include "weapons/WeaponCont.h"
#include "weapons/WeaponIndex.h"
#include "weapons/WeaponManager.h"
#include "world/Pickup.h"

namespace grim::test {
namespace {

// Builds a weapon carrier with four numbered weapons, runs the scene frame by frame, presses
// virtual buttons and reads back which weapon objects are active. A test fills the carrier's
// fields through CarrierRig, calls begin() to start the level, and usually waits 0.6 s so that the
// first draw and the switch lock are over before its own presses. Objects to pick up are put in
// the line of sight after that wait, and one frame lets the carrier see them before "Vzat" is
// pressed. The tests of the rack and of the pick-up pad use the plain firearm rig without a
// carrier.
constexpr int kWeaponPickupLayer = 12;
constexpr int kAmmoPickupLayer = 13;

// Weapon numbers of the carrier built below: 0 hands, 1 automatic (a firearm), 2 shotgun, 3 a plain weapon.
struct CarrierRig : FirearmRig {
    // The position in this list is the weapon number, so the push order in the constructor must
    // match the carrier's own lists and the numbers the tests expect.
    std::vector<GameObject*> weapon; // by number
    GunScript* automat = nullptr;
    WeaponManager* carrier = nullptr;

    // By default the automatic is in slot 0 and the plain weapon in slot 1. The scene is not
    // started here, so a test can still change the carrier's fields before begin().
    explicit CarrierRig(int slot0 = 1, int slot1 = 3) {
        GameObject& hands = scene.createObject("Hands", weapons);
        hands.addComponent<NoWeapon>();
        weapon.push_back(&hands);
        automat = &firearm("Automat", GunKind::automat, false);
        weapon.push_back(&automat->gameObject());
        weapon.push_back(&scene.createObject("Shotgun", weapons));
        weapon.push_back(&scene.createObject("Axe", weapons));
        for (std::size_t n = 0; n < weapon.size(); ++n)
            weapon[n]->addComponent<WeaponIndex>().setWeapon = int(n);

        GameObject& o = scene.createObject("Carrier", camera);
        carrier = &o.addComponent<WeaponManager>();
        for (GameObject* w : weapon)
            carrier->weaponsInGame.emplace_back(w);
        // Indexed by weapon number. The empty first entry means that the hands have nothing to
        // throw, and number 3 throws the rifle model although its object here is called "Axe".
        carrier->worldModels = {
            {}, {"prefabs/world_automat"}, {"prefabs/world_shotgun"}, {"prefabs/world_rifle"}};
        // The carrier's field names count slots from one, while carried(), weaponToSelect and the
        // tests count from zero: selectWepSlot1 is slot 0 and selectWepSlot2 is slot 1.
        carrier->selectWepSlot1 = slot0;
        carrier->selectWepSlot2 = slot1;
        // Each mask holds a single layer, so the layer given to an object decides whether the
        // carrier looks at it as a weapon or as ammunition.
        carrier->layerMaskWeapon.bits = layerBit(kWeaponPickupLayer);
        carrier->layerMaskAmmo.bits = layerBit(kAmmoPickupLayer);
        GameObject& prompt = scene.createObject("Prompt");
        carrier->ButtonVzat = &prompt;
    }

    // A weapon lying 2 m ahead at eye height, held still.
    GameObject& lyingWeapon(int number) {
        GameObject& o = box("Lying", {0, 1.6f, 2}, {0.3f, 0.3f, 0.3f});
        o.layer = kWeaponPickupLayer;
        // Kinematic, so gravity does not pull the weapon out of the line of sight while frames
        // run.
        o.addComponent<Rigidbody>().setKinematic(true);
        o.addComponent<WeaponIndex>().setWeapon = number;
        return o;
    }
    GameObject& ammoBox(PickupType type, int amount) {
        GameObject& o = box("Box", {0, 1.6f, 2}, {0.3f, 0.3f, 0.3f});
        o.layer = kAmmoPickupLayer;
        o.tag = "Ammo";
        auto& p = o.addComponent<Pickup>();
        p.pickupType = type;
        p.amount = amount;
        return o;
    }
    // Numbers of the active weapons in ascending order. An empty list means nothing is in hand,
    // and two entries would reveal two weapons drawn together.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (std::size_t n = 0; n < weapon.size(); ++n)
            if (weapon[n]->activeSelf()) out.push_back(int(n));
        return out;
    }
    // Goes by name alone, so an object checked this way needs a name that nothing else in the
    // scene has.
    bool alive(const std::string& name) const { return countObjects(name) > 0; }
};

using Shown = std::vector<int>;

TEST(WeaponManager, LevelStartDrawsSlotZeroAfterTheDelay) {
    CarrierRig rig;
    // Every weapon is switched on first, so the empty list after begin() proves that the start
    // itself puts them away.
    for (GameObject* w : rig.weapon)
        w->setActive(true);
    rig.begin();
    EXPECT_EQ(rig.shown(), Shown{});
    rig.seconds(0.28f);
    EXPECT_EQ(rig.shown(), Shown{1});
    EXPECT_EQ(rig.carrier->weaponToDrop, 1);
    // The weapon is out at 0.28 s but the lock still holds; it has opened by 0.53 s. Drawing and
    // unlocking are therefore two separate moments, about 0.25 s and 0.5 s after the start.
    EXPECT_FALSE(rig.carrier->canSwitch);
    rig.seconds(0.25f);
    EXPECT_TRUE(rig.carrier->canSwitch);
}

// Presses after the start has settled: what is shown at once, 0.24 s and 0.26 s later, and whether the
// next switch is taken 0.5 s after the press.
struct SwitchCase {
    const char* name;
    std::vector<const char*> pressed; // in one frame
    Shown atOnce, before, after;
    int slot;
};

TEST(WeaponManager, SwitchTimingsTable) {
    // In the last case Up1 asks for the slot already drawn and has no effect, which leaves Down1
    // free to switch in the same frame.
    const std::vector<SwitchCase> cases{
        {"Up1 with slot 0 drawn does nothing", {"Up1"}, {1}, {1}, {1}, 0},
        {"Down1 hides at once and draws slot 1 after 0.25 s", {"Down1"}, {}, {}, {3}, 1},
        {"both at once from slot 0 go to slot 1", {"Up1", "Down1"}, {}, {}, {3}, 1},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierRig rig;
        rig.begin();
        rig.seconds(0.6f);
        // All buttons go down before the one frame runs, so the carrier meets them together and
        // not one after another.
        for (const char* b : c.pressed)
            rig.input.setVirtualButton(b, true);
        rig.frames(1);
        for (const char* b : c.pressed)
            rig.input.setVirtualButton(b, false);
        EXPECT_EQ(rig.shown(), c.atOnce);
        // The two checks stand on either side of the 0.25 s draw delay. A changed frame length or
        // delay needs new frame counts here.
        rig.frames(11);
        EXPECT_EQ(rig.shown(), c.before);
        rig.frames(2);
        EXPECT_EQ(rig.shown(), c.after);
        EXPECT_EQ(rig.carrier->weaponToSelect, c.slot);
    }
}

TEST(WeaponManager, NextSwitchOnlyHalfASecondAfterThePress) {
    CarrierRig rig;
    rig.begin();
    rig.seconds(0.6f);
    rig.tap("Down1");
    rig.seconds(0.3f);
    rig.tap("Up1"); // 0.32 s after the first press: refused
    rig.seconds(0.3f);
    // The refused press is not kept for later: with the lock long over, slot 1 is still drawn. The
    // next tap comes 0.64 s after the first and is taken.
    EXPECT_EQ(rig.shown(), Shown{3});
    rig.tap("Up1");
    rig.seconds(0.3f);
    EXPECT_EQ(rig.shown(), Shown{1});
}

TEST(WeaponManager, BothButtonsWithSlotOneDrawnGoToSlotZeroOnly) {
    CarrierRig rig;
    rig.begin();
    rig.seconds(0.6f);
    rig.tap("Down1");
    rig.seconds(0.6f);
    // Here Up1 is a real change of slot, so it starts the switch, and the Down1 of the same frame
    // must not turn it back. From slot 0 the same pair ends in slot 1.
    rig.input.setVirtualButton("Up1", true);
    rig.input.setVirtualButton("Down1", true);
    rig.frames(1);
    rig.input.setVirtualButton("Up1", false);
    rig.input.setVirtualButton("Down1", false);
    rig.seconds(0.6f);
    EXPECT_EQ(rig.carrier->weaponToSelect, 0);
    EXPECT_EQ(rig.shown(), Shown{1});
}

TEST(WeaponManager, TakingThrowsTheDrawnWeaponAndDrawsTheTakenOneInTheSameSlot) {
    CarrierRig rig(3, 1); // weapon 3 drawn in slot 0, the automatic in slot 1
    rig.begin();
    rig.seconds(0.6f);
    rig.lyingWeapon(2);
    // The carrier needs a frame to find the new object and raise the prompt.
    rig.frames(1);
    EXPECT_TRUE(rig.scene.screen().promptShown());
    EXPECT_EQ(rig.scene.screen().promptCaption(), "Take Shotgun");
    rig.tap("Vzat");
    // The old weapon leaves the hand and its world model appears with the press itself, while the
    // taken weapon waits for the draw delay.
    EXPECT_EQ(rig.shown(), Shown{});
    EXPECT_EQ(rig.countObjects("WorldRifle"), 1); // the world model of number 3
    rig.frames(1);
    EXPECT_FALSE(rig.alive("Lying"));
    // With the frame above this makes 13 frames, just enough to pass the 0.25 s delay.
    rig.frames(12);
    EXPECT_EQ(rig.shown(), Shown{2});
    EXPECT_EQ(rig.carrier->weaponToDrop, 2);
    // The taken number replaces 3 in the slot that was drawn, and the other slot keeps the
    // automatic.
    EXPECT_EQ(rig.carrier->carried(0), 2);
    EXPECT_EQ(rig.carrier->carried(1), 1);
}

TEST(WeaponManager, MagazinesAddToTheDrawnFirearmAndAreStoredTheNextFrame) {
    CarrierRig rig;
    rig.begin();
    rig.seconds(0.6f);
    // Read after the start, so the test depends only on the growth by 30 and not on what the
    // firearm begins with.
    const int reserve = rig.automat->bulletsIHave;
    rig.ammoBox(PickupType::Magazines, 30);
    rig.frames(1);
    EXPECT_EQ(rig.scene.screen().promptCaption(), "Take ammunition");
    rig.tap("Vzat");
    EXPECT_EQ(rig.automat->bulletsIHave, reserve + 30);
    rig.frames(1);
    EXPECT_EQ(rig.stored.GetInt(prefkeys::ammoReserveKey(1)), reserve + 30);
    EXPECT_FALSE(rig.alive("Box"));
}

// What "Vzat" on a box does: whether it goes, and whether the prompt offers it.
TEST(WeaponManager, BoxesTable) {
    struct Case {
        const char* name;
        int slot0;
        PickupType type;
        bool taken, prompt;
    };
    const std::vector<Case> cases{
        {"health stays and is not offered", 1, PickupType::Health, false, false},
        {"projectiles stay", 1, PickupType::Projectiles, false, false},
        {"magazines with empty hands stay", 0, PickupType::Magazines, false, false},
        {"magazines with a firearm go", 1, PickupType::Magazines, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierRig rig(c.slot0, 3);
        rig.begin();
        rig.seconds(0.6f);
        const int reserve = rig.automat->bulletsIHave;
        rig.ammoBox(c.type, 30);
        rig.frames(1);
        EXPECT_EQ(rig.scene.screen().promptShown(), c.prompt);
        rig.tap("Vzat");
        rig.frames(1);
        EXPECT_EQ(!rig.alive("Box"), c.taken);
        // The automatic's reserve is checked even when the hands are drawn, so a refused box may
        // not feed a firearm that is merely carried.
        EXPECT_EQ(rig.automat->bulletsIHave, reserve + (c.taken ? 30 : 0));
    }
}

TEST(WeaponManager, LookHitsWithoutAMarkerAreIgnored) {
    CarrierRig rig;
    rig.begin();
    rig.seconds(0.6f);
    GameObject& plain = rig.box("Plain", {0, 1.6f, 2}, {0.3f, 0.3f, 0.3f});
    // The box is on the weapon layer and in the line of sight but has no WeaponIndex, so being on
    // the right layer is not enough to be offered or taken.
    plain.layer = kWeaponPickupLayer;
    rig.frames(1);
    EXPECT_FALSE(rig.scene.screen().promptShown());
    rig.tap("Vzat");
    // Longer than the draw delay, so a switch begun by mistake would have finished and changed
    // what is shown.
    rig.seconds(0.3f);
    EXPECT_TRUE(rig.alive("Plain"));
    EXPECT_EQ(rig.shown(), Shown{1});
}

TEST(WeaponManager, BadListsAreReportedAndBadNumbersTakenAsZero) {
    struct Case {
        const char* name;
        int slot0, slot1;
        std::size_t models;
        const char* logged;
        Shown drawn;
    };
    // The list has four weapons, so 9 and -1 are both outside 0 to 3 and fall back to number 0,
    // the hands. Lists of unequal length are only reported: the weapon of slot 0 is still drawn.
    const std::vector<Case> cases{
        {"slot 0 past the list", 9, 1, 4, "selectWepSlot1 9 is not a weapon number", {0}},
        {"slot 0 negative", -1, 1, 4, "selectWepSlot1 -1 is not a weapon number", {0}},
        {"lists of different lengths", 1, 2, 2, "worldModels has 2 entries, weaponsInGame 4", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierRig rig(c.slot0, c.slot1);
        // Must come before begin(), so that the start sees the shortened list. A size of 4 leaves
        // the rig's list as it is.
        rig.carrier->worldModels.resize(c.models);
        rig.begin();
        rig.seconds(0.3f);
        EXPECT_TRUE(rig.log.contains(c.logged));
        EXPECT_EQ(rig.shown(), c.drawn);
    }
}

// A take while the drawn weapon has nothing to throw: the empty hands (number 0), or a number past the end
// of the world models. The lying weapon is taken, nothing is thrown.
TEST(WeaponManager, TakingWhenTheDrawnWeaponHasNoWorldModelThrowsNothing) {
    struct Case {
        const char* what;
        int slot0;
        std::size_t models; // 0: as the rig makes them
    };
    for (const Case c : {Case{"empty hands", 0, 0}, Case{"number 3 with two world models", 3, 2}}) {
        SCOPED_TRACE(c.what);
        CarrierRig rig(c.slot0, 1);
        if (c.models) rig.carrier->worldModels.resize(c.models);
        rig.begin();
        rig.seconds(0.6f);
        // Counted before the lying weapon is added, so an empty list of later roots proves two
        // things at once: that weapon is gone, and no world model was thrown.
        const std::size_t before = rig.scene.roots().size();
        rig.lyingWeapon(2);
        rig.frames(1);
        rig.tap("Vzat");
        rig.seconds(0.3f);
        EXPECT_EQ(rig.rootNamesAfter(before), std::vector<std::string>{});
        EXPECT_EQ(rig.shown(), Shown{2});
    }
}

TEST(WeaponManager, WaterDuringASwitchKeepsTheWeaponPutAway) {
    CarrierRig rig;
    rig.begin();
    rig.seconds(0.6f);
    rig.tap("Down1");
    // The switch is still under way here: the old weapon is hidden and the new one not yet due.
    rig.frames(2);
    rig.carrier->EnterWater();
    // Far beyond the draw delay, so a pending draw that had survived the water would show up.
    rig.seconds(1);
    EXPECT_EQ(rig.shown(), Shown{});
    EXPECT_FALSE(rig.carrier->canSwitch);
    rig.tap("Up1");
    rig.seconds(0.6f);
    EXPECT_EQ(rig.shown(), Shown{});
    rig.carrier->ExitWater();
    // No frame runs between ExitWater() and this check, so the weapon must be drawn inside the
    // call. The Up1 pressed in the water left no trace, or weapon 1 would be here.
    EXPECT_EQ(rig.shown(), Shown{3}); // at once, the slot chosen before the water
    EXPECT_TRUE(rig.carrier->canSwitch);
}

TEST(WeaponCont, CyclingTable) {
    struct Case {
        const char* name;
        int from;
        std::vector<const char*> pressed;
        int shown;
    };
    // The rack has three guns, numbered 0 to 2, and wraps at both ends. Pressing both buttons
    // cancels out in either order: from 2, Up1 wraps to 0 and Down1 wraps back to 2.
    const std::vector<Case> cases{
        {"Down1 from the first goes to the last", 0, {"Down1"}, 2},
        {"Up1 from the last goes to the first", 2, {"Up1"}, 0},
        {"Up1 steps on", 0, {"Up1"}, 1},
        {"both at once from the first stay", 0, {"Up1", "Down1"}, 0},
        {"both at once from the last stay", 2, {"Up1", "Down1"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirearmRig rig;
        GameObject& rack = rig.scene.createObject("Rack");
        std::vector<GameObject*> children;
        for (int i = 0; i < 3; ++i)
            children.push_back(&rig.scene.createObject("Gun" + std::to_string(i), &rack));
        auto& cont = rack.addComponent<WeaponCont>();
        cont.selectWeapon = c.from;
        rig.begin();
        for (const char* b : c.pressed)
            rig.input.setVirtualButton(b, true);
        rig.frames(1);
        for (const char* b : c.pressed)
            rig.input.setVirtualButton(b, false);
        EXPECT_EQ(cont.selectWeapon, c.shown);
        // Checks every child, so exactly one gun may be active and it must be the selected one.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(children[i]->activeSelf(), i == c.shown) << i;
    }
}

TEST(WeaponActivate, HandsOverOneCopyForBothOfThePlayersColliders) {
    FirearmRig rig;
    // With two colliders the player can set off the pad twice in one step, which would hand over
    // two copies if the pad did not guard against it.
    rig.player->addComponent<SphereCollider>().isTrigger = true; // the player's second collider
    GameObject& original = rig.scene.createObject("Pistol");
    original.setActive(false);
    GameObject& pad = rig.box("Pad", {0, 0.9f, 3}, {1, 2, 1});
    pad.getComponent<BoxCollider>()->isTrigger = true;
    auto& activate = pad.addComponent<WeaponActivate>();
    activate.weapon = &original;
    activate.spawn = rig.weapons;
    rig.begin();
    // Puts the player at the centre of the pad, so both colliders overlap it at once.
    rig.player->transform().localPosition = {0, 0.9f, 3};
    rig.frames(3);
    // Only children of the spawn parent are counted. The original has the same name but lies at
    // the root of the scene, so it does not distort the count.
    int copies = 0;
    for (const auto& child : rig.weapons->children())
        if (child->name == "Pistol") ++copies;
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(rig.countObjects("Pad"));
}

} // namespace
} // namespace grim::test
