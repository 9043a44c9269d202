// How damage arrives: hit zones and their factors, destructible barrels with their fire, blast and chains,
// and the staged destructible.
#include <cmath>

#include "ZombieRig.h"
#include "zombies/Health.h"
#include "zombies/HealthGener.h"
#include "zombies/InputDamage.h"

namespace grim::test {
namespace {

// ---- hit zones -----------------------------------------------------------------------------------------

struct ZoneCase {
    const char* what;
    // The hit's amount is multiplied by this before it is taken off: 12.5 at factor 2 costs 25, so
    // 100 becomes 75.
    int multipler;
    float hp;
    float amount;
    // hp - multipler * amount with no floor at zero: 10 - 1 * 30 gives -20.
    float hpAfter;
    // Expected only where hit points above zero remain after the hit.
    bool alerted;
    friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.what; }
};

class HitZone : public ::testing::TestWithParam<ZoneCase> {};

// The scene is never begun, so no frame runs and the direct call to Hit is the only thing that can
// change the owner.
TEST_P(HitZone, LowersTheOwnersHitPointsByTheFactorAndAlertsALivingOwner) {
    const ZoneCase c = GetParam();
    Scene scene;
    GameObject& zombie = scene.createObject("Zombie");
    AI& owner = zombie.addComponent<AI>();
    owner.HP = c.hp;
    InputDamage& zone = scene.createObject("Zone", &zombie).addComponent<InputDamage>();
    // The owner is linked by hand; being a child of the zombie is not relied on here.
    zone.ai = &owner;
    zone.multipler = c.multipler;
    zone.Hit(c.amount);
    EXPECT_FLOAT_EQ(owner.HP, c.hpAfter);
    EXPECT_EQ(owner.isAware, c.alerted);
}

// The factor 0 row shows that the alert does not depend on any loss: 100 - 0 * 40 leaves 100, yet
// the owner notices. The row that ends at exactly 0 (50 - 2 * 25) fixes the boundary: zero already
// counts as dead.
INSTANTIATE_TEST_SUITE_P(Table, HitZone,
                         ::testing::Values(ZoneCase{"factor_2", 2, 100, 12.5f, 75, true},
                                           ZoneCase{"factor_0_still_alerts", 0, 100, 40, 100, true},
                                           ZoneCase{"head_factor_4", 4, 100, 10, 60, true},
                                           ZoneCase{"exactly_to_zero_does_not_alert", 2, 50, 25, 0, false},
                                           ZoneCase{"below_zero_does_not_alert", 1, 10, 30, -20, false},
                                           ZoneCase{"corpse_keeps_losing", 3, -20, 10, -50, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(HitZoneWithoutOwner, IgnoresTheHit) {
    Scene scene;
    InputDamage& zone = scene.createObject("Zone").addComponent<InputDamage>();
    zone.multipler = 3;
    zone.Hit(10); // nothing to pass it to, and no crash
    EXPECT_FALSE(zone.ai);
}

// ---- destructible objects --------------------------------------------------------------------------------

class Barrels : public ZombieRig {
protected:
    // A barrel on the floor with its flames and everything it leaves behind; its health at `health`.
    Health& barrel(const std::string& name, Vec3 position, float health = 100) {
        // The box is 0.9 high and centred on its position, so the tests put barrels at y = 0.45 to
        // stand them on the floor.
        GameObject& b = box(name, position, {0.6f, 0.9f, 0.6f}, "Expoz");
        GameObject& flames = scene.createObject("Fire", &b);
        // Off at the start, so that a test finding the flames active knows the barrel lit them.
        flames.setActive(false);
        Health& h = b.addComponent<Health>();
        // This is the running health, not an upper limit: every "damage" message lowers it, from
        // 100 to 50 and then to 0.
        h.maxHealth = health;
        h.fire = &flames;
        // What the blast deals to others through their hit zones; the barrel's own loss per
        // message is a separate 50.
        h.Damage = 30;
        h.replaceWhenDead = true;
        h.deadReplacement.id = "prefabs/barrel_wreck";
        h.makeExplosion = true;
        h.explosion.id = "effects/explosion";
        return h;
    }
    // A loose crate lying still at `position`, out of gravity's way so that only the blast moves it.
    Rigidbody& crate(const std::string& name, Vec3 position) {
        GameObject& c = scene.createObject(name);
        c.transform().localPosition = position;
        c.addComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
        Rigidbody& body = c.addComponent<Rigidbody>();
        body.useGravity = false;
        return body;
    }
    // Compares the whole name across all of the scene's objects, so what a barrel leaves behind
    // must keep the exact names the tests ask for.
    int count(const std::string& name) const {
        int n = 0;
        scene.forEachObject([&](GameObject& o) { n += o.name == name; });
        return n;
    }
};

TEST_F(Barrels, CatchesFireAtHalfAndExplodesAtZero) {
    floor(40);
    Health& h = barrel("Barrel", {0, 0.45f, 0});
    GameObject& object = h.gameObject();
    // Both h and object dangle once the barrel is removed. The anchor outlives it and its target
    // turns null, so after the second message only the anchor may be asked.
    AnchorPtr alive = object.anchor();
    scene.begin();

    // Takes 50 of the 100, landing exactly on half, which is already enough to light the flames.
    object.sendMessage("damage");
    frames(1);
    EXPECT_EQ(h.maxHealth, 50);
    EXPECT_TRUE(h.fire->activeSelf()) << "burning at half health";
    EXPECT_FALSE(h.dead);

    object.sendMessage("damage");
    frames(1);
    EXPECT_FALSE(alive->target) << "removed at the end of the frame it died in";
    // The wreck is a new object made from the template, so it has to be looked up by name; it must
    // stand where the barrel stood.
    GameObject* wreck = scene.findByName("BarrelWreck");
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->transform().position(), (Vec3{0, 0.45f, 0}));
    EXPECT_EQ(count("Explosion"), 1);
    seconds(2.1f);
    EXPECT_EQ(count("Explosion"), 0) << "the effect clears itself away";
    EXPECT_EQ(count("BarrelWreck"), 1) << "the wreck stays";
}

TEST_F(Barrels, TheBlastPushesBodiesTwiceAndHurtsZonesAndThePlayerOncePerCollider) {
    floor(40);
    // Starting at zero health makes the barrel die in its first update without any message, so
    // nothing but the blast acts on the others.
    Health& h = barrel("Barrel", {0, 0.45f, 0}, 0);
    h.radius = 10;
    h.force = 700;
    // At the barrel's own height, so the push is purely along x and the z check below can expect
    // zero.
    Rigidbody& near = crate("Near", {4, 0.45f, 0});
    // Even its nearest face, at 10.5 - 0.2 = 10.3, lies outside the radius of 10.
    Rigidbody& far = crate("Far", {0, 0.45f, 10.5f});
    // A hit zone with factor 2 on a zombie brain (just the brain: no body of its own).
    GameObject& z = scene.createObject("Zombie");
    z.tag = "Zombi";
    z.transform().localPosition = {0, 0.9f, -3};
    AI& brain = z.addComponent<AI>();
    brain.HP = 100;
    // One collider only, so the blast reaches the zone once.
    z.addComponent<BoxCollider>();
    z.addComponent<InputDamage>().multipler = 2;
    z.getComponent<InputDamage>()->ai = &brain;
    // The player with two solid colliders in the blast (and a trigger volume, which blasts do not see).
    GameObject& p = player(-3, 0);
    // The second solid collider doubles the player's loss, since the blast counts colliders and
    // not objects.
    p.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    scene.begin();
    frames(1); // the barrel dies in this frame's update; the force acts in the next physics step
    frames(1);

    // Both passes: 2 × force × (1 − 4/10) for one step of 0.02 s on 1 kg, straight away from the blast.
    const float expected = 2 * 700 * (1 - 4.f / 10) * kFrame / near.mass;
    EXPECT_NEAR(near.velocity().x, expected, 0.05f);
    EXPECT_NEAR(near.velocity().z, 0, 0.01f);
    EXPECT_EQ(far.velocity(), Vec3{}) << "outside the radius";
    // The 2 is the zone's factor, not the two passes of the push: 100 - 2 * 30 leaves 40.
    EXPECT_FLOAT_EQ(brain.HP, 100 - 2 * 30) << "the blast's Damage through the zone's factor";
    EXPECT_TRUE(brain.isAware);
    EXPECT_EQ(p.getComponent<Character>()->HP, 100 - 2 * Character::kMessageDamage)
        << "once per solid collider";
}

// The second barrel has 50 left and stands 5 away, half the radius. Losing only the blast's Damage
// of 30 would leave it 20, so it must take the full 50 of a "damage" message to go off.
TEST_F(Barrels, ABarrelKilledByABlastGoesOffByTheNextFrame) {
    floor(40);
    Health& first = barrel("First", {0, 0.45f, 0}, 50);
    Health& second = barrel("Second", {5, 0.45f, 0}, 50);
    first.radius = second.radius = 10;
    AnchorPtr secondAlive = second.gameObject().anchor();
    scene.begin();
    first.damage();
    // Two frames, because the second barrel may already have had its update when the first one
    // explodes, and then dies in the next.
    frames(2);
    EXPECT_FALSE(secondAlive->target);
    EXPECT_EQ(count("BarrelWreck"), 2);
    EXPECT_EQ(count("Explosion"), 2);
}

TEST_F(Barrels, OneThatCannotDieBurnsOnBelowZero) {
    floor(40);
    Health& h = barrel("Barrel", {0, 0.45f, 0});
    h.canDie = false;
    scene.begin();
    // Four messages of 50 take 100 down to -100; the second that follows gives it many updates in
    // which it could wrongly die.
    for (int i = 0; i < 4; ++i)
        h.gameObject().sendMessage("damage");
    seconds(1);
    EXPECT_EQ(h.maxHealth, -100);
    EXPECT_FALSE(h.dead);
    EXPECT_TRUE(h.fire->activeSelf());
    EXPECT_EQ(count("BarrelWreck"), 0);
}

TEST_F(Barrels, MissingPiecesAreSkipped) {
    floor(40);
    GameObject& b = box("Bare", {0, 0.45f, 0}, {0.6f, 0.9f, 0.6f});
    Health& h = b.addComponent<Health>();
    h.maxHealth = 0;
    // Each flag is on while its template id is empty, so the barrel must still be removed without
    // spawning anything.
    h.replaceWhenDead = h.makeExplosion = true; // but nothing named to spawn, and no flames
    AnchorPtr alive = b.anchor();
    scene.begin();
    frames(1);
    EXPECT_FALSE(alive->target);
}

TEST_F(Barrels, TheShippedBarrelLeavesItsWreckAndExplosion) {
    floor(40);
    // Checks the template's own values: its flames must be linked and off, one message must light
    // them and a second must destroy it.
    GameObject* b = scene.instantiateTemplate("prefabs/barrel", {0, 0.45f, 0}, Quat::identity());
    ASSERT_NE(b, nullptr);
    Health& h = *b->getComponent<Health>();
    ASSERT_TRUE(h.fire);
    EXPECT_FALSE(h.fire->activeSelf());
    scene.begin();
    b->sendMessage("damage");
    frames(1);
    EXPECT_TRUE(h.fire->activeSelf());
    b->sendMessage("damage");
    frames(2);
    EXPECT_EQ(count("BarrelWreck"), 1);
    EXPECT_EQ(count("Explosion"), 1);
}

// ---- staged destructible ---------------------------------------------------------------------------------

struct StageCase {
    int messages;
    // Each message costs 20 from a start of 100, so three leave 40 and seven leave -40.
    float health;
    bool firstStage;  // SetActiveObj switched on
    bool secondStage; // DestroyObj switched off
    friend void PrintTo(const StageCase& c, std::ostream* os) { *os << c.messages << " messages"; }
};

class Stages : public ::testing::TestWithParam<StageCase> {};

TEST_P(Stages, SwitchOnAtHalfAndOffAtZero) {
    const StageCase c = GetParam();
    Scene scene;
    GameObject& machine = scene.createObject("Machine");
    HealthGener& g = machine.addComponent<HealthGener>();
    GameObject& sparks = scene.createObject("Sparks");
    sparks.setActive(false);
    // The empty entry must be passed over, as in the other list.
    g.SetActiveObj = {&sparks, nullptr};
    std::vector<GameObject*> parts;
    for (const char* name : {"Motor", "Belt", "Lamp"})
        parts.push_back(&scene.createObject(name));
    g.DestroyObj = {parts[0], nullptr, parts[1], parts[2]}; // a missing entry is skipped
    scene.begin();
    for (int i = 0; i < c.messages; ++i)
        machine.sendMessage("damage");
    // The stages are looked at after a full frame, so they may be switched by the message or by
    // the update.
    scene.frame(kFrame);
    EXPECT_EQ(g.maxHealth, c.health);
    EXPECT_EQ(sparks.activeSelf(), c.firstStage);
    for (GameObject* part : parts)
        EXPECT_EQ(part->activeSelf(), !c.secondStage) << part->name;
    EXPECT_TRUE(machine.activeSelf()) << "it never dies";
}

// Steps of 20 never land on 50: the first stage is off at 60 and on at 40. The second stays off at
// 20 and comes at exactly 0, and health below zero changes nothing more.
INSTANTIATE_TEST_SUITE_P(Table, Stages,
                         ::testing::Values(StageCase{2, 60, false, false}, StageCase{3, 40, true, false},
                                           StageCase{4, 20, true, false}, StageCase{5, 0, true, true},
                                           StageCase{7, -40, true, true}),
                         [](const auto& info) { return std::to_string(info.param.messages) + "_messages"; });

} // namespace
} // namespace grim::test
