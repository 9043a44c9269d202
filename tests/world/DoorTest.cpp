// A door's swing: speed x frame time of the remaining turn each frame, then a snap into place and rest.
#include "WorldRig.h"

#include "world/door.h"

namespace grim::test {
namespace {

// Swings a hinged door by setting isOpen and running frames, then measures its angle from the
// closed position. build() sets the open angle and starts the scene, so tests change the door only
// after it.
class Door : public WorldRig, public ::testing::Test {
public:
    door* d = nullptr;

    door& build(float openYaw, GameObject* parent = nullptr) {
        GameObject& hinge = scene.createObject("Hinge", parent);
        hinge.transform().localPosition = {3, 0, 3};
        hinge.addComponent<BoxCollider>().center = {0.5f, 1, 0};
        d = &hinge.addComponent<door>();
        d->openDoor = openYaw;
        begin();
        return *d;
    }
    float turnedFromClosed() const { return angleBetween(d->transform().localRotation, Quat::identity()); }
};

TEST_F(Door, CoversSpeedTimesFrameTimeOfTheRemainingTurnEachFrame) {
    build(90).isOpen = true;
    frames(1);
    EXPECT_NEAR(turnedFromClosed(), 90 * kFrame, 1e-3);
    frames(1);
    // Each frame takes its share of what is left, not of the whole turn. With frames of 0.02 s the
    // door stands at 1.8 and then 3.564 degrees.
    EXPECT_NEAR(turnedFromClosed(), 90 * (1 - (1 - kFrame) * (1 - kFrame)), 1e-3);
}

TEST_F(Door, SnapsIntoPlaceAndThenLeavesItsTransformAlone) {
    build(90).isOpen = true;
    // The approach alone never quite arrives: with 0.02 s frames about 0.2 degrees would remain
    // after 6 s, so the exact angle below needs the snap.
    seconds(6);
    EXPECT_TRUE(d->settled());
    EXPECT_LT(angleBetween(d->transform().localRotation, Quat::fromEuler(0, 90, 0)), 1e-3f) << "exactly open";
    // At rest it writes nothing: a nudge within the snapping angle stays.
    const Quat nudged = Quat::fromEuler(0, 90.3f, 0);
    d->transform().localRotation = nudged;
    frames(5);
    EXPECT_EQ(d->transform().localRotation, nudged);
}

TEST_F(Door, UsedWhileSwingingItTurnsBackFromWhereItIs) {
    build(90).isOpen = true;
    seconds(0.5f);
    const float reached = turnedFromClosed();
    d->isOpen = false;
    frames(1);
    EXPECT_LT(turnedFromClosed(), reached);
    // The upper and lower bounds together rule out a jump to the closed position.
    EXPECT_GT(turnedFromClosed(), reached * 0.9f);
    seconds(6);
    EXPECT_TRUE(d->settled());
    EXPECT_LT(turnedFromClosed(), 1e-3f);
}

TEST_F(Door, SwingsInItsParentsAxesKeepingItsTilt) {
    GameObject& frame = scene.createObject("Frame");
    frame.transform().localRotation = Quat::fromEuler(0, 90, 0);
    door& hinge = build(-60, &frame);
    hinge.transform().localRotation = Quat::fromEuler(10, 0, 0);
    hinge.isOpen = true;
    seconds(6);
    // The parent's 90 degrees and the door's -60 make 30 in the world, with the tilt of 10 kept.
    EXPECT_LT(angleBetween(hinge.transform().rotation(), Quat::fromEuler(10, 30, 0)), 0.01f);
}

} // namespace
} // namespace grim::test
