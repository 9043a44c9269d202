// Ambushes and spawn points (once per ambush, on the mesh, within the level's cap, out of the player's
// view) and the player's noise and touch alert.
#include "ZombieRig.h"
#include "platform/Camera.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "zombies/AI2.h"
#include "zombies/InstatiateZomb.h"
#include "zombies/PlayerExam.h"
#include "zombies/TriggerInstaZomb.h"
#include "zombies/ZombieCap.h"

namespace grim::test {
namespace {

// Places spawn points and trigger volumes in the zombie rig's scene, moves the player into them
// and counts what appears. Spawned zombies are told from placed ones by the name "Ambusher" among
// the scene's top objects, so the counts depend on that name. Points are sprung either through an
// ambush or by calling Insta directly, which leaves out the trigger and its delay.
class Spawning : public ZombieRig {
protected:
    VirtualInput input;
    Spawning() { scene.services().input = &input; }

    InstatiateZomb& spawnPoint(Vec3 at, float yaw = 0) {
        GameObject& o = scene.createObject("SpawnPoint");
        o.transform().localPosition = at;
        o.transform().localRotation = Quat::fromEuler(0, yaw, 0);
        return o.addComponent<InstatiateZomb>();
    }
    // A trigger volume on the floor around (x, z) springing the given points.
    TriggerInstaZomb& ambush(float x, float z, std::vector<InstatiateZomb*> points) {
        // Reaches from the floor to y = 2 and 2 units each way from (x, z), so a player at z = -10
        // is clear of an ambush at the origin.
        GameObject& o = box("Ambush", {x, 1, z}, {4, 2, 4}, "Untagged");
        o.getComponent<BoxCollider>()->isTrigger = true;
        auto& trigger = o.addComponent<TriggerInstaZomb>();
        for (InstatiateZomb* p : points)
            trigger.instZ.emplace_back(p);
        return trigger;
    }
    // Listed in the order of the scene's roots, which the first test matches to the order of its
    // points. The pointers are good only until a zombie is destroyed, so ask again after that.
    std::vector<GameObject*> spawned() const {
        std::vector<GameObject*> out;
        for (const auto& o : scene.roots())
            if (o->name == "Ambusher") out.push_back(o.get());
        return out;
    }
    // Moves the player in one jump, so nothing between the two places is touched.
    static void walkTo(GameObject& p, float x, float z) { p.transform().setPosition({x, kStandHeight, z}); }
};

TEST_F(Spawning, AnAmbushSpawnsOnceATenthOfASecondAfterThePlayersFirstEntryAndGoes) {
    floor(60);
    InstatiateZomb& a = spawnPoint({-8, kStandHeight, 10}, 90);
    InstatiateZomb& b = spawnPoint({0, kStandHeight, 14}, 180);
    InstatiateZomb& c = spawnPoint({8, kStandHeight, 10}, -90);
    ambush(0, 0, {&a, &b, &c});
    GameObject& p = player(0, -10);
    scene.begin();
    frames(2);
    walkTo(p, 0, 0); // both of the player's colliders enter at once
    // 3 frames are 0.06 s, still short of the tenth of a second.
    frames(3);
    EXPECT_TRUE(spawned().empty()) << "not before a tenth of a second";
    // Stops at the first frame with a wave, so the time is exact to a frame and the zombies have
    // had no chance to walk off their points.
    for (int i = 0; i < 10 && spawned().empty(); ++i)
        frames(1);
    ASSERT_EQ(spawned().size(), 3u) << "one wave, however many of the player's colliders entered";
    // The entry comes after 2 frames, at 0.04 s; with the delay of 0.1 s that makes 0.14, and the
    // tolerance covers a frame either way.
    EXPECT_NEAR(scene.time().time, 0.14, 0.03) << "a tenth of a second after the entry";
    EXPECT_EQ(scene.findByName("Ambush"), nullptr) << "the trigger is gone";
    const std::vector<GameObject*> wave = spawned();
    EXPECT_LT(distance(wave[0]->transform().position(), a.transform().position()), 0.1f);
    EXPECT_LT(distance(wave[1]->transform().position(), b.transform().position()), 0.1f);
    // The point's yaw of -90 reads back as 270.
    EXPECT_LT(std::fabs(wave[2]->transform().eulerAngles().y - 270), 0.5f) << "at its point's rotation";
    walkTo(p, 0, -10);
    frames(5);
    walkTo(p, 0, 0);
    seconds(0.5f);
    EXPECT_EQ(spawned().size(), 3u) << "a second walk through yields none";
}

// In, out and in again takes two frames, 0.04 s, so the second entry falls while the first wave is
// still pending.
TEST_F(Spawning, ASecondEntryWithinTheTenthOfASecondSpawnsNoSecondWave) {
    floor(60);
    InstatiateZomb& a = spawnPoint({0, kStandHeight, 12});
    ambush(0, 0, {&a});
    GameObject& p = player(0, -10);
    scene.begin();
    frames(2);
    walkTo(p, 0, 0);
    frames(1);
    walkTo(p, 0, -10);
    frames(1);
    walkTo(p, 0, 0);
    seconds(0.5f);
    EXPECT_EQ(spawned().size(), 1u);
}

// With nothing to spring, the entry must not use the trigger up.
TEST_F(Spawning, AnAmbushWithoutSpawnPointsStays) {
    floor(60);
    ambush(0, 0, {});
    GameObject& p = player(0, -10);
    scene.begin();
    frames(2);
    walkTo(p, 0, 0);
    seconds(0.5f);
    EXPECT_NE(scene.findByName("Ambush"), nullptr);
}

struct MeshCase {
    const char* what;
    Vec3 point;
    bool spawns;
    // Not looked at when nothing spawns.
    float x; // where it stands when it spawns
    friend void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.what; }
};

class SpawnOnTheMesh : public Spawning, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(SpawnOnTheMesh, ThePointIsMovedToTheNearestMeshPointOrSkipped) {
    const MeshCase c = GetParam();
    floor(20); // the mesh ends about 10 units out
    InstatiateZomb& point = spawnPoint(c.point);
    player(0, -8);
    scene.begin();
    frames(1);
    // Called directly, so only the point's own placing is tested.
    point.Insta();
    frames(1);
    // Has to stop the test on a wrong count, because the next line reads the first zombie.
    ASSERT_EQ(spawned().size(), c.spawns ? 1u : 0u);
    if (c.spawns) EXPECT_NEAR(spawned()[0]->transform().position().x, c.x, 0.6f);
    else EXPECT_TRUE(log.contains("no navigation mesh near the point"));
}

// The floor ends at 10. A point at 11.5 is close enough to be drawn back to about 9.5, while one
// at 30 is 20 units out and is given up.
INSTANTIATE_TEST_SUITE_P(Table, SpawnOnTheMesh,
                         ::testing::Values(MeshCase{"on_the_mesh", {3, kStandHeight, 0}, true, 3},
                                           MeshCase{"just_off_its_edge", {11.5f, kStandHeight, 0}, true, 9.5f},
                                           MeshCase{"far_off_it", {30, kStandHeight, 0}, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Spawning, TheLevelsCapHoldsTheLiveZombiesDown) {
    floor(60);
    scene.createObject("Limits").addComponent<ZombieCap>().maxAlive = 3;
    // Placed by hand, not spawned, yet it takes one of the three places.
    zombie(-10, 20);
    std::vector<InstatiateZomb*> points;
    // The points stand at x = -6, -2, 2 and 6; two of the four have to be refused.
    for (int i = 0; i < 4; ++i)
        points.push_back(&spawnPoint({-6.f + 4 * i, kStandHeight, 12}));
    ambush(0, 0, points);
    GameObject& p = player(0, -10);
    scene.begin();
    frames(2);
    walkTo(p, 0, 0);
    seconds(0.3f);
    EXPECT_EQ(spawned().size(), 2u) << "one placed and two spawned make the three allowed";
    EXPECT_TRUE(log.contains("zombie cap is full"));
    EXPECT_EQ(ZombieCap::alive(scene), 3);
}

TEST_F(Spawning, APointInThePlayersViewWaitsUntilItIsOutOfView) {
    floor(60);
    InstatiateZomb& point = spawnPoint({0, kStandHeight, 10});
    GameObject& p = player(0, 0);
    GameObject& eye = scene.createObject("Eye", &p);
    eye.tag = "MainCamera";
    eye.transform().localPosition = {0, 0.7f, 0};
    eye.addComponent<Camera>();
    scene.begin();
    frames(1);
    // Makes sure the point really is seen, or the empty result below would prove nothing about
    // waiting.
    ASSERT_TRUE(point.inPlayersView());
    point.Insta();
    frames(10);
    EXPECT_TRUE(spawned().empty()) << "held back while seen";
    // The eye is the player's child and turns with it. The request made earlier is still pending,
    // so no second call to Insta is needed.
    p.transform().localRotation = Quat::fromEuler(0, 180, 0); // the player turns round
    frames(2);
    EXPECT_EQ(spawned().size(), 1u);

    // Seen all along: it comes after the longest wait anyway.
    scene.destroy(*spawned()[0]); // it would stand in the way of the view
    p.transform().localRotation = Quat::fromEuler(0, 0, 0);
    // Gives the destroyed zombie a frame to leave the scene before the point is used again.
    frames(1);
    point.Insta();
    // Stops 0.2 s short of the longest wait; the 0.4 s after it end 0.2 s past it, so the zombie
    // must come in between.
    seconds(InstatiateZomb::kSightWaitSeconds - 0.2f);
    EXPECT_TRUE(spawned().empty());
    seconds(0.4f);
    EXPECT_EQ(spawned().size(), 1u);
}

TEST_F(Spawning, AWallHidesAPointInFrontOfThePlayer) {
    floor(60);
    InstatiateZomb& point = spawnPoint({0, kStandHeight, 10});
    GameObject& p = player(0, 0);
    GameObject& eye = scene.createObject("Eye", &p);
    eye.tag = "MainCamera";
    eye.transform().localPosition = {0, 0.7f, 0};
    // Halfway between the eye and the point, wide and tall enough to cut the line between them.
    box("Wall", {0, 2, 5}, {6, 4, 0.3f});
    scene.begin();
    frames(1);
    EXPECT_FALSE(point.inPlayersView());
}

// ---- the player's noise ---------------------------------------------------------------------------------

struct NoiseCase {
    const char* what;
    float distance;
    bool hears;
    friend void PrintTo(const NoiseCase& c, std::ostream* os) { *os << c.what; }
};

class Noise : public Spawning, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(Noise, MainBrainZombiesInEarshotComeWhileTheButtonIsHeld) {
    const NoiseCase c = GetParam();
    floor(60);
    GameObject& p = player(0, 0);
    p.addComponent<AudioSource>();
    auto& exam = p.addComponent<PlayerExam>();
    exam.shoot = {"sounds/shot"};
    // A mask with the bit of one layer, not the layer's number.
    exam.zombiLayer = layerBit(*layerFromName("Zombie"));
    AI& z = zombie(0, c.distance, 0); // looking away from the player: it can only hear
    // Together with the next two settings this keeps the zombie from noticing the player by
    // itself, which the check before the button is pressed confirms.
    z.fov = 0;
    z.stop = true;
    z.timer = 1000;
    scene.begin();
    frames(2);
    ASSERT_FALSE(z.isAware);
    input.setMouseButton(MouseButton::Left, true);
    // Held for 10 frames, 0.2 s, so a sound started in each frame would show up as ten.
    frames(10);
    input.setMouseButton(MouseButton::Left, false);
    EXPECT_EQ(z.isAware, c.hears);
    EXPECT_EQ(exam.audioSource->oneShots().size(), 1u) << "one sound while it still plays, not one a frame";
}

INSTANTIATE_TEST_SUITE_P(Table, Noise,
                         ::testing::Values(NoiseCase{"within_earshot", 4.5f, true},
                                           NoiseCase{"beyond_it", 6, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Spawning, TheNoiseLeavesOtherKindsAlone) {
    floor(60);
    GameObject& p = player(0, 0);
    auto& exam = p.addComponent<PlayerExam>();
    // With every layer let in, the runner is not left out by the mask, only by its kind.
    exam.zombiLayer = kAllLayers;
    GameObject* other = scene.instantiateTemplate("prefabs/zombie_runner", {0, kStandHeight, -3}, Quat{});
    ASSERT_NE(other, nullptr);
    scene.begin();
    frames(1);
    // The runner may have noticed the player by itself in the first frame, so the test compares
    // with this state and does not expect false.
    const bool before = other->getComponent<AI2>()->isAware;
    exam.Fire();
    EXPECT_EQ(other->getComponent<AI2>()->isAware, before) << "only the main brain listens";
}

TEST_F(Spawning, AZombieTouchingThePlayerNoticesIt) {
    floor(60);
    GameObject& p = player(0, 0);
    p.addComponent<PlayerExam>();
    AI& z = zombie(0, 3, 0);
    z.fov = 0;
    z.stop = true;
    z.timer = 1000;
    scene.begin();
    frames(2);
    ASSERT_FALSE(z.isAware);
    // With the centres 0.6 apart the bodies meet. No button is pressed and the zombie stayed
    // unaware at 3 units, so the touch is what alerts it.
    z.transform().setPosition({0, kStandHeight, 0.6f});
    frames(3);
    EXPECT_TRUE(z.isAware);
}

} // namespace
} // namespace grim::test
