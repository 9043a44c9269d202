// Walking, running, jumping, crouching and footsteps on a flat floor, driven by scripted keys.
#include <algorithm>

#include "PlayerRig.h"
#include "platform/audio/AudioSource.h"

namespace grim::test {
namespace {

// Adds nothing to the rig but a suite name. The tests set keys, step whole frames of 0.02 s and
// then read the script's fields or the body, so a key held for one frame is a tap.
class Movement : public PlayerRig {};

TEST_F(Movement, TheWalkingCapHoldsOnFlatGround) {
    build();
    input.setKey(Key::W, true);
    float fastest = 0;
    // 150 frames are 3 s. The cap is checked after every frame, so a brief overshoot fails too,
    // while `fastest` keeps the test from passing with a player who hardly moved.
    for (int i = 0; i < 150; ++i) {
        scene.frame(kFrame);
        EXPECT_LE(movement->horizontalMovement.length(), 3.f + 1e-4f) << "frame " << i;
        fastest = std::max(fastest, movement->horizontalMovement.length());
    }
    EXPECT_GT(fastest, 2.5f) << "the stick should have brought the player close to the cap";
    EXPECT_TRUE(movement->grounded);
    EXPECT_GT(player->transform().position().z, 3.f) << "forward is +z in the player's own axes";
    // 0.5 while a direction is held, 0.1 once it is let go: the lower value brakes harder.
    EXPECT_EQ(movement->deaccelerationSpeed, 0.5f);

    input.setKey(Key::W, false);
    frames(1);
    EXPECT_EQ(movement->deaccelerationSpeed, 0.1f) << "braking quickly from the next frame on";
    seconds(1);
    EXPECT_LT(horizontalSpeed(), 0.1f);
}

// Follows the cap from 3 to 6 and back to 3. Run counts only when pressed on the move, releasing
// it changes nothing, and coming to a stop drops the cap.
TEST_F(Movement, RunIsALatchThatFallsBackWhenThePlayerStops) {
    build();
    frames(10); // settle on the floor
    input.setKey(Key::LeftShift, true);
    frames(1);
    EXPECT_EQ(movement->maxSpeed, 3) << "Run while standing does nothing";
    input.setKey(Key::LeftShift, false);

    input.setKey(Key::W, true);
    seconds(1);
    input.setKey(Key::LeftShift, true);
    frames(1);
    input.setKey(Key::LeftShift, false);
    EXPECT_EQ(movement->maxSpeed, 6);
    seconds(2);
    EXPECT_EQ(movement->maxSpeed, 6) << "the latch holds while moving, with Run released";
    // Well above the walking cap of 3, so the raised cap is shown to reach the body and not just
    // the field.
    EXPECT_GT(horizontalSpeed(), 4.5f);

    input.setKey(Key::W, false);
    seconds(1.5f);
    EXPECT_EQ(movement->maxSpeed, 3);
}

TEST_F(Movement, JumpsOnlyFromTheGround) {
    build();
    frames(10);
    ASSERT_TRUE(movement->grounded);
    input.setKey(Key::Space, true);
    frames(1);
    input.setKey(Key::Space, false);
    // Gives the jump force a few physics steps to show up as upward speed and the player time to
    // leave the floor.
    frames(5);
    EXPECT_GT(body->velocity().y, 0.5f);
    EXPECT_FALSE(movement->grounded);
    EXPECT_TRUE(log.contains("Missig jump sound."));

    // Space was released above, so this is a fresh press. Gravity alone lowers the upward speed,
    // whereas another jump force would raise it.
    const float risingBefore = body->velocity().y;
    input.setKey(Key::Space, true);
    frames(1);
    EXPECT_LT(body->velocity().y, risingBefore) << "a second jump in the air adds nothing";
}

TEST_F(Movement, TheAirborneStickPushesAtHalfStrength) {
    // No floor reached: the body falls without gravity's help for the push to be measured alone.
    build([&] {
        body->useGravity = false;
        player->transform().localPosition = {0, 50, 0};
    });
    input.setKey(Key::W, true);
    frames(2); // the push of frame 1 acts in the physics step of frame 2
    // A force acting for one step adds force / mass * kFrame of speed. The force is itself half of
    // accelerationSpeed * kFrame, which is why kFrame appears twice.
    const float expected = 0.5f * movement->accelerationSpeed * kFrame / body->mass * kFrame;
    EXPECT_NEAR(body->velocity().z, expected, expected * 0.05f);
}

TEST_F(Movement, CrouchFollowsTheKey) {
    build();
    input.setKey(Key::C, true);
    seconds(1);
    // Only the height shrinks, to 0.6; the width must stay exactly 1.
    EXPECT_NEAR(player->transform().localScale.y, 0.6f, 0.01f);
    EXPECT_EQ(player->transform().localScale.x, 1.f);
    input.setKey(Key::C, false);
    seconds(1);
    EXPECT_NEAR(player->transform().localScale.y, 1.f, 0.01f);
}

struct GroundNormal {
    const char* what;
    // googletest finds this by argument-dependent lookup and prints the case's name on failure
    // instead of the struct's raw bytes.
    friend void PrintTo(const GroundNormal& c, std::ostream* os) { *os << c.what; }
    Vec3 normal;
    bool walkable;
};

class GroundNormals : public ::testing::TestWithParam<GroundNormal> {};

// walkableNormal is called without a player or a level, so plain TestWithParam does and no rig is
// built.
TEST_P(GroundNormals, AreWalkableBelowSixtyDegreesFromUp) {
    EXPECT_EQ(PlayerMovementScript::walkableNormal(GetParam().normal), GetParam().walkable);
}

// For a unit normal, y is the cosine of the slope. 60 degrees gives 0.5, so 0.866 (30 degrees)
// passes and 0.485 (61 degrees) fails. The slopes lean along x and along z so that neither axis is
// overlooked. The zero vector has no direction and counts as not walkable.
INSTANTIATE_TEST_SUITE_P(Table, GroundNormals,
                         ::testing::Values(GroundNormal{"floor", {0, 1, 0}, true},
                                           GroundNormal{"slope30", {0.5f, 0.866f, 0}, true},
                                           GroundNormal{"slope61", {0.875f, 0.485f, 0}, false},
                                           GroundNormal{"wallAlongX", {1, 0, 0}, false},
                                           GroundNormal{"wallAlongZ", {0, 0, 1}, false},
                                           GroundNormal{"wallAlongMinusZ", {0, 0, -1}, false},
                                           GroundNormal{"slope61AlongZ", {0, 0.485f, 0.875f}, false},
                                           GroundNormal{"slope30AlongZ", {0, 0.866f, -0.5f}, true},
                                           GroundNormal{"zero", {0, 0, 0}, false},
                                           GroundNormal{"ceiling", {0, -1, 0}, false}),
                         [](const auto& info) { return info.param.what; });

// A missing jump sound is said once, however often the player jumps.
TEST_F(Movement, AMissingJumpSoundIsLoggedOnce) {
    build();
    input.setKey(Key::W, true);
    // Six separate presses, 41 frames or 0.82 s apart: one frame down, forty up. The release
    // between them makes each a new press.
    for (int i = 0; i < 6; ++i) {
        input.setKey(Key::Space, true);
        frames(1);
        input.setKey(Key::Space, false);
        seconds(0.8f);
    }
    const auto said = std::count_if(log.lines.begin(), log.lines.end(),
                                    [](const auto& l) { return l.text == "Missig jump sound."; });
    EXPECT_EQ(said, 1);
}

// Pressed against a wall and tapping Jump: the wall is no floor to jump from, whichever way it faces.
struct WallCase {
    const char* what;
    friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.what; }
    Vec3 wallCentre, wallSize;
    Key push; // the key that walks the player into the wall
};

class WallJumps : public PlayerRig, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallJumps, NeverClimbTheWall) {
    build([&] { box("Wall", GetParam().wallCentre, GetParam().wallSize); });
    input.setKey(GetParam().push, true);
    // Time to come up against the wall before the first jump.
    seconds(1);
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        // Down on even rounds and up on odd ones, 3 frames each: 20 fresh presses in 2.4 s, so
        // that some come while the player is in the air and touching the wall.
        input.setKey(Key::Space, i % 2 == 0);
        frames(3);
        highest = std::max(highest, player->transform().position().y);
    }
    EXPECT_LT(highest, 2.5f) << "one jump from the floor reaches about 1.3 m; the wall gives no more";
}

// Each near face stands 0.7 m from the start (1.2 less half the thickness of 1), and the walls
// reach 10 m up, far above the limit tested. The three facings differ in axis and in sign, so a
// check that handles only one direction would be caught.
INSTANTIATE_TEST_SUITE_P(Table, WallJumps,
                         ::testing::Values(WallCase{"facingMinusZ", {0, 5, 1.2f}, {10, 10, 1}, Key::W},
                                           WallCase{"facingPlusZ", {0, 5, -1.2f}, {10, 10, 1}, Key::S},
                                           WallCase{"facingMinusX", {1.2f, 5, 0}, {1, 10, 10}, Key::D}),
                         [](const auto& info) { return info.param.what; });

// The footstep loops: which of the two plays for each cap, with walking speed `walk`.
struct StepCase {
    const char* what;
    int walk, run;
    bool pressRun;
    // Both false means silence, the result when the cap in use is neither 3 nor 6.
    bool walkPlays, runPlays;
};

class Footsteps : public PlayerRig, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Footsteps, AreKeyedToTheCapsThreeAndSix) {
    AudioSource *walkLoop = nullptr, *runLoop = nullptr;
    build([&] {
        movement->walkingSpeed = GetParam().walk;
        movement->runningSpeed = GetParam().run;
        GameObject& sounds = scene.createObject("Sounds", player);
        walkLoop = &sounds.addComponent<AudioSource>();
        runLoop = &sounds.addComponent<AudioSource>();
        // Both sources loop, so isPlaying() later tells which one the script keeps running and
        // does not depend on a clip having reached its end.
        walkLoop->loop = runLoop->loop = true;
        walkLoop->clip = {"sounds/walk"};
        runLoop->clip = {"sounds/run"};
        movement->walkSound = walkLoop;
        movement->runSound = runLoop;
    });
    input.setKey(Key::W, true);
    seconds(1);
    // Run latches only on the move, hence the second of walking before it; one frame of the key is
    // enough.
    if (GetParam().pressRun) {
        input.setKey(Key::LeftShift, true);
        frames(1);
        input.setKey(Key::LeftShift, false);
    }
    seconds(1);
    EXPECT_EQ(walkLoop->isPlaying(), GetParam().walkPlays);
    EXPECT_EQ(runLoop->isPlaying(), GetParam().runPlays);

    input.setKey(Key::W, false);
    // The player needs this time to brake. Both loops must then be silent, and the message about
    // missing sounds must not appear, since both sources were assigned.
    seconds(1.5f);
    EXPECT_FALSE(walkLoop->isPlaying());
    EXPECT_FALSE(runLoop->isPlaying());
    EXPECT_FALSE(log.contains("Missing walk and running sounds."));
}

// The loops go by the value of the cap, not by whether the player walks or runs: a walking cap of
// 4 or a running cap of 5 moves the player in silence.
INSTANTIATE_TEST_SUITE_P(Table, Footsteps,
                         ::testing::Values(StepCase{"walking3", 3, 6, false, true, false},
                                           StepCase{"running6", 3, 6, true, false, true},
                                           StepCase{"walking4", 4, 6, false, false, false},
                                           StepCase{"running5", 3, 5, true, false, false}),
                         [](const auto& info) { return info.param.what; });

TEST_F(Movement, MissingFootstepSoundsAreLoggedOnceAndMovementGoesOn) {
    // The rig assigns neither walkSound nor runSound, so the 120 frames of walking give the
    // message many chances to repeat.
    build();
    input.setKey(Key::W, true);
    frames(120);
    const auto lines = std::count_if(log.lines.begin(), log.lines.end(),
                                     [](const auto& l) { return l.text == "Missing walk and running sounds."; });
    EXPECT_EQ(lines, 1) << "once per component, not every frame";
    EXPECT_GT(horizontalSpeed(), 1.f);
}

} // namespace
} // namespace grim::test
