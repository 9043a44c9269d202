// Bullets, the spread gun, physical pellets, the look-driven sway and the drawing sound, played headless.
#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/BulletScript.h"
#include "weapons/ShootGun.h"
#include "weapons/SoundDrop.h"
#include "weapons/pellet.h"
#include "weapons/swayc.h"
#include "zombies/Enemy.h"

namespace grim::test {

// Counts the "damage" messages its object receives.
class DamageTally : public Component {
    GRIM_COMPONENT(DamageTally, Component)
  public:
    int received = 0;
    void damage() { ++received; }
};

// Binds the message name to the method, so that a weapon sending "damage" by name reaches the
// tally without knowing its type.
GRIM_REGISTER(DamageTally) {
    t.message("damage", &DamageTally::damage);
}

namespace {

// Targets are placed relative to the shooter, then begin() starts the scene. Shots may destroy
// themselves while frames run, so tests follow them through an ObjectRef and not a plain
// reference.
class Projectiles : public ::testing::Test, public FirearmRig {
  protected:
    // A bullet at eye height beside the player, aiming along +z.
    BulletScript& bullet(bool withDecal = true, float lifetime = 1) {
        GameObject& o = scene.createObject("Bullet");
        // Targets for this bullet share its x of 5 and height of 1.6, so they lie straight ahead
        // of it.
        o.transform().localPosition = {5, 1.6f, 0};
        auto& b = o.addComponent<BulletScript>();
        // Without this the decal stays unset, a case the bullet must also survive.
        if (withDecal) b.decalHitWall = {"effects/decal"};
        b.bloodEffect = {"effects/blood"};
        b.lifetime = lifetime;
        return b;
    }
    Rigidbody& floating(GameObject& o, float mass = 1) {
        auto& rb = o.addComponent<Rigidbody>();
        // Gravity is off so that only the shot can set the body moving.
        rb.useGravity = false;
        rb.mass = mass;
        return rb;
    }
};

TEST_F(Projectiles, ABulletOnAZombieSendsDamageOnceAndGoes) {
    // The reference turns false once the object is destroyed, which makes the check at the end
    // valid after the bullet has gone.
    ObjectRef shot(&bullet().gameObject());
    GameObject& zombie = box("Zombie", {5, 1.6f, 4}, {1, 1, 1});
    zombie.tag = "Zombi";
    auto& tally = zombie.addComponent<DamageTally>();
    begin();
    frames(3);
    // Several frames have run, so a bullet that sent its message on each of them would count more
    // than 1.
    EXPECT_EQ(tally.received, 1);
    EXPECT_EQ(countObjects("Blood"), 1);
    EXPECT_FALSE(shot);
}

TEST_F(Projectiles, ABulletOnLevelGeometryLeavesAHoleAndSparksAndGoes) {
    BulletScript& b = bullet();
    b.iskraEffect = {"effects/sparks"};
    ObjectRef shot(&b.gameObject());
    // The tag decides the outcome: on "LevelPart" the bullet goes at once, while on an untagged
    // body it stays for its lifetime.
    box("Wall", {5, 1.6f, 4}, {3, 3, 1}).tag = "LevelPart";
    begin();
    frames(3);
    EXPECT_EQ(countObjects("BulletHole"), 1);
    EXPECT_EQ(countObjects("Sparks"), 1);
    EXPECT_FALSE(shot);
}

struct LifetimeCase {
    const char* name;
    bool withDecal;
};

class BulletLifetime : public Projectiles, public ::testing::WithParamInterface<LifetimeCase> {};

// With a lifetime of 1 s the bullet must still exist at 0.5 s and be gone at 1.1 s. Both cases
// expect the same, so neither the push nor the removal may depend on a decal being set.
TEST_P(BulletLifetime, OnAnUntaggedBodyItPushesUntilItsLifetimeEnds) {
    ObjectRef shot(&bullet(GetParam().withDecal, 1).gameObject());
    // The large mass keeps the wall from being carried far while the bullet goes on pushing it.
    Rigidbody& wall = floating(box("Wall", {5, 1.6f, 4}, {3, 3, 1}), 50);
    begin();
    seconds(0.5f);
    EXPECT_TRUE(shot);
    EXPECT_GT(wall.velocity().z, 0) << "pushed along the reversed normal, away from the bullet";
    seconds(0.6f);
    EXPECT_FALSE(shot) << "gone after its lifetime";
}

INSTANTIATE_TEST_SUITE_P(Decals, BulletLifetime,
                         ::testing::Values(LifetimeCase{"WithDecal", true},
                                           LifetimeCase{"WithoutDecal", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectiles, TheBulletTemplateRemovesItselfAfterATime) {
    begin();
    ObjectRef shot(
        scene.instantiateTemplate("prefabs/bullet", {5, 1.6f, 0}, Quat::lookRotation({0, 1, 0}, {0, 0, 1})));
    ASSERT_TRUE(shot);
    // Read now, because the component is gone with the bullet after the wait. Taking it from the
    // template keeps the test right when the value is retuned.
    const float lifetime = shot->getComponent<BulletScript>()->lifetime;
    // A lifetime of zero or less would leave nothing to wait for.
    ASSERT_GT(lifetime, 0);
    seconds(lifetime + 0.1f);
    EXPECT_FALSE(shot);
}

// ---- the spread gun
// -----------------------------------------------------------------------------------------

class SpreadGun : public Projectiles {
  protected:
    // A spread gun far from the level's origin (x 100), aiming along +z.
    ShootGun& gun(int pellets) {
        // The barrel is an object of its own at x 100, while the gun object stays at the origin. A
        // target at x 100 is hit only if the rays start from BarrelExit.
        GameObject& barrel = scene.createObject("Barrel");
        barrel.transform().localPosition = {100, 1.6f, 0};
        GameObject& o = scene.createObject("SpreadGun");
        auto& g = o.addComponent<ShootGun>();
        g.BarrelExit = &barrel;
        g.pelletCount = pellets;
        g.spreaAngle = 2;
        g.damage = 4;
        g.impactForce = 200;
        g.decalHitWall = {"effects/decal"};
        return g;
    }
};

struct PelletCase {
    int pellets;
    float hpLeft;
    int holes;
};

class SpreadGunPellets : public SpreadGun, public ::testing::WithParamInterface<PelletCase> {};

// Each pellet takes 4 and leaves one hole: 6 pellets leave 100 - 6 x 4 = 76 and 6 holes, and 0
// pellets change nothing.
TEST_P(SpreadGunPellets, EveryPelletWearsTheEnemyDown) {
    gun(GetParam().pellets);
    // The exact counts need every ray to land, so the face is much wider than the spread at this
    // distance.
    GameObject& target = box("Enemy", {100, 1.6f, 5}, {3, 3, 1});
    auto& enemy = target.addComponent<Enemy>();
    enemy.hp = 100;
    begin();
    tap("Fire1");
    EXPECT_FLOAT_EQ(enemy.hp, GetParam().hpLeft);
    EXPECT_EQ(countObjects("BulletHole"), GetParam().holes);
}

INSTANTIATE_TEST_SUITE_P(Counts, SpreadGunPellets,
                         ::testing::Values(PelletCase{0, 100, 0}, PelletCase{1, 96, 1}, PelletCase{6, 76, 6}),
                         [](const auto& info) { return "Pellets" + std::to_string(info.param.pellets); });

// The distance from the origin is what gives this test its force. A push along the hit point's
// position, about (100, 1.6, 5), would go mostly sideways in x, while the reversed normal of the
// near face points along +z.
TEST_F(SpreadGun, PushesABodyAlongTheReversedNormalWhereverTheLevelsOriginIs) {
    gun(3);
    Rigidbody& crate = floating(box("Crate", {100, 1.6f, 5}, {3, 3, 1}));
    begin();
    tap("Fire1");
    frames(2);
    EXPECT_GT(crate.velocity().z, 0.5f);
    EXPECT_NEAR(crate.velocity().x, 0, 0.05f) << "not towards the hit point's own position";
}

// The enemy's top is at y 1 and the pellet's underside at 1.25, so it lands after roughly 0.23 s
// and then rests there for over a second. Contact that hurt again would leave 86 or less, not 100
// - 7 = 93.
TEST_F(Projectiles, APelletHurtsTheEnemyItLandsOnOnce) {
    GameObject& target = box("Enemy", {5, 0.5f, 5}, {2, 1, 2});
    auto& enemy = target.addComponent<Enemy>();
    enemy.hp = 100;
    GameObject& shot = scene.createObject("Pellet");
    shot.transform().localPosition = {5, 1.3f, 5};
    shot.addComponent<SphereCollider>().radius = 0.05f;
    shot.addComponent<Rigidbody>().mass = 0.05f;
    shot.addComponent<pellet>().damage = 7;
    begin();
    seconds(1.5f); // falls, lands and rests on the enemy
    EXPECT_FLOAT_EQ(enemy.hp, 93);
}

// ---- sway and the drawing sound -------------------------------------------------------------------------

TEST_F(Projectiles, SwayComesBackToRestWithoutLookMovement) {
    GameObject& model = scene.createObject("Model", weapons);
    // The model starts exactly at the sway's defaultPosition, so any offset seen later comes from
    // the look movement.
    model.transform().localPosition = {0.2f, -0.1f, 0.5f};
    GameObject& o = scene.createObject("Sway");
    auto& sway = o.addComponent<swayc>();
    sway.gun = &model;
    sway.defaultPosition = {0.2f, -0.1f, 0.5f};
    sway.moveAmount = 1;
    begin();
    // A single burst of motion: one frame shows the push, and the 3 s without input that follow
    // must bring the model back.
    input.addMouseMotion({400, 0});
    frames(1);
    EXPECT_GT(model.transform().localPosition.x, 0.2f) << "pushed by the look";
    seconds(3);
    EXPECT_NEAR(model.transform().localPosition.x, 0.2f, 1e-3);
    EXPECT_NEAR(model.transform().localPosition.y, -0.1f, 1e-3);
    // Stops the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(overlay.calls.empty());
    EXPECT_EQ(overlay.calls.back().text, swayc::kHint);
}

TEST_F(Projectiles, TheDrawingSoundPlaysAfterAPauseAndNotWhenPutAwayFirst) {
    GameObject& weapon = scene.createObject("Weapon", weapons);
    auto& source = weapon.addComponent<AudioSource>();
    source.clip = {"sounds/cock"};
    weapon.addComponent<SoundDrop>().Vzvod = &source;
    begin();
    seconds(0.6f);
    // Together with the next check this brackets the pause: silent at 0.6 s, played once by 0.8 s.
    EXPECT_EQ(source.playCount(), 0u);
    seconds(0.2f);
    EXPECT_EQ(source.playCount(), 1u) << "0.7 s after being drawn";

    // Hiding and showing the weapon counts as drawing it anew and starts another pause.
    weapon.setActive(false);
    weapon.setActive(true);
    seconds(0.4f);
    weapon.setActive(false); // put away within the pause
    // Long enough for the pause to have run out, had it kept counting while the weapon was away.
    seconds(1);
    weapon.setActive(true);
    seconds(0.6f);
    // The pause starts over on each drawing. Had it resumed from the earlier 0.4 s, the sound
    // would have come 0.3 s into this wait.
    EXPECT_EQ(source.playCount(), 1u) << "the cancelled one never plays";
    seconds(0.2f);
    EXPECT_EQ(source.playCount(), 2u);
}

} // namespace
} // namespace grim::test
