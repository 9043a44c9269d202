// Explosives, grenades and the grenade thrower played headless: when an explosive goes off, what its
// blast does to the player, hit zones and bodies, the thrower's rate and count, the fuse and the box.
#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "platform/physics/SphereCollider.h"
#include "player/Character.h"
#include "weapons/Expoz.h"
#include "weapons/GrenadeBox.h"
#include "weapons/GrenadeFuse.h"
#include "weapons/brosoc.h"
#include "zombies/AI.h"
#include "zombies/InputDamage.h"

namespace grim::test {
namespace {

// Combines a gtest fixture with the headless rig, whose scene, player, camera and input the tests
// use directly. Objects are added before begin() unless a test creates them in play.
class Blast : public ::testing::Test, public FirearmRig {
  protected:
    // An explosive 3 m ahead of the player, on the floor.
    Expoz& explosive(float health = 100) {
        GameObject& o = box("Barrel", {0, 0.5f, 3}, {0.6f, 0.9f, 0.6f});
        o.tag = "Expoz";
        auto& e = o.addComponent<Expoz>();
        e.maxHealth = health;
        // Wide enough to take in the player 3 m away. Tests that need a shorter reach lower it
        // before begin().
        e.radius = 6;
        e.Damage = 25;
        return e;
    }
    // A zombie hit zone made of `colliders` boxes on one object, whose idle owner keeps hit points.
    AI& zone(Vec3 at, int colliders) {
        GameObject& owner = scene.createObject("Owner");
        // An inactive owner does not act, but the hit zone reaches its AI through the `ai`
        // pointer, so damage still arrives.
        owner.setActive(false);
        AI& ai = owner.addComponent<AI>();
        ai.HP = 1000;
        GameObject& z = box("Zone", at, {0.5f, 0.5f, 0.5f});
        // Starts at 1 because box() already gives the object its first collider.
        for (int i = 1; i < colliders; ++i)
            z.addComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        auto& hitZone = z.addComponent<InputDamage>();
        hitZone.ai = &ai;
        // A factor of 1 passes the blast's damage on unscaled, so one hit takes exactly 25 of the
        // 1000 points.
        hitZone.multipler = 1;
        return ai;
    }
};

// Starting health, how many "damage" messages arrive, and whether the explosive is gone a frame
// later.
struct HealthCase {
    float health;
    int messages;
    bool explodes;
};

class ExplosiveHealth : public Blast, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(ExplosiveHealth, ExplodesTheFrameAfterItsHealthIsGone) {
    const HealthCase c = GetParam();
    // The reference turns false once its object is destroyed, so it can still be tested after the
    // explosion.
    ObjectRef barrel(&explosive(c.health).gameObject());
    begin();
    for (int i = 0; i < c.messages; ++i)
        barrel->sendMessage("damage");
    // Losing all health does not destroy the object at once. That is why the case with four
    // messages at health 100 can send the remaining three to a living object.
    EXPECT_TRUE(barrel) << "not before the next frame";
    frames(1);
    EXPECT_EQ(!barrel, c.explodes);
}

// The cases fit a loss of 100 per message: 250 is down to 50 after two and used up after three.
INSTANTIATE_TEST_SUITE_P(Messages, ExplosiveHealth,
                         ::testing::Values(HealthCase{100, 1, true}, HealthCase{100, 0, false},
                                           HealthCase{250, 2, false}, HealthCase{250, 3, true},
                                           HealthCase{100, 4, true}),
                         [](const auto& info) {
                             return "Health" + std::to_string(static_cast<int>(info.param.health)) +
                                    "Messages" + std::to_string(info.param.messages);
                         });

// The blast finds colliders, and the player has more than one in reach, so the damage must be
// counted per player and not per collider. Hit zones below follow the opposite rule.
TEST_F(Blast, ThePlayerLosesSixtyOncePerBlastWhateverItsColliders) {
    Character& character = player->addComponent<Character>();
    player->addComponent<BoxCollider>().size = {0.5f, 1.5f, 0.5f}; // a second solid collider on the player
    Expoz& e = explosive();
    begin();
    const int before = character.HP;
    e.damage();
    frames(1);
    EXPECT_EQ(before - character.HP, Expoz::kPlayerDamage);
}

TEST_F(Blast, OutOfReachThePlayerIsUnhurt) {
    Character& character = player->addComponent<Character>();
    Expoz& e = explosive();
    // The player stands 3 m away, well outside a reach of 1 m. The explosive still goes off.
    e.radius = 1;
    begin();
    const int before = character.HP;
    e.damage();
    frames(1);
    EXPECT_EQ(character.HP, before);
}

// Both near zones are 2 m to the side of the explosive, inside its 6 m radius, and the third is 17
// m behind it. The zone with two colliders takes 2 * 25 = 50.
TEST_F(Blast, AHitZoneIsHitOncePerColliderInReach) {
    AI& one = zone({2, 0.5f, 3}, 1);
    AI& two = zone({-2, 0.5f, 3}, 2);
    AI& far = zone({0, 0.5f, 20}, 1);
    Expoz& e = explosive();
    begin();
    e.damage();
    frames(1);
    EXPECT_FLOAT_EQ(one.HP, 1000 - 25);
    EXPECT_FLOAT_EQ(two.HP, 1000 - 2 * 25);
    EXPECT_FLOAT_EQ(far.HP, 1000);
}

// The crate differs from the explosive's position only in x, so a push away from the centre shows
// as velocity along +x.
TEST_F(Blast, PushesBodiesAwayFromItsCentre) {
    GameObject& crate = box("Crate", {2, 0.5f, 3}, {0.5f, 0.5f, 0.5f});
    auto& rb = crate.addComponent<Rigidbody>();
    rb.mass = 1;
    Expoz& e = explosive();
    e.force = 50;
    begin();
    e.damage();
    // The explosion comes a frame after damage(), so the extra frames give the push time to show
    // in the body's velocity.
    frames(3);
    EXPECT_GT(rb.velocity().x, 0.5f);
}

// ---- the thrower
// ----------------------------------------------------------------------------------------------

class Thrower : public Blast {
  protected:
    // The hands hang on the camera, so a grenade leaves in the direction the player looks. Without
    // an argument the supply does not run out.
    brosoc& thrower(int grenades = brosoc::kUnlimited) {
        GameObject& o = scene.createObject("GrenadeHands", camera);
        o.transform().localPosition = {0.3f, -0.2f, 0.6f};
        auto& t = o.addComponent<brosoc>();
        t.Grenade = {"prefabs/grenade"};
        t.brosocForce = 10;
        t.grenades = grenades;
        return t;
    }
    // Holds the button for one frame. The release is seen only in the next frame that runs, so let
    // at least one pass before pressing again.
    void press() {
        input.setMouseButton(MouseButton::Left, true);
        frames(1);
        input.setMouseButton(MouseButton::Left, false);
    }
    int grenadesOut() const { return countObjects("Grenade"); }
};

TEST_F(Thrower, HoldingTheButtonThrowsOneGrenade) {
    thrower();
    begin();
    input.setMouseButton(MouseButton::Left, true);
    frames(10);
    input.setMouseButton(MouseButton::Left, false);
    EXPECT_EQ(grenadesOut(), 1);
}

struct RateCase {
    const char* name;
    int framesApart; // between two presses, 0.02 s each
    int thrown;
};

class ThrowRate : public Thrower, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ThrowRate, AtMostOneGrenadePerHalfSecond) {
    thrower();
    begin();
    press();
    // press() runs one frame itself, so one less is needed here: 1 + 24 = 25 frames of 0.02 s make
    // exactly the half second that allows a second throw, while 10 frames make 0.2 s.
    frames(GetParam().framesApart - 1);
    press();
    EXPECT_EQ(grenadesOut(), GetParam().thrown);
}

INSTANTIATE_TEST_SUITE_P(Presses, ThrowRate,
                         ::testing::Values(RateCase{"HalfASecondApart", 25, 2},
                                           RateCase{"FifthOfASecondApart", 10, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Thrower, AGrenadeFliesAlongTheThrowersForwardAxis) {
    thrower();
    begin();
    press();
    frames(2);
    GameObject* grenade = nullptr;
    // A thrown grenade is looked for among the scene's roots, as it must not stay attached to the
    // hands and move with the camera.
    for (const auto& r : scene.roots())
        if (r->name == "Grenade") grenade = r.get();
    ASSERT_NE(grenade, nullptr);
    // The thrower's brosocForce of 10 shows up as a speed of 10 along z, the way the camera faces
    // here.
    EXPECT_NEAR(grenade->getComponent<Rigidbody>()->velocity().z, 10, 0.5f);
}

TEST_F(Thrower, ACountedThrowerStopsAtNone) {
    brosoc& t = thrower(2);
    begin();
    for (int i = 0; i < 3; ++i) {
        press();
        // Longer than the half second between throws, so the third press fails for lack of
        // grenades and not because of the rate. The grenades must also outlast the loop's nearly
        // 1.9 s, as one that has gone off is no longer counted.
        seconds(0.6f);
    }
    EXPECT_EQ(grenadesOut(), 2);
    EXPECT_EQ(t.grenades, 0);
    // Adding to an empty thrower makes it work again: 0 + 3, less the one thrown, leaves 2.
    t.addGrenades(3);
    press();
    EXPECT_EQ(t.grenades, 2);
}

TEST_F(Thrower, TheGrenadeHandsTemplateThrowsItsCountedGrenades) {
    begin();
    GameObject* copy =
        scene.instantiateTemplate("weapons/grenade_hands", camera->transform().position(), Quat{}, camera);
    ASSERT_NE(copy, nullptr);
    brosoc& t = *copy->getComponent<brosoc>();
    const int carried = t.grenades;
    // The count comes from the template, so it can be changed there. It must be positive, as an
    // unlimited thrower would not count down.
    ASSERT_GT(carried, 0);
    frames(1);
    press();
    EXPECT_EQ(grenadesOut(), 1);
    EXPECT_EQ(t.grenades, carried - 1);
}

TEST_F(Thrower, TheGrenadesFuseSetsItOff) {
    begin();
    ObjectRef grenade(scene.instantiateTemplate("prefabs/grenade", {0, 0.2f, 8}, Quat{}));
    ASSERT_TRUE(grenade);
    const float fuse = grenade->getComponent<GrenadeFuse>()->seconds;
    // Checks 0.1 s before and 0.1 s after the template's own fuse time, so a changed fuse needs no
    // change here.
    seconds(fuse - 0.1f);
    EXPECT_TRUE(grenade);
    seconds(0.2f);
    EXPECT_FALSE(grenade);
    EXPECT_EQ(countObjects("Explosion"), 1);
}

// The thrower's count before and after touching a box of 3, and whether the box is still there.
struct BoxCase {
    const char* name;
    int carried;
    int after;
    bool boxLeft;
};

class GrenadeBoxes : public Thrower, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(GrenadeBoxes, AddToTheCarriedThrowerOnce) {
    brosoc& t = thrower(GetParam().carried);
    // The thrower is found and filled even while its object is inactive, so grenades can be
    // collected with another weapon in hand.
    t.gameObject().setActive(false); // the grenades are not drawn
    GameObject& o = scene.createObject("GrenadeBox");
    o.transform().localPosition = {0, 0.5f, 0.5f}; // its reach takes in the player's body from the start
    auto& reach = o.addComponent<SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 1;
    player->addComponent<SphereCollider>().radius = 0.3f; // two colliders: the box is still taken once
    o.addComponent<GrenadeBox>().amount = 3;
    ObjectRef boxRef(&o);
    begin();
    frames(3);
    EXPECT_EQ(t.grenades, GetParam().after);
    EXPECT_EQ(static_cast<bool>(boxRef), GetParam().boxLeft);
}

// A counted thrower goes from 1 to 1 + 3 = 4 and uses up the box. An unlimited one, at -1, must
// not be added to, since -1 + 3 would turn it into a counted 2, and the box stays.
INSTANTIATE_TEST_SUITE_P(Counts, GrenadeBoxes,
                         ::testing::Values(BoxCase{"Counted", 1, 4, false},
                                           BoxCase{"Unlimited", -1, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Thrower, TheGrenadeBoxTemplateIsTakenByWalkingIn) {
    brosoc& t = thrower(0);
    begin();
    ObjectRef box(scene.instantiateTemplate("prefabs/grenade_box", {0, 0.15f, 3}, Quat{}));
    ASSERT_TRUE(box);
    // Read now, because the box is gone by the time the count is compared. The thrower starts at
    // 0, so it must end with exactly this amount.
    const int amount = box->getComponent<GrenadeBox>()->amount;
    frames(2);
    EXPECT_TRUE(box) << "out of reach";
    // Moves the player to half a metre in front of the box. Nothing is pressed, so contact alone
    // must hand over the grenades.
    player->transform().localPosition = {0, 0.9f, 2.5f};
    frames(3);
    EXPECT_FALSE(box);
    EXPECT_EQ(t.grenades, amount);
}

} // namespace
} // namespace grim::test
