// The zombie figure's looks follow its animator: arms swing while walking, reach with each blow, hang still
// when idle; the strike volume is what the physics sees and stays put outside an attack.
#include <gtest/gtest.h>

#include "FigureRig.h"
#include "zombies/LimbSwing.h"
#include "zombies/StrikeSwing.h"

namespace grim::test {
namespace {

class Figure : public FigureRig {
  protected:
    LimbSwing* arm = nullptr;
    StrikeSwing* strike = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeFigure());
        arm = &scene.createObject("Arm", zombie).addComponent<LimbSwing>();
        arm->animator = animator;
        GameObject& hands = scene.createObject("Hands", zombie);
        hands.transform().localPosition = {0, 0.5f, 0.7f};
        strike = &hands.addComponent<StrikeSwing>();
        strike->animator = animator;
        scene.begin();
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) scene.frame(0.02f);
    }
    float armPitch() const { return angleBetween(arm->transform().localRotation, Quat{}); }
    float handsZ() const { return strike->transform().localPosition.z; }
};

TEST_F(Figure, ArmsHangStillWhenIdleSwingWhenWalkingAndReachInAnAttack) {
    seconds(1);
    EXPECT_NEAR(armPitch(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(handsZ(), 0.7f) << "out of an attack the volume stays where the level put it";

    animator->setBool("Walk", true);
    seconds(0.27f); // a quarter of a step
    EXPECT_GT(std::fabs(armPitch()), 10.f);

    animator->setBool("Attack", true);
    seconds(0.05f);
    EXPECT_LT(handsZ(), 0.3f) << "drawn back at the start of a blow";
    seconds(0.45f);
    EXPECT_GT(handsZ(), 0.6f) << "out at the height of the blow";
}

} // namespace
} // namespace grim::test
