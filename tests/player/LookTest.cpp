// Turning and pitching the view from the look axes, with the stored sensitivity.
#include "PlayerRig.h"

namespace grim::test {
namespace {

// Stores a sensitivity, feeds whole look units and reads the angles that MouseLookScript wants or
// has reached. The wanted angles change in the frame of the input; the body and camera are given
// further frames to catch up.
class Look : public PlayerRig {
protected:
    // `units` of "Mouse X" and "Mouse Y" in the next frame (the mouse reports 0.1 per pixel).
    void move(float unitsX, float unitsY) {
        input.addMouseMotion({unitsX * 10, unitsY * 10});
        frames(1);
    }
};

TEST_F(Look, NothingTurnsBeforeASensitivityIsStored) {
    build();
    move(5, 5);
    EXPECT_EQ(look->wantedYRotation, 0.f);
    EXPECT_EQ(look->wantedCameraXRotation, 0.f);
}

TEST_F(Look, TheStoredSensitivityIsReadEveryFrame) {
    build();
    prefs.SetFloat(prefkeys::kMouseSmoothing, 1.5f);
    move(1, 0);
    EXPECT_FLOAT_EQ(look->wantedYRotation, 1.5f);
    prefs.SetFloat(prefkeys::kMouseSmoothing, 2);
    // 1.5 from the first unit plus 2 from this one makes 3.5; a sensitivity kept from the earlier
    // frame would give 3.
    move(1, 0);
    EXPECT_FLOAT_EQ(look->wantedYRotation, 3.5f);
}

TEST_F(Look, AimingUsesTheStoredAimingSensitivityOrTheLevelsOwn) {
    build();
    prefs.SetFloat(prefkeys::kMouseSmoothing, 1.5f);
    look->Aim = true;
    move(1, 0);
    EXPECT_FLOAT_EQ(look->wantedYRotation, 0.2f) << "never chosen: the level's aiming sensitivity";
    // The angle adds up: 0.2, then 0.5 more is 0.7, and with aiming off again 1.5 more is 2.2.
    prefs.SetFloat(prefkeys::kAimSensitivity, 0.5f);
    move(1, 0);
    EXPECT_FLOAT_EQ(look->wantedYRotation, 0.7f);
    look->Aim = false;
    move(1, 0);
    EXPECT_FLOAT_EQ(look->wantedYRotation, 2.2f);
}

TEST_F(Look, TheWantedPitchStopsAtItsLimits) {
    build();
    prefs.SetFloat(prefkeys::kMouseSmoothing, 1);
    move(0, -500); // pulling the view down
    EXPECT_EQ(look->wantedCameraXRotation, 60.f);
    // From 60 the full 500 would end at -440, so this shows the clamp on the other side too.
    // Positive pitch looks down.
    move(0, 500);
    EXPECT_EQ(look->wantedCameraXRotation, -45.f);
}

TEST_F(Look, TheBodyYawsAndTheCameraPitchesTowardsTheWantedAngles) {
    build();
    prefs.SetFloat(prefkeys::kMouseSmoothing, 1);
    move(90, -30);
    seconds(1);
    EXPECT_NEAR(look->currentYRotation, 90, 0.01f);
    EXPECT_NEAR(look->currentCameraXRotation, 30, 0.01f);
    EXPECT_LT(angleBetween(player->transform().rotation(), Quat::fromEuler(0, 90, 0)), 0.05f);
    // Yaw goes to the body, pitch to the camera's local rotation. The roll is taken from the
    // script because this test does not fix its value.
    EXPECT_LT(angleBetween(camera->transform().localRotation, Quat::fromEuler(30, 0, look->zRotation)), 0.05f);
}

TEST_F(Look, TheHeadRollsOnlyWhileMoving) {
    build();
    seconds(1);
    EXPECT_EQ(look->zRotation, 0.f);
    EXPECT_EQ(look->timer, 0.f);
    input.setKey(Key::W, true);
    seconds(1);
    EXPECT_GT(look->timer, 0.f);
    EXPECT_NE(look->zRotation, 0.f);
    input.setKey(Key::W, false);
    // The body needs time to brake; a roll sampled while it still moves could go on changing.
    seconds(1.5f);
    const float rollAtRest = look->zRotation;
    seconds(1);
    EXPECT_EQ(look->zRotation, rollAtRest) << "standing still keeps the last roll";
}

TEST_F(Look, LPressedLocksThePointer) {
    build();
    input.setKey(Key::L, true);
    frames(1);
    EXPECT_TRUE(input.cursorLockRequested());
}

} // namespace
} // namespace grim::test
