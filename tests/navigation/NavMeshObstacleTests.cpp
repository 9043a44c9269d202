// Obstacles cut out of the navigation mesh: a wall with a doorway and a door stand-in (a hinge object the
// test turns) whose box blocks walkers while it is closed and lets them through once it is open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "NavScene.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace grim {
namespace {

constexpr float kGapHalf = 1.2f; // the doorway spans |x| < 1.2 in the wall along z = 0
const Vec3 kStart{0, 0, -4}, kGoal{0, 0, 4};

// How a walk from kStart to kGoal went.
struct Walk {
    bool throughTheGap = false;
    bool arrived = false;
    float seconds = 0;
};

class Doorway : public NavScene {
protected:
    GameObject* hinge = nullptr;
    NavMeshObstacle* obstacle = nullptr;

    // A 20 x 20 floor, a wall across it from x = -wallEnd to wallEnd with the doorway in the middle, and a
    // door hung at the doorway's left post: closed (turned 0) its panel fills the doorway; turned 90 degrees
    // it stands along -z beside the wall. The panel has a collider of its own, as a door has.
    void buildDoorway(float wallEnd) {
        floor(20);
        const float wallLength = wallEnd - kGapHalf;
        box("WallLeft", {-(wallEnd + kGapHalf) / 2, 1, 0}, {wallLength, 2, 0.4f});
        box("WallRight", {(wallEnd + kGapHalf) / 2, 1, 0}, {wallLength, 2, 0.4f});
        hinge = &scene.createObject("Door");
        hinge->transform().localPosition = {-kGapHalf, 0, 0};
        GameObject& panel = scene.createObject("Panel", hinge);
        panel.transform().localPosition = {kGapHalf, 1, 0};
        panel.addComponent<BoxCollider>().size = {2 * kGapHalf, 2, 0.1f};
        obstacle = &hinge->addComponent<NavMeshObstacle>();
        obstacle->center = {kGapHalf, 1, 0};
        obstacle->size = {2 * kGapHalf, 2, 0.1f};
    }
    void turnDoor(float yaw) { hinge->transform().localRotation = Quat::fromEuler(0, yaw, 0); }
    static bool inTheGap(Vec3 p) { return std::fabs(p.x) < kGapHalf && std::fabs(p.z) < 0.3f; }

    // Walks `walker` (already sent) until it stops or `seconds` pass, calling eachFrame after every frame.
    template <class F> Walk follow(NavMeshAgent& walker, float seconds, F&& eachFrame) {
        Walk walk;
        while (walker.hasPath() && walk.seconds < seconds) {
            scene.frame(kFrame);
            walk.seconds += kFrame;
            walk.throughTheGap |= inTheGap(walker.transform().position());
            eachFrame();
        }
        walk.arrived = flatDistance(walker.transform().position(), kGoal) < 0.2f;
        return walk;
    }
    Walk walkToTheGoal(NavMeshAgent& walker) {
        EXPECT_TRUE(walker.setDestination(kGoal));
        return follow(walker, 20, [] {});
    }
};

// ---- closed, open, off ------------------------------------------------------------------------------------

enum class DoorState {
    Closed,
    Open,
    ObstacleOff,
    HingeHidden,
    ObstacleRemoved,
    NotCarving,
    RebuiltClosed,
    OnAfterStart
};

struct DoorCase {
    const char* what;
    DoorState state;
    bool blocks;
};

class DoorwayStates : public Doorway, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorwayStates, AClosedDoorSendsWalkersTheLongWayAndAnyOtherLetsThemThrough) {
    const DoorCase c = GetParam();
    buildDoorway(6);
    NavMeshAgent& walker = agent("Walker", kStart);
    if (c.state == DoorState::Open) turnDoor(90);
    if (c.state == DoorState::NotCarving) obstacle->carve = false;
    if (c.state == DoorState::OnAfterStart) obstacle->setEnabled(false);
    scene.begin();
    ASSERT_TRUE(nav.hasMesh());
    switch (c.state) {
    case DoorState::ObstacleOff:
        obstacle->setEnabled(false);
        break;
    case DoorState::HingeHidden:
        hinge->setActive(false);
        break;
    case DoorState::ObstacleRemoved:
        scene.destroy(*obstacle);
        break;
    case DoorState::RebuiltClosed:
        ASSERT_TRUE(nav.rebuild());
        break;
    case DoorState::OnAfterStart:
        scene.frame(kFrame);
        obstacle->setEnabled(true);
        break;
    default:
        break;
    }
    scene.frame(kFrame); // the change reaches the mesh in the navigation step

    const Walk walk = walkToTheGoal(walker);
    EXPECT_TRUE(walk.arrived) << "a way round the wall is always open";
    EXPECT_EQ(walk.throughTheGap, !c.blocks);
    // Round the wall end at x = 6 is about 15 m; through the doorway 8.
    if (c.blocks)
        EXPECT_GT(walk.seconds, 12 / walker.speed);
    else
        EXPECT_LT(walk.seconds, 10 / walker.speed);
    EXPECT_EQ(nav.samplePosition({0, 0, 0}, 0.25f).has_value(), !c.blocks) << "the doorway on the mesh";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DoorwayStates,
    ::testing::Values(DoorCase{"closed", DoorState::Closed, true}, DoorCase{"open", DoorState::Open, false},
                      DoorCase{"obstacle_off", DoorState::ObstacleOff, false},
                      DoorCase{"hinge_hidden", DoorState::HingeHidden, false},
                      DoorCase{"obstacle_removed", DoorState::ObstacleRemoved, false},
                      DoorCase{"not_carving", DoorState::NotCarving, false},
                      DoorCase{"closed_after_a_rebuild", DoorState::RebuiltClosed, true},
                      DoorCase{"switched_on_after_the_start", DoorState::OnAfterStart, true}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- moving doors -----------------------------------------------------------------------------------------

TEST_F(Doorway, ADoorSwingingOpenOpensTheWayOnceItSettlesNotEveryFrame) {
    buildDoorway(10); // wall to wall: no way round
    NavMeshAgent& walker = agent("Walker", kStart);
    scene.begin();
    run(0.1f);
    ASSERT_TRUE(walker.setDestination(kGoal));
    run(3);
    EXPECT_LT(walker.transform().position().z, -0.6f) << "it waits at the door, on its side";

    // The door eases open by a share of the remaining turn each frame, as doors do; the walker's brain sends
    // it after the goal every frame.
    const Quat open = Quat::fromEuler(0, 90, 0);
    const long long cutsBefore = nav.obstacleRecuts();
    int frames = 0, framesTillMostlyOpen = 0;
    bool cutWhileSwinging = false;
    const Walk walk = [&] {
        walker.setDestination(kGoal);
        return follow(walker, 15, [&] {
            Transform& t = hinge->transform();
            t.localRotation = slerp(t.localRotation, open, 3 * kFrame);
            ++frames;
            if (angleBetween(t.localRotation, open) > 30) {
                framesTillMostlyOpen = frames;
                cutWhileSwinging |= nav.obstacleRecuts() != cutsBefore;
            }
            walker.setDestination(kGoal);
        });
    }();
    EXPECT_FALSE(cutWhileSwinging) << "the cut waits for the door to come to rest";
    EXPECT_GT(framesTillMostlyOpen, 10);
    EXPECT_TRUE(walk.throughTheGap);
    EXPECT_TRUE(walk.arrived);
    EXPECT_LT(nav.obstacleRecuts() - cutsBefore, frames / 10) << "cut again now and then, not every frame";
}

TEST_F(Doorway, AWalkerGoingTheLongWayTurnsBackWhenTheDoorOpens) {
    buildDoorway(6);
    NavMeshAgent& walker = agent("Walker", kStart);
    scene.begin();
    run(0.1f);
    ASSERT_TRUE(walker.setDestination(kGoal));
    run(0.6f);
    ASSERT_GT(std::fabs(walker.transform().position().x), 0.5f) << "heading for a wall end";
    turnDoor(90); // flung open; nobody sends the walker again
    const Walk walk = follow(walker, 20, [] {});
    EXPECT_TRUE(walk.throughTheGap) << "its path was searched again once the door stood open";
    EXPECT_TRUE(walk.arrived);
}

TEST_F(Doorway, AWalkerReachingTheDoorAsItShutsGoesRoundInstead) {
    buildDoorway(6);
    turnDoor(90);
    NavMeshAgent& walker = agent("Walker", kStart);
    scene.begin();
    run(0.1f);
    ASSERT_TRUE(walker.setDestination(kGoal));
    bool shut = false, crossedAfterShutting = false;
    const Walk walk = follow(walker, 20, [&] {
        const Vec3 p = walker.transform().position();
        if (!shut && p.z > -1.3f) {
            turnDoor(0); // shut in its face, with its feet on the polygons the cut takes away
            shut = true;
        }
        crossedAfterShutting |= shut && inTheGap(p) && std::fabs(p.z) < 0.1f;
    });
    ASSERT_TRUE(shut);
    EXPECT_FALSE(crossedAfterShutting);
    EXPECT_TRUE(walk.arrived) << "round the wall end";
}

TEST_F(Doorway, AWalkerStandingInTheDoorwayWhenItShutsIsPutBesideItAndWalksOn) {
    buildDoorway(10);
    turnDoor(90);
    NavMeshAgent& walker = agent("Walker", {0, 0, 0});
    scene.begin();
    run(0.1f);
    turnDoor(0);
    run(0.3f);
    EXPECT_TRUE(walker.isOnNavMesh()) << "the polygon under it went away, not the whole mesh";
    ASSERT_TRUE(walker.setDestination(kStart));
    run(4);
    EXPECT_FALSE(walker.hasPath());
    EXPECT_LT(flatDistance(walker.transform().position(), kStart), 0.2f);
}

// ---- obstacles on bodies ----------------------------------------------------------------------------------

TEST_F(Doorway, ACrateSlidIntoTheDoorwayBlocksItOnceItStops) {
    buildDoorway(6);
    hinge->setActive(false);
    GameObject& crate = scene.createObject("Crate");
    crate.transform().localPosition = {2, 0.6f, -1};
    crate.addComponent<Rigidbody>().setKinematic(true);
    crate.addComponent<BoxCollider>().size = {2.4f, 1.2f, 1};
    crate.addComponent<NavMeshObstacle>().size = {2.4f, 1.2f, 1};
    NavMeshAgent& walker = agent("Walker", kStart);
    scene.begin();
    run(0.1f);
    const long long cutsBefore = nav.obstacleRecuts();
    // Pushed along the wall to x = 0 at a walking pace: a couple of centimetres a frame.
    run(2, [&] { crate.transform().localPosition.x -= 1 * kFrame; });
    EXPECT_EQ(nav.obstacleRecuts(), cutsBefore) << "not cut while it slides";
    crate.transform().localPosition = {0, 0.6f, 0};
    run(0.2f);
    EXPECT_EQ(nav.obstacleRecuts(), cutsBefore + 1);
    const Walk walk = walkToTheGoal(walker);
    EXPECT_FALSE(walk.throughTheGap);
    EXPECT_TRUE(walk.arrived);
}

TEST_F(Doorway, ACrateDroppedIntoTheDoorwayBlocksItOnceItComesToRest) {
    auto& physics = scene.addSystem<PhysicsWorld>(scene);
    scene.services().physics = &physics;
    buildDoorway(10);
    hinge->setActive(false);
    GameObject& crate = scene.createObject("Crate");
    crate.transform().localPosition = {0, 1.5f, 0};
    crate.addComponent<Rigidbody>().mass = 20;
    crate.addComponent<BoxCollider>().size = {2.3f, 0.8f, 0.8f};
    crate.addComponent<NavMeshObstacle>().size = {2.3f, 0.8f, 0.8f};
    NavMeshAgent& walker = agent("Walker", kStart);
    scene.begin();
    run(3);
    ASSERT_LT(crate.transform().position().y, 0.5f) << "it fell to the floor";
    ASSERT_TRUE(inTheGap(crate.transform().position()));
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 0.25f)) << "the doorway is cut off";
    const Walk walk = walkToTheGoal(walker);
    EXPECT_FALSE(walk.throughTheGap);
    EXPECT_FALSE(walk.arrived);
}

// ---- the box as its object places it ----------------------------------------------------------------------

struct PlacedBox {
    const char* what;
    Vec3 euler;    // the object's turn, degrees
    Vec3 scale;    // the object's scale
    Vec3 size;     // the obstacle's box
    Vec3 longAxis; // the box's long side, in the object's own axes
};

class ObstacleBox : public NavScene, public ::testing::WithParamInterface<PlacedBox> {};

TEST_P(ObstacleBox, TheCutFollowsTheObjectsTurnAndScale) {
    const PlacedBox c = GetParam();
    floor(20);
    GameObject& bar = scene.createObject("Bar");
    bar.transform().localPosition = {0, 0, 0};
    bar.transform().localRotation = Quat::fromEuler(c.euler);
    bar.transform().localScale = c.scale;
    NavMeshObstacle& obstacle = bar.addComponent<NavMeshObstacle>();
    obstacle.size = c.size;
    scene.begin();
    scene.frame(kFrame);
    // A bar 6 m long and 0.2 m thick: points along it are cut (grown by the agent radius), points 1.5 m to
    // its side are not.
    const Vec3 along = [&] {
        Vec3 d = bar.transform().transformDirection(c.longAxis);
        return Vec3{d.x, 0, d.z}.normalized();
    }();
    const Vec3 side{-along.z, 0, along.x};
    for (float at : {-2.5f, 0.f, 2.5f})
        EXPECT_FALSE(nav.samplePosition(along * at, 0.2f)) << "along the bar at " << at;
    for (float at : {-1.5f, 1.5f})
        EXPECT_TRUE(nav.samplePosition(side * at, 0.3f)) << "beside the bar at " << at;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ObstacleBox,
    ::testing::Values(PlacedBox{"straight", {0, 0, 0}, {1, 1, 1}, {6, 1, 0.2f}, {1, 0, 0}},
                      PlacedBox{"turned_30", {0, 30, 0}, {1, 1, 1}, {6, 1, 0.2f}, {1, 0, 0}},
                      PlacedBox{"turned_minus_45", {0, -45, 0}, {1, 1, 1}, {6, 1, 0.2f}, {1, 0, 0}},
                      PlacedBox{"turned_90", {0, 90, 0}, {1, 1, 1}, {6, 1, 0.2f}, {1, 0, 0}},
                      PlacedBox{"scaled_along_z", {0, 60, 0}, {1, 1, 3}, {0.2f, 1, 2}, {0, 0, 1}},
                      PlacedBox{"lying_on_its_side", {0, 20, 90}, {1, 1, 1}, {1, 6, 0.2f}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- boxes the mesh cannot or need not cut ----------------------------------------------------------------

struct OddBox {
    const char* what;
    Vec3 position;
    Vec3 size;
    bool warns;
};

class OddObstacle : public NavScene, public ::testing::WithParamInterface<OddBox> {};

TEST_P(OddObstacle, IsLeftOutWithAReasonWhereOneIsOwedAndTheMeshStays) {
    const OddBox c = GetParam();
    floor(20);
    GameObject& odd = scene.createObject("Odd");
    odd.transform().localPosition = c.position;
    odd.addComponent<NavMeshObstacle>().size = c.size;
    NavMeshAgent& walker = agent("Walker", kStart);
    scene.begin();
    run(0.2f);
    EXPECT_EQ(log.contains("Odd: NavMeshObstacle: a box of"), c.warns);
    EXPECT_EQ(log.contains("is not cut into the navigation mesh"), c.warns);
    EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 0.3f)) << "nothing was cut";
    ASSERT_TRUE(walker.setDestination(kGoal));
    run(4);
    EXPECT_LT(flatDistance(walker.transform().position(), kGoal), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddObstacle,
    ::testing::Values(OddBox{"far_beyond_the_level", {5e8f, 0, 5e8f}, {1, 1, 1}, false},
                      OddBox{"high_above_the_level", {0, 50, 0}, {4, 1, 4}, false},
                      OddBox{"wider_than_eight_pieces_can_hold", {0, 1, 0}, {200, 2, 200}, true},
                      OddBox{"wider_than_any_level", {0, 1, 0}, {1e30f, 2, 1e30f}, true}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace grim
