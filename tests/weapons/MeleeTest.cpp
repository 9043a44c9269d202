// The axe and the empty hands played headless: the damage of a hit, the swing's recovery, what a swing
// does to what it meets, the read-out and the sight, a swing cut short by putting the axe away, and the
// hands' strike.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "player/Character.h"
#include "weapons/AxeScript.h"
#include "weapons/Expoz.h"
#include "weapons/GunHands.h"
#include "zombies/AI.h"
#include "zombies/InputDamage.h"

namespace grim::test {
namespace {

// Matching by clip id lets the swing and the impact sounds, which go through the same source, be
// counted apart; a clip that was not played gives 0.
int oneShotsOf(const AudioSource& source, const std::string& clip) {
    const auto& shots = source.oneShots();
    return static_cast<int>(std::count_if(shots.begin(), shots.end(),
                                          [&](const AudioSource::OneShot& s) { return s.clip.id == clip; }));
}

// Most tests build the axe and its target first, call begin(), and only then press "Fire1". Hit
// points are compared before and after, so a target has to stand in place before the press.
class Melee : public ::testing::Test, public FirearmRig {
  protected:
    // Set by axe(); it stays null in a test that makes its weapon another way.
    GameObject* sight = nullptr;

    // The axe under the camera, reaching 3 m; what it swings at stands 2 m ahead at eye height (y 1.6).
    AxeScript& axe(int minDamage = 10, int maxDamage = 20) {
        // The sight starts hidden, so finding it active later shows that the axe switched it on.
        sight = &scene.createObject("Prizel");
        sight->setActive(false);
        GameObject& o = scene.createObject("Axe", weapons);
        o.tag = "Axe";
        o.addComponent<AudioSource>();
        GameObject& hands = scene.createObject("Hands", &o);
        hands.addComponent<Animator>().controller = {"animators/hands_axe"};
        auto& a = o.addComponent<AxeScript>();
        // The upper bound is exclusive: 10 and 20 deal 10 to 19, and a test that needs a fixed
        // damage n passes n and n + 1.
        a.minDamage = minDamage;
        a.maxDamage = maxDamage;
        a.distanse = 3;
        a.Force = 50;
        a.Swing = {"sounds/axe_swing"};
        a.Ydars = {"sounds/axe_hit"};
        a.bloodEffect = {"effects/blood"};
        a.prizel = sight;
        a.pms = movement;
        return a;
    }
    AudioSource& audio(AxeScript& a) { return *a.getComponent<AudioSource>(); }

    // A zombie hit zone ahead whose idle owner only keeps hit points.
    AI& zone(float hp = 1e6f) {
        // The hit points live on a different object from the collider, so a swing reaches them
        // only through the zone's ai pointer.
        GameObject& owner = scene.createObject("Owner");
        owner.setActive(false);
        AI& ai = owner.addComponent<AI>();
        // The default outlasts long tests: 60 hits of at most 19 take 1140. A million is also
        // small enough for a float to hold whole numbers exactly, so the difference between two
        // readings has no rounding in it.
        ai.HP = hp;
        auto& z = box("Zone", {0, 1.6f, 2}, {1, 1, 1}).addComponent<InputDamage>();
        z.ai = &ai;
        // A multiplier of 1 makes the loss of HP equal to the axe's own damage.
        z.multipler = 1;
        return ai;
    }
    // A loose body ahead, floating.
    Rigidbody& looseBody(GameObject& o) {
        auto& rb = o.addComponent<Rigidbody>();
        // Without gravity, the velocity a test reads comes from the push and not from falling.
        rb.useGravity = false;
        rb.mass = 1;
        return rb;
    }
    void swingAndRecover() {
        tap("Fire1");
        // The margin of 0.05 s carries the clock past the recovery, so that the next press is not
        // swallowed by it.
        seconds(AxeScript::kRecovery + 0.05f);
    }
};

struct DamageCase {
    int minDamage, maxDamage;
    int lowest, highest; // over many hits, both reached
};

class AxeDamage : public Melee, public ::testing::WithParamInterface<DamageCase> {};

// The ends of the range are found by sampling. If the ten values from 10 to 19 are equally likely,
// 60 hits miss a given one with a chance of 0.9^60, about 0.2 %; fewer swings or a wider range
// would make a false failure more likely.
TEST_P(AxeDamage, IsAWholeNumberFromMinUpToMaxLessOne) {
    const DamageCase c = GetParam();
    axe(c.minDamage, c.maxDamage);
    AI& owner = zone();
    begin();
    // Both start outside the possible damage, so the first hit replaces them.
    int lowest = 1 << 30, highest = -1;
    for (int i = 0; i < 60; ++i) {
        const float before = owner.HP;
        swingAndRecover();
        const float dealt = before - owner.HP;
        // The cast drops any fraction: 12.5 would be compared with 12 and fail. It stops the test
        // because the casts below would hide the fraction.
        ASSERT_EQ(dealt, static_cast<float>(static_cast<int>(dealt))) << "a whole number";
        lowest = std::min(lowest, static_cast<int>(dealt));
        highest = std::max(highest, static_cast<int>(dealt));
    }
    EXPECT_EQ(lowest, c.lowest);
    EXPECT_EQ(highest, c.highest);
}

// Equal bounds deal that very number, 15, and neighbouring bounds leave only the lower one, 7.
INSTANTIATE_TEST_SUITE_P(Ranges, AxeDamage,
                         ::testing::Values(DamageCase{10, 20, 10, 19}, DamageCase{15, 15, 15, 15},
                                           DamageCase{7, 8, 7, 7}),
                         [](const auto& info) {
                             // Test names must be unique and hold only letters and digits, as in
                             // From10To20.
                             return "From" + std::to_string(info.param.minDamage) + "To" +
                                    std::to_string(info.param.maxDamage);
                         });

TEST_F(Melee, AZombieHitBleedsAndSoundsOfFlesh) {
    // The range 12 to 13 leaves 12 as the only damage, so HP ends at 100 - 12 = 88.
    AxeScript& a = axe(12, 13);
    AI& owner = zone(100);
    begin();
    tap("Fire1");
    EXPECT_FLOAT_EQ(owner.HP, 88);
    EXPECT_EQ(countObjects("Blood"), 1);
    EXPECT_EQ(oneShotsOf(audio(a), "sounds/axe_swing"), 1);
    // The flesh sound takes the place of the axe's own impact sound, which therefore counts 0
    // below.
    EXPECT_EQ(oneShotsOf(audio(a), AxeScript::kFleshHit), 1);
    EXPECT_EQ(oneShotsOf(audio(a), "sounds/axe_hit"), 0);
}

struct StrengthCase {
    float bonus; // strength over the base value
    float dealt; // by a 10 hit
};

class AxeStrength : public Melee, public ::testing::WithParamInterface<StrengthCase> {};

// The base hit is fixed at 10. A bonus of 10 gives 1.2 x 10 = 12; a bonus of 100 would give 3x but
// is held at 2x, so 20; a bonus of -40 would give 0.2x but is raised to 0.5x, so 5.
TEST_P(AxeStrength, ScalesTheWholeNumberDamage) {
    Character& character = player->addComponent<Character>();
    axe(10, 11);
    AI& owner = zone(1000);
    begin();
    // The bonus arrives after begin(), so strength that changes during play is covered too.
    character.Strength.AddModifier(StatModifier(GetParam().bonus, StatModType::Flat));
    character.UpdateStatValues();
    tap("Fire1");
    EXPECT_FLOAT_EQ(1000 - owner.HP, GetParam().dealt);
}

// +2 % a point over the base, within 0.5x .. 2x.
INSTANTIATE_TEST_SUITE_P(Points, AxeStrength,
                         ::testing::Values(StrengthCase{0, 10}, StrengthCase{10, 12}, StrengthCase{100, 20},
                                           StrengthCase{-40, 5}),
                         [](const auto& info) { return "Bonus" + std::to_string(info.index); });

// The early press is dropped, not queued: HP goes 100, 95, 95, and then 90 on the third press. A
// queued swing would have left 85.
TEST_F(Melee, TwoPressesWithinTheRecoverySwingOnce) {
    AxeScript& a = axe(5, 6);
    AI& owner = zone(100);
    begin();
    tap("Fire1");
    EXPECT_TRUE(a.isSwinging);
    frames(3);
    tap("Fire1"); // 0.08 s after the first
    EXPECT_FLOAT_EQ(owner.HP, 95);
    seconds(0.2f);
    EXPECT_FALSE(a.isSwinging);
    tap("Fire1");
    EXPECT_FLOAT_EQ(owner.HP, 90) << "ready again after the recovery";
}

// With no target in the scene, this shows that the sound and the recovery do not depend on a hit.
TEST_F(Melee, ASwingAtNothingStillSoundsAndRecovers) {
    AxeScript& a = axe();
    begin();
    tap("Fire1");
    EXPECT_EQ(oneShotsOf(audio(a), "sounds/axe_swing"), 1);
    EXPECT_TRUE(a.isSwinging);
    seconds(0.25f);
    EXPECT_FALSE(a.isSwinging);
}

// The loss is 100 a swing, whatever the axe's range of 10 to 20 says. The explosive's maxHealth is
// its running health: 350, 250, 150.
TEST_F(Melee, AnExplosiveGetsOneDamagePerSwing) {
    AxeScript& a = axe();
    GameObject& barrel = box("Barrel", {0, 1.6f, 2}, {1, 1, 1});
    barrel.tag = "Expoz";
    Expoz& explosive = barrel.addComponent<Expoz>();
    explosive.maxHealth = 350;
    begin();
    swingAndRecover();
    EXPECT_FLOAT_EQ(explosive.maxHealth, 250);
    EXPECT_EQ(oneShotsOf(audio(a), "sounds/axe_hit"), 1);
    swingAndRecover();
    EXPECT_FLOAT_EQ(explosive.maxHealth, 150);
}

struct BodyCase {
    const char* name;
    const char* tag;
    // How many times the axe's impact clip plays for one swing; the count depends on the tag.
    int impactSounds;
};

class AxeOnABody : public Melee, public ::testing::WithParamInterface<BodyCase> {};

// The face turned to the player has a normal along -z, so its reverse is +z: the crate must gain
// speed in z and next to none in x.
TEST_P(AxeOnABody, PushesItAwayAlongTheReversedNormal) {
    AxeScript& a = axe();
    GameObject& crate = box("Crate", {0, 1.6f, 2}, {1, 1, 1});
    crate.tag = GetParam().tag;
    Rigidbody& rb = looseBody(crate);
    begin();
    tap("Fire1");
    EXPECT_EQ(oneShotsOf(audio(a), "sounds/axe_hit"), GetParam().impactSounds);
    // The push shows up as velocity only once physics has stepped, hence the frames before reading
    // it.
    frames(2);
    EXPECT_GT(rb.velocity().z, 0.1f) << "away from the player";
    EXPECT_NEAR(rb.velocity().x, 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Tags, AxeOnABody,
                         ::testing::Values(BodyCase{"Untagged", "", 1},
                                           BodyCase{"LevelPart", "LevelPart", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Melee, ShowsZeroOverZeroAndTheSight) {
    // The text of a firearm drawn earlier; the axe has to overwrite it without any press.
    ammoText->text = "30/90";
    axe();
    begin();
    EXPECT_EQ(ammoText->text, "0/0");
    EXPECT_TRUE(sight->activeSelf());
}

TEST_F(Melee, HiddenMidSwingAndDrawnAgainCanSwing) {
    AxeScript& a = axe(5, 6);
    AI& owner = zone(100);
    begin();
    tap("Fire1");
    a.gameObject().setActive(false); // put away within the recovery: the swing routine ends
    // Longer than the recovery, but spent inactive, where the ended routine cannot clear
    // isSwinging. If the flag stayed set, the axe would refuse every later swing.
    seconds(0.5f);
    a.gameObject().setActive(true);
    frames(1);
    EXPECT_FALSE(a.isSwinging);
    tap("Fire1");
    // Two swings of 5 landed, one before hiding and one after.
    EXPECT_FLOAT_EQ(owner.HP, 90);
}

// The axe is made from its template after begin(), as if handed out during play, and its damage
// bounds are read from the copy, so retuning the template does not break the test.
TEST_F(Melee, TheAxeTemplateSwingsAndPosesItsModel) {
    AI& owner = zone(1000);
    begin();
    GameObject* copy =
        scene.instantiateTemplate("weapons/axe", camera->transform().position(), Quat{}, weapons);
    ASSERT_NE(copy, nullptr);
    AxeScript& a = *copy->getComponent<AxeScript>();
    GameObject* model = copy->findChild("Model");
    ASSERT_NE(model, nullptr);
    // The animator gets a frame to pose the model before the rest rotation is recorded.
    frames(1);
    const Quat rest = model->transform().localRotation;
    tap("Fire1");
    const float dealt = 1000 - owner.HP;
    EXPECT_GE(dealt, a.minDamage);
    EXPECT_LT(dealt, a.maxDamage);
    EXPECT_EQ(oneShotsOf(audio(a), "sounds/axe_swing"), 1);
    frames(5);
    EXPECT_GT(angleBetween(model->transform().localRotation, rest), 10) << "the model swings";
}

// The strike follows the held button, so this uses hold() and not tap(). After release, half a
// second lets the last strike run out; a flag left set would keep the hands from returning to
// idle.
TEST_F(Melee, EmptyHandsStrikeWhileHeldAndRestAfter) {
    GameObject& o = scene.createObject("Hands", weapons);
    auto& animator = o.addComponent<Animator>();
    animator.controller = {"animators/hands_empty"};
    auto& hands = o.addComponent<GunHands>();
    hands.handsAnimator = &animator;
    begin();
    EXPECT_TRUE(animator.isInState("idle"));
    hold("Fire1", true);
    frames(10);
    EXPECT_TRUE(animator.isInState("attack"));
    hold("Fire1", false);
    seconds(0.5f);
    EXPECT_FALSE(animator.getBool("meeleAttack")) << "every strike has ended";
    EXPECT_TRUE(animator.isInState("idle"));
}

} // namespace
} // namespace grim::test
