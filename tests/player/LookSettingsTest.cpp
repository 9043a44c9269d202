// The stored look settings: inverted pitch, the field of view, and aim assist (controller and touch look
// slowed near a living zombie in clear sight, never the mouse).
#include "PlayerRig.h"

#include "platform/Camera.h"
#include "zombies/Zombi.h"

namespace grim::test {
namespace {

// Both parameter structs below have a `what`, so one generic lambda names the cases of either
// suite. googletest accepts only letters, digits and underscores in such a name, and it must be
// unique within its suite.
constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.what); };

class LookSettings : public PlayerRig {
  protected:
    Camera* lens = nullptr;
    // The lens is added in the tuning step, so the level's own field of view is in place before
    // the scene begins. The stored sensitivity of 1 makes one unit of look input one degree; with
    // none stored the view would not turn.
    void buildWithLens(float levelFieldOfView = 55) {
        build([&] {
            lens = &camera->addComponent<Camera>();
            lens->fieldOfView = levelFieldOfView;
        });
        prefs.SetFloat(prefkeys::kMouseSmoothing, 1);
    }
};

TEST_F(LookSettings, InvertYTurnsThePitchTheOtherWay) {
    buildWithLens();
    // 10 pixels are 1 unit, which at sensitivity 1 takes the pitch to -1. The same motion inverted
    // adds 1 and brings it back to 0.
    input.addMouseMotion({0, 10});
    frames(1);
    EXPECT_FLOAT_EQ(look->wantedCameraXRotation, -1);
    prefs.SetInt(prefkeys::kInvertY, 1);
    input.addMouseMotion({0, 10});
    frames(1);
    EXPECT_FLOAT_EQ(look->wantedCameraXRotation, 0);
}

struct FieldOfViewCase {
    const char* what;
    // Empty leaves the key unwritten, which is not the same as storing a value.
    std::optional<float> stored;
    float expected;
};

class FieldOfView : public LookSettings, public testing::WithParamInterface<FieldOfViewCase> {};

TEST_P(FieldOfView, IsTheStoredChoiceClampedOrTheLevelsOwn) {
    buildWithLens(55);
    if (GetParam().stored) prefs.SetFloat(prefkeys::kFieldOfView, *GetParam().stored);
    frames(1);
    EXPECT_FLOAT_EQ(lens->fieldOfView, GetParam().expected);
    EXPECT_FLOAT_EQ(look->hipFieldOfView(55), GetParam().expected);
}

// The limits 60 and 100 bind a stored choice only: the level's 55 lies below 60 and still comes
// through untouched. A stored NaN counts as no choice.
INSTANTIATE_TEST_SUITE_P(Look, FieldOfView,
                         testing::Values(FieldOfViewCase{"neverChosen", std::nullopt, 55},
                                         FieldOfViewCase{"chosen", 85, 85},
                                         FieldOfViewCase{"tooWide", 140, 100},
                                         FieldOfViewCase{"tooNarrow", 10, 60},
                                         FieldOfViewCase{"notANumber", std::nanf(""), 55}),
                         kCaseName);

// ---- aim assist -------------------------------------------------------------------------------------------

enum class Look { Mouse, Pad, Touch };

struct AssistCase {
    const char* what;
    Look device;
    Vec3 zombieAt; // the camera sits at (0, 1.6, 0) looking along +z
    float zombieHP;
    bool wall; // a wall between
    bool assistOff;
    // Turn with the zombie present divided by the turn without it: 0.5 is half speed, 1 is no
    // slowing.
    float expectedScale;
};

class AimAssist : public LookSettings, public testing::WithParamInterface<AssistCase> {};

TEST_P(AimAssist, SlowsControllerAndTouchLookNearALivingZombie) {
    const AssistCase& c = GetParam();
    buildWithLens();
    // `zombieAt` is a point at floor level; half of the 1.8 height is added to get the centre of
    // the box.
    GameObject& zombie = box("Zombie", c.zombieAt + Vec3{0, 0.9f, 0}, {0.6f, 1.8f, 0.6f});
    zombie.tag = "Zombi";
    auto& brain = zombie.addComponent<Zombi>();
    brain.HP = c.zombieHP;
    brain.Player = nullptr; // a standing target: no chase, no fall
    if (c.wall) box("Wall", {0, 1.5f, 4}, {4, 3, 0.2f});
    if (c.assistOff) prefs.SetInt(prefkeys::kAimAssist, 0);

    // Gives one frame of look input and returns the yaw it added. A difference is needed because
    // wantedYRotation keeps adding up from call to call.
    auto lookOnce = [&] {
        const float before = look->wantedYRotation;
        switch (c.device) {
        case Look::Mouse:
            input.addMouseMotion({10, 0});
            break;
        case Look::Pad:
            input.setPadAxis(PadAxis::RightX, 1);
            break;
        case Look::Touch:
            input.addVirtualAxis("Mouse X", 1);
            break;
        }
        frames(1);
        input.setPadAxis(PadAxis::RightX, 0);
        return look->wantedYRotation - before;
    };
    const float near = lookOnce();
    // The same input without the zombie gives the free turn. Dividing by it keeps the test
    // independent of each device's own look speed.
    zombie.setActive(false);
    const float clear = lookOnce();
    EXPECT_NEAR(near / clear, c.expectedScale, 1e-4f);
}

// padAhead is the base case, and each later row alters one input of it. Half a metre aside at 10 m
// is about 3 degrees off and still slows the look; 5 m aside is about 27 degrees and does not.
INSTANTIATE_TEST_SUITE_P(
    Look, AimAssist,
    testing::Values(AssistCase{"padAhead", Look::Pad, {0, 0, 10}, 100, false, false, 0.5f},
                    AssistCase{"touchAhead", Look::Touch, {0, 0, 10}, 100, false, false, 0.5f},
                    AssistCase{"padSlightlyOff", Look::Pad, {0.5f, 0, 10}, 100, false, false, 0.5f},
                    AssistCase{"mouseNever", Look::Mouse, {0, 0, 10}, 100, false, false, 1},
                    AssistCase{"padFarOff", Look::Pad, {5, 0, 10}, 100, false, false, 1},
                    AssistCase{"padBehind", Look::Pad, {0, 0, -10}, 100, false, false, 1},
                    AssistCase{"padOutOfRange", Look::Pad, {0, 0, 80}, 100, false, false, 1},
                    AssistCase{"padBehindAWall", Look::Pad, {0, 0, 10}, 100, true, false, 1},
                    AssistCase{"padDead", Look::Pad, {0, 0, 10}, 0, false, false, 1},
                    AssistCase{"padAssistOff", Look::Pad, {0, 0, 10}, 100, false, true, 1}),
    kCaseName);

} // namespace
} // namespace grim::test
