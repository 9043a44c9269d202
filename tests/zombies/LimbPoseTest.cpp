// A figure's looks posed about a point off their origin (a leg's look turning at the hip) and carried forward
// in a blow (the lunge): the pivot stays put while the look swings, the reach peaks with the blow, and a
// look with neither keeps its place.
#include <gtest/gtest.h>

#include "FigureRig.h"
#include "zombies/LimbSwing.h"

namespace grim::test {
namespace {

class LimbPose : public FigureRig {
  protected:

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeFigure());
    }
    LimbSwing& look(Vec3 at, Vec3 pivot, float reach, float attackAngle) {
        GameObject& o = scene.createObject("Look", zombie);
        o.transform().localPosition = at;
        auto& swing = o.addComponent<LimbSwing>();
        swing.animator = animator;
        swing.pivot = pivot;
        swing.reach = reach;
        swing.attackAngle = attackAngle;
        return swing;
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i)
            scene.frame(0.02f);
    }
    // Where the look carries the point `offset` from its rest origin (in the parent's space).
    static Vec3 carried(const LimbSwing& swing, Vec3 offset) {
        return swing.transform().localPosition + swing.transform().localRotation * offset;
    }
};

TEST_F(LimbPose, ALegTurnsAtTheHipAndTheHipStaysPut) {
    const Vec3 at{0.1f, -0.3f, 0}, hip{0, 0.2f, 0};
    LimbSwing& leg = look(at, hip, 0, 0);
    scene.begin();
    animator->setBool("Walk", true);
    seconds(0.27f); // a quarter of a step: the widest swing
    const Vec3 stillHip = carried(leg, hip);
    EXPECT_NEAR(stillHip.x, at.x + hip.x, 1e-4f);
    EXPECT_NEAR(stillHip.y, at.y + hip.y, 1e-4f);
    EXPECT_NEAR(stillHip.z, at.z + hip.z, 1e-4f);
    EXPECT_GT(std::fabs(leg.transform().localPosition.z - at.z), 0.03f) << "the foot end swings through";
}

TEST_F(LimbPose, ABlowCarriesTheLookForwardAndBack) {
    const Vec3 at{0, 0.3f, 0};
    LimbSwing& torso = look(at, {}, 0.1f, 0);
    LimbSwing& still = look(at, {}, 0, 0);
    scene.begin();
    animator->setBool("Walk", true);
    animator->setBool("Attack", true);
    seconds(0.05f);
    EXPECT_LT(torso.transform().localPosition.z, 0.03f) << "gathered at the start of a blow";
    seconds(0.45f);
    EXPECT_NEAR(torso.transform().localPosition.z, 0.1f, 0.015f) << "lunged out at its height";
    EXPECT_EQ(still.transform().localPosition, at) << "no pivot and no reach: only turned, never moved";
}

} // namespace
} // namespace grim::test
