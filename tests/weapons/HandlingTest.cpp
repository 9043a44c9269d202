// The handling side of a firearm played headless: where it sits and how it trails the view, the aim
// toggle with its zoom and the rifle's scope, the recoil kick, and the crosshair's spread and drawing.
#include <algorithm>

#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "core/PrefKeys.h"
#include "weapons/CrosshairLayout.h"

namespace grim::test {
namespace {

// The label names the rectangle in a failure, because the reported line lies in this helper and
// not in the calling test. The tolerance of a thousandth of a pixel absorbs float rounding in the
// percentages.
void expectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

void expectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class Handling : public ::testing::Test, public FirearmRig {
protected:
    // A drawn automatic with a full magazine, standing still.
    GunScript& drawnAutomatic() {
        // The stored count has to be in place before firearm() builds the gun. 200 rounds outlast
        // the longest burst here, 100 frames, even at one shot per frame, so no empty magazine or
        // reload disturbs a measurement.
        stored.SetInt("01", 200);
        GunScript& gun = firearm("Gun", GunKind::automat);
        gun.amountOfBulletsPerLoad = 200;
        return gun;
    }
    Camera& mainCameraLens() { return *camera->getComponent<Camera>(); }
    Camera& secondCameraLens() { return *secondCamera->getComponent<Camera>(); }
    // The firearm's offset from the main camera, in the camera's axes (right, up, forward).
    Vec3 offsetFromCamera(const GunScript& gun) {
        const Transform& view = camera->transform();
        // Taking the difference first leaves a pure direction, which is then turned into the
        // camera's axes. The result stays the same when the player moves or turns, so it shows
        // only sway, recoil and aiming.
        return view.inverseTransformDirection(gun.transform().position() - view.position());
    }
    std::size_t texturesDrawnIn(int framesToRun) {
        // Earlier frames have left their calls in the recording; they must go before the count.
        // The result is a total over all frames run, so one frame with a crosshair gives 4.
        overlay.calls.clear();
        frames(framesToRun);
        return static_cast<std::size_t>(std::count_if(overlay.calls.begin(), overlay.calls.end(), [](const auto& c) {
            return c.kind == RecordingOverlay::Call::Kind::Texture;
        }));
    }
};

// ---- the crosshair ----------------------------------------------------------------------------------------

struct CrosshairCase {
    const char* name;
    float width, height;
    // In order: the offsets of the left, right, top and bottom marks, the size of the side marks,
    // the size of the upper and lower marks, and the spread. All are percentages, x of the width
    // and y of the height.
    CrosshairLayout layout;
    Rect left, right, top, bottom;
    friend void PrintTo(const CrosshairCase& c, std::ostream* os) { *os << c.name; }
};

class CrosshairMarks : public ::testing::TestWithParam<CrosshairCase> {};

TEST_P(CrosshairMarks, ArePlacedInPercentOfTheScreenAroundItsCentre) {
    const CrosshairCase& c = GetParam();
    const CrosshairLayout::Marks m = c.layout.inPixels(c.width, c.height);
    expectRect(m.left, c.left, "left");
    expectRect(m.right, c.right, "right");
    expectRect(m.top, c.top, "top");
    expectRect(m.bottom, c.bottom, "bottom");
}

// In the last case the left mark has offset -2 and spread 5, so it lies 7 percent of 1000 left of
// the centre: 500 - 70 = 430. Its y is 250 plus 1 percent of 500, which is 255. The top mark goes
// up by 3 + 10 percent of 500: 250 - 65 = 185. In the odd case half of 1919 is 959.5, and the
// fraction is dropped.
INSTANTIATE_TEST_SUITE_P(
    Screens, CrosshairMarks,
    ::testing::ValuesIn(std::vector<CrosshairCase>{
        {"FullHdAtTheWalkingCap", 1920, 1080, {{}, {}, {}, {}, {1, 1}, {1, 1}, {10, 20}},
         {768, 540, 19.2f, 10.8f}, {1152, 540, 19.2f, 10.8f}, {960, 324, 19.2f, 10.8f}, {960, 756, 19.2f, 10.8f}},
        {"OddScreenCentresOnWholePixels", 1919, 1079, {{}, {}, {}, {}, {0, 0}, {0, 0}, {0, 0}},
         {959, 539, 0, 0}, {959, 539, 0, 0}, {959, 539, 0, 0}, {959, 539, 0, 0}},
        {"OffsetsAndSizes", 1000, 500, {{-2, 1}, {2, 1}, {0.5f, -3}, {0.5f, 3}, {1.5f, 0.5f}, {0.3f, 4}, {5, 10}},
         {430, 255, 15, 2.5f}, {570, 255, 15, 2.5f}, {505, 185, 3, 20}, {505, 315, 3, 20}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Handling, WalkingDrawsTheFourMarksAtTheWalkingSpread) {
    GunScript& gun = drawnAutomatic();
    begin();
    startMoving(false);
    overlay.calls.clear();
    frames(1);
    // Exact equality works because the spread is held at its cap. The rectangles below are the
    // same as in the full HD case above, 10 percent of 1920 being 192 and 20 percent of 1080 being
    // 216.
    ASSERT_EQ(gun.expandValues_crosshair, (Vec2{10, 20}));
    // An assertion that stops the test, since the lines below index the calls in drawing order:
    // left, right, top, bottom.
    ASSERT_EQ(overlay.calls.size(), 4u);
    const auto& left = overlay.calls[0];
    expectRect(left.rect, {768, 540, 19.2f, 10.8f}, "left");
    EXPECT_EQ(left.texture.id, "textures/crosshair_v");
    expectRect(overlay.calls[1].rect, {1152, 540, 19.2f, 10.8f}, "right");
    expectRect(overlay.calls[2].rect, {960, 324, 19.2f, 10.8f}, "top");
    EXPECT_EQ(overlay.calls[2].texture.id, "textures/crosshair_h");
    expectRect(overlay.calls[3].rect, {960, 756, 19.2f, 10.8f}, "bottom");
}

TEST_F(Handling, NoCrosshairWhileAimingOrWhileTimeStandsStill) {
    drawnAutomatic();
    begin();
    EXPECT_EQ(texturesDrawnIn(1), 4u);
    scene.time().timeScale = 0;
    EXPECT_EQ(texturesDrawnIn(1), 0u);
    // Time runs again before the aim, so the second zero can only come from aiming.
    scene.time().timeScale = 1;
    tap("Fire2");
    EXPECT_EQ(texturesDrawnIn(1), 0u);
}

// ---- crosshair spread -------------------------------------------------------------------------------------

struct SpreadCase {
    const char* name;
    bool move, run, fire;
    Vec2 cap;
    friend void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }
};

class SpreadCaps : public Handling, public ::testing::WithParamInterface<SpreadCase> {};

// Two things are checked: no frame ends above the cap, and the widest value touches it. The first
// alone would pass for a crosshair that hardly opens, the second alone for one that overshoots.
TEST_P(SpreadCaps, AreReachedAndNeverPassedAtAFramesEnd) {
    const SpreadCase& c = GetParam();
    GunScript& gun = drawnAutomatic();
    begin();
    if (c.move) startMoving(c.run);
    // With fire false this leaves the button up, so one path serves every case.
    hold("Fire1", c.fire);
    Vec2 widest;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        const Vec2 s = gun.expandValues_crosshair;
        ASSERT_LE(s.x, c.cap.x + 1e-4f) << "frame " << i;
        ASSERT_LE(s.y, c.cap.y + 1e-4f) << "frame " << i;
        widest = {std::max(widest.x, s.x), std::max(widest.y, s.y)};
    }
    EXPECT_NEAR(widest.x, c.cap.x, 1e-4f);
    EXPECT_NEAR(widest.y, c.cap.y, 1e-4f);

    // Standing still again, it closes.
    hold("Fire1", false);
    stopMoving();
    // The spread shrinks by a fraction of itself and so only approaches zero; the limits ask for
    // nearly closed, not for closed.
    seconds(3);
    EXPECT_LT(gun.expandValues_crosshair.x, 0.5f);
    EXPECT_LT(gun.expandValues_crosshair.y, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Movement, SpreadCaps,
                         ::testing::ValuesIn(std::vector<SpreadCase>{
                             {"StandingFiring", false, false, true, {10, 20}},
                             {"Walking", true, false, false, {10, 20}},
                             {"WalkingFiring", true, false, true, {10, 20}},
                             {"Running", true, true, false, {20, 40}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// One shot adds 6 across and 12 up, and the closing step leaves nine tenths of that: 5.4 and 10.8.
// This fixes the order of the two steps, since closing before the shot would leave the full 6 and
// 12.
TEST_F(Handling, AShotFromRestSpreadsAlmostSixByTwelve) {
    GunScript& gun = drawnAutomatic();
    begin();
    hold("Fire1", true);
    frames(1);
    // The same frame's spread step, after the shot, closes it by a tenth.
    EXPECT_NEAR(gun.expandValues_crosshair.x, 5.4f, 1e-4f);
    EXPECT_NEAR(gun.expandValues_crosshair.y, 10.8f, 1e-4f);
}

// ---- recoil -----------------------------------------------------------------------------------------------

struct RecoilCase {
    const char* name;
    float amount; // every recoil amount, hip and aiming
    bool kicks;
    friend void PrintTo(const RecoilCase& c, std::ostream* os) { *os << c.name; }
};

class RecoilKick : public Handling, public ::testing::WithParamInterface<RecoilCase> {};

TEST_P(RecoilKick, MovesTheFirearmAndTheViewByItsAmounts) {
    const RecoilCase& c = GetParam();
    GunScript& gun = drawnAutomatic();
    // Hip and aiming amounts are set alike, so the result does not depend on which set the shot
    // uses.
    for (float* a : {&gun.recoilAmount_z_non, &gun.recoilAmount_x_non, &gun.recoilAmount_y_non, &gun.recoilAmount_z_,
                     &gun.recoilAmount_x_, &gun.recoilAmount_y_})
        *a = c.amount;
    begin();
    // Lets the firearm settle in its place, so that the offset taken as rest holds no leftover
    // movement.
    frames(10);
    const Vec3 rest = offsetFromCamera(gun);
    const float pitch = look->wantedCameraXRotation, yaw = look->wantedYRotation;
    hold("Fire1", true);
    frames(1);
    hold("Fire1", false);
    // Old minus new, because the wanted pitch falls when the view goes up; a positive lift is an
    // upward kick.
    const float lift = pitch - look->wantedCameraXRotation;
    const float turn = yaw - look->wantedYRotation;
    frames(1); // the kick places the firearm in the next frame
    const Vec3 kicked = offsetFromCamera(gun);
    // The shot left 5.4, and the extra frame closes that by another tenth to 4.86, hence a limit
    // of 4. The recoil amounts play no part in the spread.
    EXPECT_GT(gun.expandValues_crosshair.x, 4.f) << "the crosshair spreads either way";
    if (c.kicks) {
        EXPECT_LT(kicked.z, rest.z - 0.3f) << "pulled back towards the camera";
        EXPECT_GT(lift, 0.f) << "the view always kicks up";
        EXPECT_LE(lift, 0.25f * 200 + 1e-3f);
        // The sideways turn may go either way, so only its size is limited, while the lift must
        // also be positive.
        EXPECT_LE(std::fabs(turn), 0.25f * 200 + 1e-3f);
    } else {
        expectNear(kicked, rest, 1e-5f, "firearm");
        // Zero amounts must add nothing at all, so the view is compared exactly; only the
        // firearm's computed position gets a tolerance.
        EXPECT_EQ(lift, 0.f);
        EXPECT_EQ(turn, 0.f);
        EXPECT_EQ(movement->cameraPosition, Vec3{});
    }
    seconds(5);
    // Wider than the tolerance used for no kick, as the firearm eases back towards its rest. Only
    // the firearm's place is checked here, not where the view ends up.
    expectNear(offsetFromCamera(gun), rest, 1e-3f, "the kick wears off");
}

INSTANTIATE_TEST_SUITE_P(Amounts, RecoilKick,
                         ::testing::Values(RecoilCase{"None", 0, false}, RecoilCase{"Default", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- placing, sway ----------------------------------------------------------------------------------------

TEST_F(Handling, TheFirearmSitsAtItsOffsetFromTheCameraAndTrailsATurn) {
    GunScript& gun = drawnAutomatic();
    gun.rotationLagTime = 0.2f;
    begin();
    frames(5);
    // Minus the camera's right axis, plus up, plus forward.
    expectNear(gun.transform().position(), camera->transform().position() + Vec3{0.3f, -0.3f, 0.5f}, 1e-4f, "hip");

    // Only the wanted yaw jumps. The view eases towards it and the firearm follows the view, so
    // after five frames both are on their way and the firearm must be behind.
    look->wantedYRotation = 90;
    frames(5);
    const float viewYaw = look->currentYRotation;
    const float gunYaw = gun.transform().eulerAngles().y;
    EXPECT_GT(viewYaw, 10.f);
    EXPECT_LT(gunYaw, viewYaw) << "lags behind";
    // Fifteen times the lag time, enough for the firearm to catch up with the view.
    seconds(3);
    EXPECT_NEAR(gun.transform().eulerAngles().y, 90.f, 0.05f);
    // The offset is measured in the camera's axes, so the numbers from before the turn must come
    // out again; in world axes they would have swung round with the view.
    expectNear(offsetFromCamera(gun), {0.3f, -0.3f, 0.5f}, 1e-3f, "follows the turned camera");
}

// ---- aiming -----------------------------------------------------------------------------------------------

TEST_F(Handling, AimingTakesEffectOnTheFrameAfterThePress) {
    GunScript& gun = drawnAutomatic();
    begin();
    frames(5);
    // The tap runs the frame that reads the press. In that frame the flags flip, but the place and
    // the zoom still belong to the hip; the next frame is the first to move them. Code that reads
    // Fire2 within the press frame has to allow for this gap.
    tap("Fire2");
    EXPECT_TRUE(gun.Fire2);
    EXPECT_TRUE(look->Aim);
    expectNear(gun.currentGunPosition, gun.restPlacePosition, 1e-6f, "still at the hip");
    EXPECT_FLOAT_EQ(mainCameraLens().fieldOfView, 60);

    frames(1);
    EXPECT_NE(gun.currentGunPosition, gun.restPlacePosition);
    EXPECT_LT(mainCameraLens().fieldOfView, 60);
    EXPECT_LT(secondCameraLens().fieldOfView, 60);
    seconds(1);
    expectNear(gun.currentGunPosition, gun.aimPlacePosition, 1e-3f, "at the aim");
    EXPECT_NEAR(mainCameraLens().fieldOfView, 40, 0.01f);
    EXPECT_NEAR(secondCameraLens().fieldOfView, 40, 0.01f);

    // A second press, not a release, ends the aim.
    tap("Fire2");
    EXPECT_FALSE(gun.Fire2);
    EXPECT_FALSE(look->Aim);
    seconds(1);
    expectNear(gun.currentGunPosition, gun.restPlacePosition, 1e-3f, "back at the hip");
    EXPECT_NEAR(mainCameraLens().fieldOfView, 60, 0.01f);
}

struct ZoomCase {
    const char* what;
    // The stored value is kept within 60 to 100 to give hip, and aim is hip times 40 / 60. A
    // stored 90 gives 90 and 60; 150 becomes 100 and gives 66.6667; 30 becomes 60 and gives 40.
    float stored, hip, aim;
};

class ChosenFieldOfView : public Handling, public testing::WithParamInterface<ZoomCase> {};

// The level's zooms are 60 at the hip and 40 aiming: aiming narrows the view to two thirds.
TEST_P(ChosenFieldOfView, IsTheHipZoomAndTheAimZoomKeepsItsRatio) {
    // Written before begin(), so the choice is there when the firearm starts.
    prefs.SetFloat(prefkeys::kFieldOfView, GetParam().stored);
    drawnAutomatic();
    begin();
    seconds(1);
    EXPECT_NEAR(mainCameraLens().fieldOfView, GetParam().hip, 0.01f);
    tap("Fire2");
    seconds(1);
    EXPECT_NEAR(mainCameraLens().fieldOfView, GetParam().aim, 0.01f);
    EXPECT_NEAR(secondCameraLens().fieldOfView, 40, 0.01f) << "the second camera keeps the level's zoom";
}

INSTANTIATE_TEST_SUITE_P(Handling, ChosenFieldOfView,
                         testing::Values(ZoomCase{"wider", 90, 90, 60}, ZoomCase{"clampedHigh", 150, 100, 66.6667f},
                                         ZoomCase{"clampedLow", 30, 60, 40}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Handling, AShotOnTheAimPressFrameKicksWithTheHipAmounts) {
    GunScript& gun = drawnAutomatic();
    // No kick at the hip and a strong one when aiming: how far the firearm moves back tells which
    // set the shot took.
    gun.recoilAmount_z_non = 0;
    gun.recoilAmount_z_ = 0.5f;
    begin();
    frames(5);
    const float restZ = offsetFromCamera(gun).z;
    // Fire is already held when the tap runs its frame, so the shot and the aim press fall into
    // the same frame.
    hold("Fire1", true);
    tap("Fire2");
    hold("Fire1", false);
    // One round gone from 200 proves that a shot was fired; without it the missing kick below
    // would mean nothing.
    ASSERT_EQ(gun.bulletsInTheGun, 199);
    frames(1);
    // The move to the aim has begun; the aiming kick would have pulled the firearm back by 0.5 at once.
    EXPECT_GT(offsetFromCamera(gun).z, restZ - 0.2f);
}

// The aim toggle and the aimed pose are separate: a reload overrides the pose and the zoom but
// leaves the toggle alone, and the firearm returns to the aim by itself when the reload ends.
TEST_F(Handling, AReloadHoldsTheHipUntilItEnds) {
    stored.SetInt("1", 40);
    stored.SetInt("01", 3);
    GunScript& gun = firearm("Gun", GunKind::automat);
    begin();
    tap("Fire2");
    seconds(1);
    ASSERT_NEAR(gun.currentGunPosition.z, gun.aimPlacePosition.z, 1e-3f);

    tap("Reload");
    frames(1);
    ASSERT_TRUE(gun.reloading);
    tap("Fire2"); // flips the toggle during the reload...
    tap("Fire2"); // ...and back
    seconds(0.5f);
    // Two presses cancel out, so the toggle is on again although the firearm is at the hip.
    EXPECT_TRUE(gun.Fire2);
    expectNear(gun.currentGunPosition, gun.restPlacePosition, 1e-3f, "hip while reloading");
    EXPECT_NEAR(mainCameraLens().fieldOfView, 60, 0.01f);
    EXPECT_EQ(texturesDrawnIn(1), 0u) << "the toggle hides the crosshair during the reload too";

    seconds(1.5f);
    EXPECT_FALSE(gun.reloading);
    // The magazine held 3 of 30 and takes 27 from the reserve of 40, which leaves 13.
    EXPECT_EQ(ammoText->text, "13/30");
    seconds(1);
    expectNear(gun.currentGunPosition, gun.aimPlacePosition, 1e-3f, "aiming again");
}

TEST_F(Handling, TheRifleShowsItsScopeShortlyAfterAimingBegins) {
    stored.SetInt("01", 5);
    GunScript& rifle = firearm("Rifle", GunKind::vintovka);
    rifle.amountOfBulletsPerLoad = 5;
    GameObject& scope = scene.createObject("Scope");
    scope.setActive(false);
    GameObject& hiddenWhenAiming = scene.createObject("RifleModel", &rifle.gameObject());
    rifle.Score = &scope;
    // These objects are switched off for a scoped aim and come back afterwards.
    rifle.close = {ObjectRef(&hiddenWhenAiming)};
    begin();
    tap("Fire2");
    frames(1);
    // Aiming works in two stages: the listed objects vanish in the first frame, while the scope
    // replaces the second camera only after a short delay. In between, the second camera must
    // still be on.
    EXPECT_FALSE(hiddenWhenAiming.activeSelf());
    EXPECT_FALSE(scope.activeSelf());
    EXPECT_TRUE(secondCamera->activeSelf());
    seconds(0.16f);
    EXPECT_TRUE(scope.activeSelf());
    EXPECT_FALSE(secondCamera->activeSelf());

    tap("Fire2");
    seconds(0.3f);
    EXPECT_FALSE(scope.activeSelf());
    EXPECT_TRUE(secondCamera->activeSelf());
    EXPECT_TRUE(hiddenWhenAiming.activeSelf()) << "shown again when the scope comes off";

    // The next scoped aim hides it again, and an object hidden by something else is left hidden.
    tap("Fire2");
    frames(1);
    EXPECT_FALSE(hiddenWhenAiming.activeSelf());
    tap("Fire2");
    // This aim ends before the scope's delay has run out, and the hidden object must come back
    // even so.
    frames(1);
    EXPECT_TRUE(hiddenWhenAiming.activeSelf());
    // Hidden from outside, after the firearm has already restored it. The firearm must not go on
    // switching the object on in later frames, or it would undo what other code does with it.
    hiddenWhenAiming.setActive(false);
    seconds(0.3f);
    EXPECT_FALSE(hiddenWhenAiming.activeSelf()) << "the firearm shows only what its scope hid";
}

TEST_F(Handling, AFirearmDrawnWhileTheScopeHidesTheSecondCameraStillFiresFromIt) {
    stored.SetInt("01", 5);
    stored.SetInt("02", 5);
    GunScript& rifle = firearm("Rifle", GunKind::vintovka);
    GunScript& other = firearm("Other", GunKind::automat, false);
    // Ties this firearm to the rounds stored under "02", apart from the rifle's "01".
    other.idPatonInWeapon = 2;
    begin();
    tap("Fire2");
    seconds(0.5f);
    ASSERT_FALSE(secondCamera->activeSelf());
    // The rifle goes away while its scope is still up, so it gets no second press to bring the
    // second camera back. The camera has to return through the change of firearm itself.
    rifle.gameObject().setActive(false);
    other.gameObject().setActive(true);
    frames(2);
    EXPECT_TRUE(secondCamera->activeSelf());
    box("Wall", {0, 1.6f, 5}, {4, 4, 1}).tag = "LevelPart";
    tap("Fire1");
    // The hole in the wall shows that the shot really left the restored camera and hit what lies
    // ahead, which the camera's active flag alone would not prove.
    EXPECT_EQ(countObjects("BulletHole"), 1);
}

} // namespace
} // namespace grim::test
