// The bot's way over the first level's floor: from the start room, walls between, it is led through the
// doorways to each room once their doors stand open, and no leg it hands out runs through a wall; a closed
// door is no way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/bot/BotRoute.h"
#include "core/LevelWorld.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/VirtualInput.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/door.h"

namespace grim::test {
namespace {

struct Destination {
    const char* what;
    Vec3 goal;
};

void PrintTo(const Destination& d, std::ostream* os) { *os << d.what; }

class Level1World : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Level1.json", "Level1",
                                 SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 1, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin(); // cuts the navigation mesh
    }
    // Every door unlocked and opened, and the game run until they stand still and the mesh follows.
    void openEveryDoor() {
        for (door* d : world->scene().findComponents<door>()) {
            d->isLocked = false;
            d->isOpen = true;
        }
        for (int i = 0; i < 300; ++i) world->scene().frame(1.f / 60);
    }
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    std::unique_ptr<LevelWorld> world;
};

class Level1Floor : public Level1World, public ::testing::WithParamInterface<Destination> {};

float across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_P(Level1Floor, TheRouteReachesTheRoomWithoutWalkingThroughWalls) {
    const Vec3 goal = GetParam().goal;
    BotRoute route;
    openEveryDoor();
    Vec3 feet{0, 0.1f, -3}; // where the player starts, in the first room
    constexpr float kStride = 0.25f;
    int strides = 0;
    for (; strides < 600 && across(feet, goal) > kStride; ++strides) {
        const auto next = route.nextPoint(world->navigation(), feet, goal);
        ASSERT_TRUE(next) << "no way on from (" << feet.x << ", " << feet.z << ")";
        // Level geometry (static colliders) between here and the next point, at the height of the hips.
        const Vec3 hips{0, 0.9f, 0};
        const auto wall = world->physics().linecast(feet + hips, Vec3{next->x, feet.y, next->z} + hips);
        if (wall && !wall->rigidbody)
            FAIL() << "the leg from (" << feet.x << ", " << feet.z << ") to (" << next->x << ", " << next->z
                   << ") runs through " << wall->gameObject()->path();
        const Vec3 way{next->x - feet.x, 0, next->z - feet.z};
        const float length = way.length();
        feet = length <= kStride ? Vec3{next->x, feet.y, next->z} : feet + way * (kStride / length);
    }
    EXPECT_LE(across(feet, goal), kStride) << "stopped at (" << feet.x << ", " << feet.z << ") after " << strides << " strides";
}

INSTANTIATE_TEST_SUITE_P(BotRoute, Level1Floor, ::testing::Values(
    Destination{"theFirstRoomItself", {4, 0, 4}},
    Destination{"pastTheCorridorIntoTheSecondRoom", {-6, 0, 30}},
    Destination{"behindTheSecondRoomsPillar", {-4, 0, 28}},
    Destination{"throughBothCorridorsToTheBackRoom", {29, 0, 31}}),
    [](const auto& info) { return std::string(info.param.what); });

// The first room's door is shut: there is no way out of the room, until it opens.
TEST_F(Level1World, KnowsNoWayThroughAClosedDoorAndFindsItOnceOpen) {
    BotRoute route;
    const Vec3 start{0, 0.1f, -3}, corridor{0, 0, 12};
    world->scene().frame(1.f / 60);
    EXPECT_FALSE(route.wayLength(world->navigation(), start, corridor));
    openEveryDoor();
    const auto way = route.wayLength(world->navigation(), start, corridor);
    ASSERT_TRUE(way);
    EXPECT_NEAR(*way, 15, 1.5) << "about straight through the doorway";
}

// Where the mesh has no floor (outside the level) there is no way, and the bot walks straight on.
TEST_F(Level1World, KnowsNoWayOffTheLevel) {
    BotRoute route;
    EXPECT_FALSE(route.nextPoint(world->navigation(), {0, 0.1f, -3}, {200, 0, 200}));
    EXPECT_FALSE(route.nextPoint(world->navigation(), {200, 0.1f, 200}, {0, 0, -3}));
}

// A goal whose cell number does not fit an int (a body flung far off, a coordinate out of range), or that
// is not a number at all, is off the level too.
TEST_F(Level1World, KnowsNoWayToAGoalFarBeyondAnyLevel) {
    constexpr float kFar = std::numeric_limits<float>::max();
    for (const Vec3 goal : {Vec3{2.2e9f, 0, 0}, Vec3{-kFar, 0, kFar}, Vec3{std::nanf(""), 0, 0}}) {
        BotRoute route;
        EXPECT_FALSE(route.nextPoint(world->navigation(), {0, 0.1f, -3}, goal)) << goal.x << ", " << goal.z;
    }
}

} // namespace
} // namespace grim::test
