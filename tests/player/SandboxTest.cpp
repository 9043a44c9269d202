// The shipped test level played headless: the player stands on the floor, walks from the on-screen stick,
// runs from the on-screen button, and the heads-up texts show its state.
#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "player/Character.h"
#include "player/PlayerMovementScript.h"

namespace grim::test {
namespace {

class Sandbox : public ::testing::Test {
protected:
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    AnimatorLibrary animators{std::filesystem::path(GRIM_CONTENT_DIR) / "animators"};
    std::unique_ptr<LevelWorld> world;
    GameObject* player = nullptr;
    PlayerMovementScript* movement = nullptr;

    void SetUp() override {
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Sandbox.json", "Sandbox",
                                 SceneServices{.log = &log, .prefs = &prefs, .input = &input, .animators = &animators}, 3,
                                 errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        player = world->scene().findWithTag("Player");
        ASSERT_NE(player, nullptr);
        movement = player->getComponent<PlayerMovementScript>();
        frames(50);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->scene().frame(0.02f);
    }
};

TEST_F(Sandbox, ThePlayerStandsReadyWithNothingMissing) {
    EXPECT_TRUE(movement->grounded);
    EXPECT_NEAR(player->transform().position().y, 0.9f, 0.1f) << "resting on the floor";
    for (const auto& line : log.lines) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    EXPECT_EQ(world->scene().findPath("HUD/HP")->getComponent<Text>()->text, "100");
}

// The small weapons the test level shows off on their own: a pellet falls onto the simple enemy by the wall
// and takes it out; a bullet flies at the wall, leaves its hole and goes.
TEST_F(Sandbox, AFallingPelletTakesOutTheCrawlerAndTheBulletStrikesTheWall) {
    frames(100);
    EXPECT_EQ(world->scene().findByName("Crawler"), nullptr) << "the pellet's 50 is more than its 40";
    EXPECT_EQ(world->scene().findByName("FlyingBullet"), nullptr) << "removed on striking level geometry";
    int holes = 0;
    for (const auto& root : world->scene().roots()) holes += root->name == "BulletHole";
    EXPECT_GE(holes, 1);
}

TEST_F(Sandbox, TheStickWalksAndTheRunButtonRuns) {
    const float startZ = player->transform().position().z;
    world->ui().pointerDown(0, {180, 180});
    world->ui().pointerMove(0, {180, 300}); // stick pushed fully forward
    frames(50);
    EXPECT_GT(player->transform().position().z, startZ + 2);
    EXPECT_EQ(movement->maxSpeed, 3);

    world->ui().pointerDown(1, {1030, 90}); // the Run button
    frames(1);
    world->ui().pointerUp(1, {1030, 90});
    frames(50);
    EXPECT_EQ(movement->maxSpeed, 6);
    EXPECT_GT(player->getComponent<Rigidbody>()->velocity().length(), 4.f);

    world->ui().pointerUp(0, {180, 300});
    frames(100);
    EXPECT_EQ(movement->maxSpeed, 3);
    EXPECT_TRUE(movement->grounded);
}

} // namespace
} // namespace grim::test
