// Navigation as zombies rely on it: a mesh cut from a tiny level of boxes, agents walking it, sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "NavScene.h"
#include "platform/physics/Rigidbody.h"

namespace grim {
namespace {

// ---- walking --------------------------------------------------------------------------------------------

struct WalkCase {
    // Used as the suffix of the generated test's name, so it may hold just letters, digits and
    // underscores and must differ from row to row.
    const char* what;
    float speed;
    // How far from the goal the walker should halt. With 1.5 the final check accepts a flat
    // distance of 1.35 to 1.65 from the goal.
    float stoppingDistance;
};

class WalkAroundWall : public NavScene, public ::testing::WithParamInterface<WalkCase> {};

// Sends one agent from z = -4 to z = 4 with a wall in between and measures the walk from outside,
// by the object's position frame by frame, rather than trusting what the agent reports about
// itself.
TEST_P(WalkAroundWall, ReachesTheFarSideAtItsSpeedWithoutCrossingTheWall) {
    const WalkCase c = GetParam();
    floor(20);
    box("Wall", {0, 1, 0}, {8, 2, 0.5f}); // across the straight line, footprint |x| < 4, |z| < 0.25
    NavMeshAgent& walker = agent("Walker", {0, 0, -4});
    walker.speed = c.speed;
    walker.stoppingDistance = c.stoppingDistance;
    scene.begin();
    ASSERT_TRUE(nav.hasMesh());
    const Vec3 goal{0, 0, 4};
    ASSERT_TRUE(walker.setDestination(goal));
    EXPECT_TRUE(walker.hasPath());
    scene.frame(kFrame);
    // Read one frame into the walk and used twice: as proof of a detour, since the straight line
    // is only 8 m, and as the yardstick for the time limit below.
    const float pathLength = walker.remainingDistance();
    EXPECT_GT(pathLength, 9) << "the path goes round the wall, not through it";
    // Three corners or more mean the path bends at least once.
    EXPECT_GE(walker.pathCorners().size(), 3u);

    Transform& t = walker.transform();
    Vec3 last = t.position();
    // The value of facing stays 0 until it is sampled once, about 0.6 s into the walk, so a walk
    // that ended earlier would fail the facing check too.
    float topSpeed = 0, walked = 0, facing = 0;
    bool crossed = false;
    // Despite its name, walked counts simulated seconds. The limit of 30 ends the loop after some
    // 1500 frames for an agent that never arrives, and the hasPath check below then reports it.
    while (walker.hasPath() && walked < 30) {
        scene.frame(kFrame);
        walked += kFrame;
        Vec3 now = t.position();
        // Speed comes from the distance covered in a frame, so a jump in position shows up here
        // even if velocity() stays modest.
        topSpeed = std::max(topSpeed, distance(now, last) / kFrame);
        // Tests the walker's centre against the wall's bare footprint. The fastest case moves
        // about 0.12 m a frame and the wall is 0.5 m thick, so a straight walk through it cannot
        // slip between two samples.
        crossed |= std::fabs(now.x) < 4 && std::fabs(now.z) < 0.25f;
        last = now;
        // Well into the first straight stretch it has turned from its start heading to face its motion.
        if (std::fabs(walked - 0.6f) < kFrame / 2) facing = dot(t.forward(), walker.velocity().normalized());
    }
    EXPECT_FALSE(walker.hasPath()) << "never arrived";
    EXPECT_FALSE(crossed);
    EXPECT_LE(topSpeed, c.speed + 0.05f);
    EXPECT_GT(topSpeed, c.speed * 0.9f) << "it should get up to speed on the straight stretches";
    // For example, a path of 11.5 m at speed 3.5 takes 3.3 s at full speed, so the walk may last
    // 5.3 s.
    EXPECT_LE(walked, pathLength / c.speed + 2) << "speeding up and slowing down take a little longer";
    EXPECT_NEAR(flatDistance(t.position(), goal), c.stoppingDistance, 0.15f);
    EXPECT_NEAR(t.position().y, 0, 0.15f) << "on the floor";
    // A dot product of 0.95 allows about 18 degrees between the heading and the motion.
    EXPECT_GT(facing, 0.95f) << "facing the way it walks";
    // Compared exactly: on arrival the velocity and the remaining distance have to be set to zero,
    // not merely fade towards it.
    EXPECT_EQ(walker.velocity(), Vec3{});
    EXPECT_EQ(walker.remainingDistance(), 0);
    Vec3 stopped = t.position();
    run(1);
    EXPECT_EQ(t.position(), stopped) << "an agent that has arrived stands";
}

INSTANTIATE_TEST_SUITE_P(Table, WalkAroundWall,
                         ::testing::Values(WalkCase{"slow", 2, 0}, WalkCase{"default", 3.5f, 0},
                                           WalkCase{"fast_stopping_short", 6, 1.5f}),
                         [](const auto& info) { return std::string(info.param.what); });

// The checks after each setEnabled call run before another frame, so switching has to take effect
// inside the call and not at the next navigation step.
TEST_F(NavScene, SwitchedOffStopsAndForgetsSwitchedOnStandsUntilSent) {
    floor(20);
    NavMeshAgent& walker = agent("Walker", {-6, 0, 0});
    scene.begin();
    ASSERT_TRUE(walker.setDestination({6, 0, 0}));
    run(0.5f);
    // Makes sure the agent is really moving, otherwise the checks for stopping would prove
    // nothing.
    ASSERT_GT(walker.velocity().length(), 0.5f);

    Transform& t = walker.transform();
    walker.setEnabled(false);
    Vec3 where = t.position();
    EXPECT_FALSE(walker.hasPath());
    EXPECT_EQ(walker.velocity(), Vec3{});
    EXPECT_FALSE(walker.isOnNavMesh());
    EXPECT_FALSE(walker.setDestination({6, 0, 0})) << "an agent that is off goes nowhere";
    run(1);
    EXPECT_EQ(t.position(), where);

    walker.setEnabled(true);
    EXPECT_TRUE(walker.isOnNavMesh());
    EXPECT_FALSE(walker.hasPath());
    EXPECT_LT(flatDistance(walker.destination(), where), 0.01f) << "no destination yet: where it was placed";
    run(1);
    EXPECT_EQ(t.position(), where);
    EXPECT_TRUE(walker.pathCorners().empty());

    // Off and on again within one frame holds it in place as well.
    ASSERT_TRUE(walker.setDestination({6, 0, 0}));
    run(0.3f);
    // No frame runs between these two calls. Code that compared the enabled state once a frame
    // would see no change and let the old walk go on.
    walker.setEnabled(false);
    walker.setEnabled(true);
    where = t.position();
    run(1);
    EXPECT_EQ(t.position(), where);
    EXPECT_FALSE(walker.hasPath());
}

// Sends the agent a new destination every frame, first to a moving target and then to a resting
// one.
TEST_F(NavScene, ChaserCatchesATargetThatKeepsMoving) {
    floor(30);
    box("Block", {0, 1, 3}, {4, 2, 1});
    NavMeshAgent& chaser = agent("Chaser", {0, 0, -10});
    scene.begin();
    Vec3 target{-10, 0, 10};
    // In 200 frames the target goes from x = -10 to x = 10 along z = 10. The callback runs after
    // each frame, so the chaser steers by the position set in the frame before.
    run(4, [&] {
        target.x += 5 * kFrame; // walks across the level while the chaser follows
        EXPECT_TRUE(chaser.setDestination(target));
    });
    EXPECT_TRUE(chaser.hasPath());
    // The destination is sent again even after arrival, the last time after the final frame.
    // Sending an agent to the point where it already stands must therefore leave it without a
    // path.
    run(6, [&] { chaser.setDestination(target); });
    EXPECT_FALSE(chaser.hasPath()) << "caught up with where the target stopped";
    EXPECT_LT(flatDistance(chaser.transform().position(), target), 0.1f);
}

TEST_F(NavScene, AgentsSentToOnePointKeepApart) {
    floor(30);
    // More than the crowd first makes room for, so that it has to grow on the way.
    std::vector<NavMeshAgent*> horde;
    // Four rows of ten, 2 m apart: x runs from -10 to 8 and z from -12 to -6, so no two bodies
    // overlap at the start.
    for (int i = 0; i < 40; ++i)
        horde.push_back(&agent("Z" + std::to_string(i), {-10.f + 2 * (i % 10), 0, -12.f + 2 * (i / 10)}));
    scene.begin();
    for (NavMeshAgent* a : horde) ASSERT_TRUE(a->setDestination({0, 0, 8}));
    run(10);
    // Bodies of radius 0.5 touch at 1 apart; pressing in on the one that got there they squeeze a little.
    for (std::size_t i = 0; i < horde.size(); ++i) {
        ASSERT_TRUE(horde[i]->isOnNavMesh());
        Vec3 p = horde[i]->transform().position();
        // Not everyone can stand on the point itself. Forty discs of radius 0.5 cover about 31
        // square metres, a circle of more than 3 m radius even without gaps, so 6 m leaves room
        // for a loose crowd.
        EXPECT_LT(flatDistance(p, {0, 0, 8}), 6.f) << horde[i]->gameObject().name << " got there";
        // Starting at i + 1 compares each pair once and no agent with itself.
        for (std::size_t j = i + 1; j < horde.size(); ++j)
            EXPECT_GT(flatDistance(p, horde[j]->transform().position()), 0.6f)
                << horde[i]->gameObject().name << " and " << horde[j]->gameObject().name << " overlap";
    }
}

// Far from the player the crowd steers with less care; walkers there still get where they are sent and
// still keep apart.
TEST_F(NavScene, WalkersFarFromThePlayerStillArriveAndKeepApart) {
    floor(80);
    GameObject& player = scene.createObject("Player");
    player.tag = "Player";
    // The nearest walker starts at (14, 14), about 69 m from here.
    player.transform().localPosition = {-35, 0, -35};
    // Covers x from 17 to 23 at z = 20, between the walkers at z = 14 and 16 and their goal at z =
    // 26, so some of them have to go round it as well.
    box("Wall", {20, 1, 20}, {6, 2, 1});
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 12; ++i)
        walkers.push_back(&agent("Far" + std::to_string(i), {14.f + 2 * (i % 6), 0, 14.f + 2 * (i / 6)}));
    scene.begin();
    for (NavMeshAgent* a : walkers)
        ASSERT_TRUE(a->setDestination({20, 0, 26}));
    run(12);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        Vec3 p = walkers[i]->transform().position();
        EXPECT_LT(flatDistance(p, {20, 0, 26}), 4.f) << walkers[i]->gameObject().name << " got there";
        for (std::size_t j = i + 1; j < walkers.size(); ++j)
            EXPECT_GT(flatDistance(p, walkers[j]->transform().position()), 0.6f)
                << walkers[i]->gameObject().name << " and " << walkers[j]->gameObject().name << " overlap";
    }
}

// Changes the level under an agent that is already walking, and expects the rebuilt mesh to take
// over its destination.
TEST_F(NavScene, RebuiltMeshKeepsWalkersGoingRoundWhatAppeared) {
    floor(20);
    NavMeshAgent& walker = agent("Walker", {0, 0, -6});
    scene.begin();
    ASSERT_TRUE(walker.setDestination({0, 0, 6}));
    run(0.5f);
    box("Barricade", {0, 1, 0}, {8, 2, 0.5f}); // dropped across its way
    // The path is checked directly after this call with no frame in between, so rebuild() itself
    // has to carry the destination over.
    ASSERT_TRUE(nav.rebuild());
    EXPECT_TRUE(walker.hasPath()) << "it keeps its destination";
    bool crossed = false;
    run(8, [&] {
        Vec3 p = walker.transform().position();
        crossed |= std::fabs(p.x) < 4 && std::fabs(p.z) < 0.25f;
    });
    EXPECT_FALSE(crossed);
    EXPECT_FALSE(walker.hasPath());
    EXPECT_LT(flatDistance(walker.transform().position(), {0, 0, 6}), 0.1f);
}

// An agent without a destination must follow its object when other code moves it, and must not
// write its own earlier position back.
TEST_F(NavScene, StandingAgentGoesAlongWithItsObjectAndWalksFromThere) {
    floor(20);
    NavMeshAgent& walker = agent("Walker", {-6, 0, -6});
    scene.begin();
    run(0.1f);
    walker.transform().localPosition = {5, 0, -6}; // a teleport by something else
    run(0.1f);
    // The comparison is exact: even a small snap towards the mesh would fail it.
    EXPECT_EQ(walker.transform().position(), (Vec3{5, 0, -6})) << "standing, it leaves its object alone";
    ASSERT_TRUE(walker.setDestination({5, 0, 2}));
    run(4);
    EXPECT_FALSE(walker.hasPath());
    EXPECT_LT(flatDistance(walker.transform().position(), {5, 0, 2}), 0.1f);
}

// ---- the mesh and sampling ------------------------------------------------------------------------------

struct SampleCase {
    const char* what;
    Vec3 point;
    float maxDistance;
    // Whether a point should be found at all. Where it is false the test ends after comparing
    // has_value(), as there is no point to examine.
    bool found;
};

class Sampling : public NavScene, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(Sampling, FindsTheNearestMeshPointWithinReach) {
    floor(10);
    box("Block", {0, 1, 0}, {2, 2, 2}); // footprint |x|, |z| < 1, kept clear of the mesh by the agent radius
    scene.begin();
    const SampleCase c = GetParam();
    auto hit = nav.samplePosition(c.point, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.found);
    if (!hit) return;
    // The reach is a distance in space, height included; the small extra absorbs float rounding.
    EXPECT_LE(distance(*hit, c.point), c.maxDistance + 1e-4f);
    EXPECT_NEAR(hit->y, 0, 0.15f) << "on the floor";
    EXPECT_TRUE(std::fabs(hit->x) > 1 || std::fabs(hit->z) > 1) << "not under the block";
}

// The mesh starts about 1.4 m from the block's centre, 1 m of block and 0.4 m of agent radius, so
// from there a reach of 0.3 finds nothing and 2 does. The point at x = 20 lies 15 m past the
// floor's edge.
INSTANTIATE_TEST_SUITE_P(Table, Sampling,
                         ::testing::Values(SampleCase{"just_above_the_floor", {3, 0.5f, 3}, 1, true},
                                           SampleCase{"high_above_the_floor", {3, 10, 3}, 2, false},
                                           SampleCase{"beyond_the_edge", {20, 0, 0}, 2, false},
                                           SampleCase{"inside_the_block_close_up", {0, 0, 0}, 0.3f, false},
                                           SampleCase{"inside_the_block_reaching_out", {0, 0, 0}, 2, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// Checks the mesh by its triangles: where their centres lie and how much ground they cover
// together.
TEST_F(NavScene, MeshCoversTheFloorButNotTheBlockAndItsBuildIsLogged) {
    floor(10);
    box("Block", {0, 1, 0}, {2, 2, 2});
    scene.begin();
    EXPECT_TRUE(log.contains("navigation mesh:"));
    EXPECT_TRUE(nav.lastBuild().ok);
    NavDebugMesh mesh = nav.debugMesh();
    ASSERT_FALSE(mesh.indices.empty());
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
             c = mesh.vertices[mesh.indices[i + 2]];
        // Half the length of the cross product of two edges is the triangle's area.
        area += cross(b - a, c - a).length() / 2;
        Vec3 centre = (a + b + c) / 3;
        EXPECT_TRUE(std::fabs(centre.x) > 1 || std::fabs(centre.z) > 1) << "a triangle under the block";
        EXPECT_NEAR(centre.y, 0, 0.15f);
    }
    // 10 x 10 less a border where the floor ends (the agent radius and a cell of ledge), less the block
    // grown by the agent radius (0.4); give or take the outline's simplification.
    const float expected = 8.8f * 8.8f - 2.8f * 2.8f;
    // The expected area is 77.44 - 7.84 = 69.6. Had the block not been cut out, the area would be
    // near 77.4 and fall outside the tolerance of 3.
    EXPECT_NEAR(area, expected, 3);
}

// What counts as static walkable geometry: only the plain floor below.
enum class FloorKind { Plain, Trigger, OnRigidbody, InactiveObject, DisabledCollider, Nothing };

class StaticGeometry : public NavScene, public ::testing::WithParamInterface<FloorKind> {};

// Each kind spoils the same floor in one way before scene.begin(), since the mesh is expected to
// exist as soon as that call returns.
TEST_P(StaticGeometry, OnlyEnabledSolidCollidersOutsideBodiesMakeTheMesh) {
    const FloorKind kind = GetParam();
    if (kind != FloorKind::Nothing) {
        GameObject& f = floor(20);
        if (kind == FloorKind::Trigger) f.getComponent<BoxCollider>()->isTrigger = true;
        if (kind == FloorKind::OnRigidbody) f.addComponent<Rigidbody>().useGravity = false;
        if (kind == FloorKind::InactiveObject) f.setActive(false);
        if (kind == FloorKind::DisabledCollider) f.getComponent<BoxCollider>()->setEnabled(false);
    }
    NavMeshAgent& walker = agent("Walker", {0, 0, 0});
    scene.begin();
    const bool mesh = kind == FloorKind::Plain;
    EXPECT_EQ(nav.hasMesh(), mesh);
    EXPECT_EQ(nav.samplePosition({0, 0, 0}, 1).has_value(), mesh);
    EXPECT_EQ(walker.isOnNavMesh(), mesh);
    EXPECT_EQ(walker.setDestination({5, 0, 5}), mesh);
    // The agent is counted with or without a mesh to stand on.
    EXPECT_EQ(nav.agentCount(), 1u);
    run(1);
    // Both sides are booleans: on the plain floor the agent must have left the origin, in the
    // other cases it must still be exactly there.
    EXPECT_EQ(walker.transform().position() == (Vec3{0, 0, 0}), !mesh) << "without a mesh the agent stands";
    // The goal is about 7 m away, so after one second the walk on the plain floor is still under
    // way.
    EXPECT_EQ(walker.hasPath(), mesh);
}

// FloorKind carries no text of its own, so the names are looked up by the enumerator's value. The
// array must keep the order of the enum, and a new kind needs its entry here, or the index picks a
// wrong name or runs past the end.
std::string floorKindName(const ::testing::TestParamInfo<FloorKind>& info) {
    static const char* const names[] = {"Plain",          "Trigger",          "OnRigidbody",
                                        "InactiveObject", "DisabledCollider", "Nothing"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Table, StaticGeometry,
                         ::testing::Values(FloorKind::Plain, FloorKind::Trigger, FloorKind::OnRigidbody,
                                           FloorKind::InactiveObject, FloorKind::DisabledCollider,
                                           FloorKind::Nothing),
                         floorKindName);

// ---- how far a level may spread ---------------------------------------------------------------------------

struct Spread {
    const char* what;
    Vec3 position; // of a box beside the 20 x 20 floor at the origin
    Vec3 size;
    // Whether a mesh is expected. The log must hold the message about the limits exactly when this
    // is false.
    bool mesh;
};

class LevelSpread : public NavScene, public ::testing::WithParamInterface<Spread> {};

// Puts a second box far from the floor so that the bounds around both grow past a limit, or stay
// just within it.
TEST_P(LevelSpread, BeyondOneMeshGetsNoneAndSaysWhyInsteadOfCrashing) {
    const Spread c = GetParam();
    floor(20);
    box("Far", c.position, c.size);
    // The build runs in a child process first, so that Recast handed a grid it cannot hold fails this test
    // rather than the whole run.
    EXPECT_EXIT(
        {
            scene.begin();
            std::_Exit(nav.hasMesh() == c.mesh ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Stops here if the child failed, because the same build would now run in the test process and
    // could take the other tests down with it.
    if (HasFailure()) return;
    // What the child built stayed in the child, so the scene is begun again here for the checks on
    // the mesh and the log.
    scene.begin();
    EXPECT_EQ(nav.hasMesh(), c.mesh);
    EXPECT_EQ(log.contains("one mesh covers at most 4096 cells a side, 4194304 in all and 8191 high"), !c.mesh);
    if (c.mesh) {
        EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 1).has_value());
    }
}

// At 0.2 m a cell, a box at x = 990 makes the level 1010 m or 5050 cells long, over 4096. At 420
// both ways it is 2200 by 2200, within the side limit but 4.84 million in all, too many. At 300 it
// is 1600 by 1600, or 2.56 million, which fits.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSpread,
    ::testing::Values(Spread{"an_outpost_5e8_away", {5e8f, 0, 5e8f}, {1, 1, 1}, false},
                      Spread{"a_slab_1e30_wide", {0, -3, 0}, {1e30f, 1, 1e30f}, false},
                      Spread{"a_tower_2_km_high", {0, 1000, 0}, {1, 2000, 1}, false},
                      Spread{"5000_cells_along_x", {990, -0.5f, 0}, {20, 1, 20}, false},
                      Spread{"2150_cells_both_ways", {420, -0.5f, 420}, {20, 1, 20}, false},
                      Spread{"4000_cells_by_100", {780, -0.5f, 0}, {20, 1, 20}, true},
                      Spread{"1550_cells_both_ways", {300, -0.5f, 300}, {20, 1, 20}, true}),
    [](const auto& info) { return std::string(info.param.what); });

// Feeds triangles straight to build(), without colliders or scene.begin(), to show that one bad
// triangle costs neither the mesh nor its bounds.
TEST_F(NavScene, TrianglesWithCornersBeyondFloatAreLeftOut) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vec3> vertices{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {inf, 0, 0}, {0, 0, inf}};
    // The first two triangles form a 10 x 10 square facing up; the third uses both infinite
    // corners.
    const std::vector<int> indices{0, 2, 1, 0, 3, 2, 0, 4, 5};
    // Tried in a child process first, as in LevelSpread, so that a crash fails this test alone.
    EXPECT_EXIT(std::_Exit(nav.build(vertices, indices, nav.settings()) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    if (HasFailure()) return;
    EXPECT_TRUE(nav.build(vertices, indices, nav.settings()));
    EXPECT_EQ(nav.lastBuild().inputTriangles, 2);
    // 10 m at 0.2 m a cell gives 50, so the infinite corners were kept out of the bounds as well
    // as out of the triangle count.
    EXPECT_EQ(nav.lastBuild().gridWidth, 50);
}

} // namespace
} // namespace grim
