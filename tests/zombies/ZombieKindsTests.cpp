// The other zombie kinds on their shipped templates: the second brain (the chase by distance on its beat,
// "damage" and fire, crawling, the corpse), the straight chaser and its ragdoll copy, the clip-animated
// chaser and the simple enemy.
#include <cmath>

#include "ZombieRig.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "zombies/AI2.h"
#include "zombies/CorpseFade.h"
#include "zombies/Enemy.h"
#include "zombies/Zombi.h"
#include "zombies/ZombiAI.h"
#include "zombies/ZombieCap.h"

namespace grim::test {
namespace {

class ZombieKinds : public ZombieRig {
protected:
    // Loads a shipped template at standing height and returns its brain, which has to sit on the
    // template's root object. The scene owns the object, so the reference ends with it.
    template <class Brain> Brain& spawn(const char* id, float x, float z, float yaw = 0) {
        GameObject* o = scene.instantiateTemplate(id, {x, kStandHeight, z}, Quat::fromEuler(0, yaw, 0));
        EXPECT_NE(o, nullptr) << id << " did not load";
        return *o->getComponent<Brain>();
    }
    AI2& runner(float x, float z, float yaw = 0) { return spawn<AI2>("prefabs/zombie_runner", x, z, yaw); }
    Zombi& chaser(float x, float z) { return spawn<Zombi>("prefabs/zombi", x, z); }

    // A flame volume switched on round the zombie for a few frames, then taken away.
    void burn(const Component& zombie) {
        // Costs a zombie 10 hit points per call although it burns for three frames, as the flame
        // tables show: entering the flame counts, not the time spent in it. Destroying the flame
        // and running one more frame makes the next call a new entry.
        GameObject& flame = scene.createObject("Flame");
        flame.setActive(false); // built whole before the physics hears of it
        flame.tag = "Fire";
        flame.transform().localPosition = zombie.transform().position();
        auto& volume = flame.addComponent<SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 0.3f;
        flame.setActive(true);
        frames(3);
        scene.destroy(flame);
        frames(1);
    }
    // Counts the matches instead of finding the first, so a corpse spawned twice would be noticed.
    int rootsNamed(const char* name) const {
        int n = 0;
        for (const auto& o : scene.roots())
            if (o->name == name) ++n;
        return n;
    }
};

// ---- the second brain -----------------------------------------------------------------------------------

struct WoundCase {
    const char* what;
    float hp;
    int messages, flames;
    // The hit points expected afterwards, which may be below zero.
    float left;
    friend void PrintTo(const WoundCase& c, std::ostream* os) { *os << c.what; }
};

class RunnerWounds : public ZombieKinds, public ::testing::WithParamInterface<WoundCase> {};

// Applies the messages first and the flames after them, then compares the hit points and, one
// frame later, whether the runner is dead.
TEST_P(RunnerWounds, FortyPerDamageMessageTenPerFlame) {
    const WoundCase c = GetParam();
    floor(40);
    AI2& z = runner(0, 0);
    z.HP = c.hp;
    // About 21 units away, well beyond the 11 at which the chase table below expects no chase.
    player(15, 15);
    scene.begin();
    frames(1);
    for (int i = 0; i < c.messages; ++i)
        z.gameObject().sendMessage("damage");
    for (int i = 0; i < c.flames; ++i)
        burn(z);
    EXPECT_FLOAT_EQ(z.HP, c.left);
    frames(1);
    EXPECT_EQ(z.dead(), c.left <= 0);
}

// Damage is not clamped at zero: three messages take 100 to -20. Exactly zero is already dead, as
// with 40 - 40 and with 50 - 40 - 10.
INSTANTIATE_TEST_SUITE_P(Table, RunnerWounds,
                         ::testing::Values(WoundCase{"one_message", 100, 1, 0, 60},
                                           WoundCase{"three_messages_kill_100", 100, 3, 0, -20},
                                           WoundCase{"two_messages_leave_90_at_10", 90, 2, 0, 10},
                                           WoundCase{"forty_dies_to_one", 40, 1, 0, 0},
                                           WoundCase{"two_flames", 100, 0, 2, 80},
                                           WoundCase{"message_and_flame", 50, 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

struct ChaseCase {
    const char* what;
    float distance;
    bool chases;
    friend void PrintTo(const ChaseCase& c, std::ostream* os) { *os << c.what; }
};

class RunnerChase : public ZombieKinds, public ::testing::WithParamInterface<ChaseCase> {};

// Rules out sight twice over, by turning the runner away and by putting a wall between the two, so
// only the distance can start the chase.
TEST_P(RunnerChase, GoesForThePlayerWithinViewDistanceSightOrNot) {
    const ChaseCase c = GetParam();
    floor(60);
    AI2& z = runner(0, 0, 180); // facing away from the player
    player(0, c.distance);
    box("Wall", {0, 1.5f, 2}, {6, 3, 0.3f});
    z.stop = true;
    z.timer = 1000; // an idle mood that lasts: only the chase moves it
    scene.begin();
    frames(1);
    // Holds for the far row as well, since the distance that settles the matter is first looked at
    // on the beat.
    EXPECT_EQ(z.isAware, true) << "aware by distance alone until the first beat";
    seconds(2);
    EXPECT_EQ(animatorBool(z, "Aware"), c.chases);
    if (c.chases) {
        // The player stands at x = 0, so z alone tells whether the destination is near it.
        EXPECT_LT(std::fabs(z.agent->destination().z - c.distance), 1.f) << "heading for the player";
        EXPECT_FLOAT_EQ(z.agent->speed, z.chaseSpeed);
        EXPECT_EQ(z.audioSource->oneShots().size(), 1u) << "roars once on coming in range";
    } else {
        EXPECT_FLOAT_EQ(z.agent->speed, z.wanderSpeed);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RunnerChase,
                         ::testing::Values(ChaseCase{"nine_units_behind_a_wall", 9, true},
                                           ChaseCase{"eleven_units_away", 11, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Moves the player between two beats and checks that the destination follows only with the next
// one.
TEST_F(ZombieKinds, ARunnerSteersOnlyOnItsBeat) {
    floor(60);
    AI2& z = runner(0, 0);
    GameObject& p = player(0, 6);
    scene.begin();
    frames(1);
    const Vec3 first = z.agent->destination();
    p.transform().setPosition({4, kStandHeight, 6});
    // The player has jumped 4 units sideways, so a destination within 0.5 of the old one shows
    // that the runner has not steered again.
    frames(10); // 0.2 s: between beats the destination stands
    EXPECT_LT(distance(z.agent->destination(), first), 0.5f);
    // Makes 0.6 s since the jump, by which time a beat must have come.
    seconds(0.4f);
    EXPECT_GT(z.agent->destination().x, 3) << "the next beat heads for where the player is now";
}

TEST_F(ZombieKinds, ABadlyWoundedRunnerCrawlsFiveSecondsLaterForGood) {
    floor(60);
    AI2& z = runner(0, 0);
    player(0, 6);
    // One message takes 40 and leaves 10, which is badly wounded but alive.
    z.HP = 50;
    scene.begin();
    frames(1);
    z.gameObject().sendMessage("damage");
    frames(1);
    EXPECT_FLOAT_EQ(z.HP, 10);
    EXPECT_TRUE(animatorBool(z, "Attack2"));
    // About 4.8 s after the wound, just before the switch; the next step ends at about 5.2 s, just
    // after it.
    seconds(4.8f);
    EXPECT_FALSE(z.noend);
    seconds(0.4f);
    EXPECT_TRUE(z.noend);
    EXPECT_TRUE(animatorBool(z, "Cravn"));
    // Time for several beats, any of which could have put the chase speed back.
    seconds(2);
    EXPECT_FLOAT_EQ(z.agent->speed, AI2::kCrawlSpeed) << "the beat does not speed a crawler up";
    EXPECT_FALSE(z.dead());
}

TEST_F(ZombieKinds, ARunnerKilledBeforeItCrawlsNeverCrawls) {
    floor(60);
    AI2& z = runner(0, 0);
    player(0, 6);
    z.HP = 50;
    scene.begin();
    frames(1);
    z.gameObject().sendMessage("damage");
    // The second message comes one second after the first and takes the runner from 10 to -30,
    // while the switch to crawling is still four seconds away.
    seconds(1);
    z.gameObject().sendMessage("damage");
    // Runs past the moment at which the switch would have come, so one still pending would show.
    seconds(6);
    EXPECT_TRUE(z.dead());
    EXPECT_FALSE(z.noend) << "no crawl switch left waiting for the corpse";
}

TEST_F(ZombieKinds, ARunnerCorpseStaysAndIsLeftAlone) {
    floor(60);
    AI2& z = runner(0, 0);
    player(0, 6);
    scene.begin();
    frames(1);
    z.HP = 0;
    frames(1);
    ASSERT_TRUE(z.dead());
    auto* torso = z.gameObject().getComponent<Rigidbody>();
    EXPECT_FALSE(torso->isKinematic()) << "a ragdoll";
    EXPECT_FALSE(z.agent->enabled());
    // Something else holding the corpse (the clean-up sinking it) is not undone the next frame.
    torso->setKinematic(true);
    seconds(7);
    EXPECT_TRUE(torso->isKinematic());
    EXPECT_FALSE(z.agent->enabled());
    EXPECT_NE(scene.findByName("Runner"), nullptr) << "the corpse stays";
}

TEST_F(ZombieKinds, ALevelCapClearsRunnerCorpsesAfterItsTime) {
    floor(60);
    // Set before the scene begins, so corpses are cleared after 3 seconds here.
    scene.createObject("Limits").addComponent<ZombieCap>().corpseSeconds = 3;
    AI2& z = runner(0, 0);
    player(0, 6);
    scene.begin();
    frames(1);
    z.HP = 0;
    // One second short of the limit, so the corpse still has to be there.
    seconds(2);
    EXPECT_NE(scene.findByName("Runner"), nullptr);
    // The corpse needs 3 seconds plus the sinking. With the 2 seconds already gone this leaves 2
    // to spare.
    seconds(3 + CorpseFade::kSinkSeconds);
    EXPECT_EQ(scene.findByName("Runner"), nullptr);
}

// ---- the straight chaser --------------------------------------------------------------------------------

struct ChaserCase {
    const char* what;
    float hp;
    int messages;
    bool falls;
    friend void PrintTo(const ChaserCase& c, std::ostream* os) { *os << c.what; }
};

class ChaserWounds : public ZombieKinds, public ::testing::WithParamInterface<ChaserCase> {};

// Sends all messages within one frame. A chaser that falls is replaced by a separate ragdoll
// object, so the test looks for both by name.
TEST_P(ChaserWounds, TwentyPerDamageMessageAndItsRagdollCopyAtOne) {
    const ChaserCase c = GetParam();
    floor(40);
    Zombi& z = chaser(0, 0);
    z.HP = c.hp;
    player(0, 8);
    scene.begin();
    frames(1);
    for (int i = 0; i < c.messages; ++i)
        z.gameObject().sendMessage("damage");
    frames(2);
    // Exactly one copy, even when several messages arrive before the chaser is replaced.
    EXPECT_EQ(rootsNamed("ChaserCorpse"), c.falls ? 1 : 0);
    EXPECT_EQ(scene.findByName("Chaser") == nullptr, c.falls);
    // Once the chaser has fallen its object is gone and z may no longer be read.
    if (!c.falls) {
        EXPECT_FLOAT_EQ(z.HP, c.hp - 20.f * c.messages);
    }
}

// The limit is 1 and not 0: 21 - 20 = 1 falls, while 22 - 20 = 2 stays up.
INSTANTIATE_TEST_SUITE_P(Table, ChaserWounds,
                         ::testing::Values(ChaserCase{"hp_21_falls_to_one_message", 21, 1, true},
                                           ChaserCase{"hp_22_survives_at_2", 22, 1, false},
                                           ChaserCase{"hp_60_needs_three", 60, 2, false},
                                           ChaserCase{"hp_60_falls_to_three", 60, 3, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ZombieKinds, AChaserLosesTenPerFlame) {
    floor(40);
    Zombi& z = chaser(0, 0);
    // Two flames leave 10, still above the 1 at which the chaser would be replaced and z would
    // end.
    z.HP = 30;
    player(0, 15);
    scene.begin();
    frames(1);
    burn(z);
    burn(z);
    EXPECT_FLOAT_EQ(z.HP, 10);
}

TEST_F(ZombieKinds, AChaserWalksAtThePlayerAndRoarsAtItsFirstAttackOnly) {
    floor(40);
    Zombi& z = chaser(0, 0);
    GameObject& p = player(0, 6);
    scene.begin();
    seconds(3);
    EXPECT_LT(z.dist, z.radius) << "closed in";
    // This kind keeps its agent switched off while it attacks, so the flag serves as the sign of
    // an attack.
    EXPECT_FALSE(z.agent->enabled()) << "attacking";
    EXPECT_EQ(z.audioSource->oneShots().size(), 1u);
    // Six units ahead of where the chaser now stands, which makes it leave the attack and walk up
    // a second time.
    p.transform().setPosition({0, kStandHeight, z.transform().position().z + 6});
    seconds(3);
    EXPECT_LT(z.dist, z.radius) << "closed in again";
    EXPECT_EQ(z.audioSource->oneShots().size(), 1u) << "silent from the second attack on";
}

TEST_F(ZombieKinds, AChaserCorpseSinksOutAfterAWhile) {
    floor(40);
    Zombi& z = chaser(0, 0);
    player(0, 8);
    scene.begin();
    frames(1);
    z.HP = 0;
    frames(2);
    GameObject* corpse = scene.findByName("ChaserCorpse");
    ASSERT_NE(corpse, nullptr);
    // The corpse lies for 30 seconds and then sinks, so this ends about a second before it goes
    // and the next step just after. It is looked up by name again because the pointer is no use
    // once it has been destroyed.
    seconds(CorpseFade::kSinkSeconds + 29);
    EXPECT_NE(scene.findByName("ChaserCorpse"), nullptr) << "lies half a minute";
    seconds(1.2f);
    EXPECT_EQ(scene.findByName("ChaserCorpse"), nullptr);
}

// ---- the clip-animated chaser ---------------------------------------------------------------------------

TEST_F(ZombieKinds, AClipChaserWaitsAsLongAsItsSpawnClipThenWalksWithoutFreezing) {
    // Built by hand so that the spawn clip can have a length and a name of the test's choosing.
    floor(40);
    player(0, 10);
    GameObject& root = scene.createObject("Clip");
    root.transform().localPosition = {0, kStandHeight, 0};
    GameObject& model = scene.createObject("Model", &root);
    // A spawn clip with a four-letter name that lasts three seconds: the clip's length counts, not its name.
    model.addComponent<Animation>().clips = {{"Rise", 3, 1, false}, {"Walk", 1.4f, 1, true}};
    auto& z = root.addComponent<ZombiAI>();
    // Anim is the object that carries the clips; the animation component itself is read through
    // Anims further down.
    z.Anim = &model;
    z.SpawnAnim = "Rise";
    scene.begin();
    // Just under the clip's 3 seconds; the next step brings it to 3.1.
    seconds(2.9f);
    EXPECT_FALSE(z.isReady);
    seconds(0.2f);
    EXPECT_TRUE(z.isReady);
    seconds(0.5f);
    ASSERT_TRUE(z.Anims->isPlaying("Walk"));
    // Half a second after it became ready. A walk restarted in each frame would show a time of
    // about one frame, far below 0.3.
    EXPECT_GT(z.Anims->time(), 0.3f) << "the walk goes on rather than starting over every frame";
}

TEST_F(ZombieKinds, AClipChaserWithoutAPlayerIdlesInRounds) {
    floor(40);
    ZombiAI& z = spawn<ZombiAI>("prefabs/zombie_clip", 0, 0);
    scene.begin();
    seconds(2.1f); // the shipped spawn clip
    EXPECT_TRUE(z.isReady);
    EXPECT_TRUE(z.waiting);
    EXPECT_TRUE(z.Anims->isPlaying("Idle"));
    // Still waiting three seconds later, so the end of one round leads into the next and not out
    // of idling.
    seconds(3);
    EXPECT_TRUE(z.waiting) << "a new round";
}

// ---- the simple enemy -----------------------------------------------------------------------------------

TEST_F(ZombieKinds, ASimpleEnemyGoesAtNoHitPoints) {
    floor(40);
    Enemy& e = spawn<Enemy>("prefabs/enemy", 0, 0);
    scene.begin();
    frames(2);
    EXPECT_NE(scene.findByName("Crawler"), nullptr);
    // The next frame destroys the enemy, so e must not be used after it; the test goes on by name
    // and by the log.
    e.hp = 0;
    frames(1);
    EXPECT_EQ(scene.findByName("Crawler"), nullptr);
    // The object's name follows the message without a space, so the two are searched for as one
    // string.
    EXPECT_TRUE(log.contains("I m deadCrawler"));
}

} // namespace
} // namespace grim::test
