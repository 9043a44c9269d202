// Picking up, carrying, setting down and throwing: reach, the carried pose, the release that waits for a
// clear way ahead, the throw, a held object removed, and presses that must not pick anything up.
#include <gtest/gtest.h>

#include <cmath>

#include "support/PlayerBody.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "world/GrabObject.h"
#include "world/Pickable.h"

namespace grim::test {
namespace {

// Drives a real scene, with its physics world and a player body, one 0.02 s frame at a time and
// checks how the grabber takes, carries, drops and throws crates. A test builds a GrabRig, places
// its objects, calls begin() and then feeds mouse buttons and view turns, each button change
// costing one frame. The right button picks up when pressed and asks for a release when let go;
// the left one throws. Results are read from the grabber (grab, obj, releasing()) and from the
// crate's own state: kinematic flag, parent, collider and velocity.
constexpr float kFrame = 0.02f;
constexpr float kCrate = 0.5f; // edge of the test crates

// The player on a floor looking along +z from its camera (1.6 m up), with the grabber on the camera and a
// hold point 1 m ahead of it.
struct GrabRig {
    // The log and the input come before the scene, which is handed pointers to them: members are
    // built in this order and destroyed in reverse, so both outlive it.
    MemoryLogger log;
    VirtualInput input;
    Scene scene{"GrabRig", SceneServices{.log = &log, .input = &input}, 4};
    PhysicsWorld& physics = scene.addSystem<PhysicsWorld>(scene);
    PlayerBody player;
    GameObject* hold = nullptr;
    GrabObject* grabber = nullptr;

    GrabRig() {
        // The physics world needs a finished scene to be built on, so its pointer cannot be part
        // of the services given to the scene's constructor and is filled in here, before any
        // object exists.
        scene.services().physics = &physics;
        GameObject& floor = scene.createObject("Floor");
        // A box 1 unit high centred at -0.5 has its top face at y = 0.
        floor.transform().localPosition = {0, -0.5f, 0};
        floor.addComponent<BoxCollider>().size = {40, 1, 40};
        player = buildPlayerBody(scene);
        grabber = &player.camera->addComponent<GrabObject>();
        // A child of the camera, so turning the view swings the hold point, and whatever it
        // carries, around the eye.
        hold = &scene.createObject("Hold", player.camera);
        hold->transform().localPosition = {0, 0, 1};
        grabber->pos = hold;
    }

    Vec3 eye() const { return player.camera->transform().position(); }

    // A pickable crate whose near face is `distance` from the eye `along` a world axis, floating (no gravity)
    // unless told.
    Rigidbody* crate(const std::string& name, float distance, bool pickable = true, bool body = true,
                     bool gravity = false, Vec3 along = Vec3::forward()) {
        GameObject& o = scene.createObject(name);
        // The centre lies half an edge behind the near face: a distance of 1.5 puts it 1.75 from
        // the eye. This holds only while `along` is a world axis, as the box is not turned.
        o.transform().localPosition = eye() + along * (distance + kCrate / 2);
        o.addComponent<BoxCollider>().size = {kCrate, kCrate, kCrate};
        if (pickable) o.addComponent<Pickable>();
        // Null tells the caller there is no body; the collider, and Pickable if asked for, are
        // already in place.
        if (!body) return nullptr;
        auto& rb = o.addComponent<Rigidbody>();
        rb.mass = 8;
        rb.useGravity = gravity;
        return &rb;
    }
    GameObject& wall(float distance) {
        GameObject& o = scene.createObject("Wall");
        // The wall is 0.2 thick, so adding 0.1 puts its near face exactly at `distance`. It stands
        // along world +z whatever way the camera faces.
        o.transform().localPosition = eye() + Vec3{0, 0, distance + 0.1f};
        o.addComponent<BoxCollider>().size = {4, 4, 0.2f};
        return o;
    }

    void begin() {
        scene.begin();
        scene.frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.frame(kFrame);
    }
    void button(MouseButton b, bool down) {
        // The button keeps this state until the next call. After pickUp() the right button stays
        // down, so a second press needs a letGo() in between.
        input.setMouseButton(b, down);
        scene.frame(kFrame);
    }
    void pickUp() { button(MouseButton::Right, true); }
    void letGo() { button(MouseButton::Right, false); }
    // Sets the yaw outright instead of adding to it: 0 looks along +z, 90 along +x and -90 along
    // -x. The eye itself does not move.
    void turnView(float yaw) { player.camera->transform().localRotation = Quat::fromEuler(0, yaw, 0); }
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// ---- what a press picks up
// ----------------------------------------------------------------------------------

struct ReachCase {
    const char* what;
    float distance;
    bool pickable;
    bool body;
    bool picksUp;
};

// The first two rows bracket the reach, measured to the near face. At 2.9 the centre is already
// 3.15 away, so a limit of 3 measured to the centre would fail the first row.
const ReachCase kReachCases[] = {
    {"a pickable crate 2.9 units away", 2.9f, true, true, true},
    {"a pickable crate 3.1 units away", 3.1f, true, true, false},
    {"a crate that is not pickable", 1.5f, false, true, false},
    {"a pickable collider without a rigid body", 1.5f, true, false, false},
};

class Reach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(Reach, DecidesWhatTheSecondaryButtonPicksUp) {
    const ReachCase& c = GetParam();
    GrabRig rig;
    Rigidbody* body = rig.crate("Crate", c.distance, c.pickable, c.body);
    rig.begin();
    rig.pickUp();
    EXPECT_EQ(rig.grabber->grab, c.picksUp);
    EXPECT_EQ(rig.grabber->obj.get() != nullptr, c.picksUp) << "nothing is marked held without a body";
    // The row without a rigid body has nothing more to look at, since crate() returned null.
    if (body) {
        EXPECT_EQ(body->isKinematic(), c.picksUp);
        EXPECT_EQ(body->gameObject().parent() == rig.hold, c.picksUp);
        // Being held means three changes together: the body turns kinematic, the hold point
        // becomes its parent and the collider goes off. A release has to undo all three.
        EXPECT_EQ(body->getComponent<BoxCollider>()->enabled(), !c.picksUp);
    }
}

INSTANTIATE_TEST_SUITE_P(Grab, Reach, ::testing::ValuesIn(kReachCases), [](const auto& info) {
    // GoogleTest takes only letters, digits and underscores in a test name, so "a pickable crate
    // 2.9 units away" becomes "a_pickable_crate_2_9_units_away". Two rows whose texts differ only
    // in punctuation would clash.
    std::string name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// ---- carrying
// -------------------------------------------------------------------------------------------------

struct CarryCase {
    const char* what;
    float adjust;
    Vec3 holdTurn; // the hold point's own Euler angles
};

// The turned rows tell the hold point's axes from the camera's: 0.3 ahead at a yaw of 40 is about
// 0.19 to the right and 0.23 forward.
const CarryCase kCarryCases[] = {
    {"straight ahead", 0, {0, 0, 0}},
    {"half a unit ahead", 0.5f, {0, 0, 0}},
    {"ahead of a turned hold point", 0.3f, {0, 40, 0}},
    {"below a tilted hold point", 0.2f, {30, 0, 15}},
};

class Carry : public ::testing::TestWithParam<CarryCase> {};

TEST_P(Carry, SettlesBelowAndAheadOfTheHoldPointInItsOrientation) {
    const CarryCase& c = GetParam();
    GrabRig rig;
    rig.grabber->adjust = c.adjust;
    rig.hold->transform().localRotation = Quat::fromEuler(c.holdTurn);
    Rigidbody* body = rig.crate("Crate", 1.5f);
    // Starts the crate well away from the hold point's orientation, so the rotation check below
    // cannot pass unless the crate was turned.
    body->transform().localRotation = Quat::fromEuler(0, 70, 20);
    rig.begin();
    rig.pickUp();
    // Three seconds. With a fifth of the gap closed each frame, what is left after 150 frames is
    // far below the tolerance.
    rig.frames(150);

    const Transform& hold = rig.hold->transform();
    // The drop of 0.4 follows the hold point's own up axis. Straight ahead with no adjust, the
    // target is 1 m in front of the eye and 1.2 m above the floor.
    const Vec3 target = hold.position() + hold.forward() * c.adjust - hold.up() * 0.4f;
    expectNear(body->transform().position(), target, 1e-3f, "position");
    EXPECT_LT(angleBetween(body->transform().rotation(), hold.rotation()), 0.1f);
    EXPECT_TRUE(rig.grabber->grab);
}

INSTANTIATE_TEST_SUITE_P(Grab, Carry, ::testing::ValuesIn(kCarryCases), [](const auto& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(Grab, AHeldCrateEasesTowardsTheHoldPointAtGrabPowerPerSecond) {
    GrabRig rig;
    Rigidbody* body = rig.crate("Crate", 1.5f);
    rig.begin();
    // Taken before the press, because the frame run by pickUp() already moves the crate.
    const Vec3 before = body->transform().position();
    rig.pickUp();
    const Transform& hold = rig.hold->transform();
    // The crate starts 1.75 ahead at eye height and the target is 1 ahead and 0.4 lower, so after
    // one frame it should be 1.6 ahead and 0.08 lower. The adjust term is left out, so this relies
    // on its default being 0.
    const Vec3 target = hold.position() - hold.up() * 0.4f;
    // One frame of 0.02 s at grabPower 10 covers a fifth of the way.
    expectNear(body->transform().position(), lerp(before, target, kFrame * 10), 1e-4f, "one frame");
}

// ---- letting go
// -----------------------------------------------------------------------------------------------

TEST(Grab, LettingGoFacingAWallKeepsTheCrateUntilTheWayIsClear) {
    GrabRig rig;
    // Off to the side, so the wall in front does not come between the eye and the crate when it is
    // picked up.
    Rigidbody* body = rig.crate("Crate", 1.5f, true, true, false, Vec3::right()); // to the right
    rig.wall(1);
    rig.begin();
    rig.turnView(90);
    rig.frames(1);
    rig.pickUp();
    ASSERT_TRUE(rig.grabber->grab);
    rig.turnView(0); // facing the wall 1 unit ahead
    rig.frames(5);

    rig.letGo();
    rig.frames(30);
    EXPECT_TRUE(rig.grabber->grab) << "never let go into a wall";
    EXPECT_TRUE(rig.grabber->releasing());
    EXPECT_TRUE(body->isKinematic());

    // The release is still pending from the letGo() above; turning away is enough to complete it,
    // without another button change. One frame finds the way clear and the following one lets go.
    rig.turnView(-90);
    rig.frames(1); // the way ahead is clear now
    EXPECT_TRUE(rig.grabber->grab) << "let go the frame after";
    rig.frames(1);
    EXPECT_FALSE(rig.grabber->grab);
    EXPECT_FALSE(rig.grabber->drop);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(body->gameObject().parent(), nullptr);
    // The crate has no gravity, so its velocity is the release speed alone: 3 along a view that
    // faces -x.
    expectNear(body->velocity(), Vec3{-3, 0, 0}, 1e-4f, "set down at 3 along the view");
}

TEST(Grab, ThrowingSendsTheCrateOffAtThrowPowerAlongTheView) {
    GrabRig rig;
    Rigidbody* body = rig.crate("Crate", 1.5f, true, true, true);
    rig.begin();
    rig.pickUp();
    rig.turnView(30);
    rig.frames(3);
    // The press only marks the throw: the crate is still held after this frame and leaves on the
    // next.
    rig.button(MouseButton::Left, true);
    EXPECT_TRUE(rig.grabber->grab);
    rig.frames(1);
    EXPECT_FALSE(rig.grabber->grab);
    const Vec3 along = Quat::fromEuler(0, 30, 0) * Vec3::forward();
    // At a yaw of 30 this is about (12.5, 0, 21.7). The y of 0 also shows that gravity has not yet
    // acted on the freed body, although this crate has it switched on.
    expectNear(body->velocity(), along * 25, 1e-3f, "thrown");
    rig.frames(1);
    EXPECT_LT(body->velocity().y, 0) << "and gravity takes it from there";
}

TEST(Grab, ThePrimaryButtonWithEmptyHandsDoesNothing) {
    GrabRig rig;
    Rigidbody* body = rig.crate("Crate", 1.5f);
    rig.begin();
    rig.button(MouseButton::Left, true);
    rig.frames(3);
    EXPECT_FALSE(rig.grabber->grab);
    // A press with empty hands must not be remembered, or the next crate picked up would be let go
    // at once.
    EXPECT_FALSE(rig.grabber->releasing());
    EXPECT_FALSE(body->isKinematic());
}

// ---- faults
// -----------------------------------------------------------------------------------------------------

TEST(Grab, AHeldCrateThatIsRemovedEmptiesTheHands) {
    GrabRig rig;
    Rigidbody* held = rig.crate("Held", 1.5f);
    rig.begin();
    rig.pickUp();
    ASSERT_TRUE(rig.grabber->grab);
    // `held` dangles once the object is gone; from here on only the grabber's own reference is
    // asked.
    rig.scene.destroy(held->gameObject());
    rig.frames(2);
    EXPECT_FALSE(rig.grabber->grab);
    EXPECT_FALSE(rig.grabber->obj);

    // Ends the press that began with pickUp(), which the later pick-up needs, and shows that a
    // release with empty hands leaves nothing waiting.
    rig.letGo(); // nothing to let go of
    rig.frames(2);
    EXPECT_FALSE(rig.grabber->releasing());
    Rigidbody* next = rig.crate("Next", 1.5f);
    rig.frames(1);
    rig.pickUp();
    EXPECT_EQ(rig.grabber->obj.get(), next) << "the hands take the next one";
}

TEST(Grab, APressWhileAReleaseWaitsPicksUpNothingMore) {
    GrabRig rig;
    Rigidbody* held = rig.crate("Held", 1.5f);
    rig.begin();
    rig.pickUp();
    ASSERT_TRUE(rig.grabber->grab);
    // Added only after the first crate is in hand, as it stands nearer and would have been picked
    // up instead.
    Rigidbody* inTheWay = rig.crate("InTheWay", 1.2f); // blocks the way ahead, within reach
    rig.frames(1);
    rig.letGo();
    rig.frames(2);
    ASSERT_TRUE(rig.grabber->releasing());

    // A fresh press with a pickable crate 1.2 away, which would be taken if the hands were empty.
    // The waiting release has to keep the first crate as the held one.
    rig.pickUp();
    rig.frames(2);
    EXPECT_EQ(rig.grabber->obj.get(), held);
    EXPECT_FALSE(inTheWay->isKinematic());
    EXPECT_EQ(inTheWay->gameObject().parent(), nullptr);

    rig.scene.destroy(inTheWay->gameObject());
    // The right button is down again since the second press, yet the release still goes through:
    // pressing does not cancel it.
    rig.frames(3);
    EXPECT_FALSE(rig.grabber->grab) << "the first crate goes once the way clears";
    EXPECT_FALSE(held->isKinematic());
}

TEST(Grab, PressesOnAnOpenPanelAreThePanels) {
    GrabRig rig;
    Rigidbody* body = rig.crate("Crate", 1.5f);
    Text& note = rig.scene.createObject("Note").addComponent<Text>(); // a panel open over the game
    rig.begin();
    // The crate is as easy to reach as in the other tests, so the pointer being held free for the
    // note is the only thing that can stop the pick-up.
    rig.scene.screen().holdPointerFree(note);
    rig.frames(1);
    rig.pickUp();
    EXPECT_FALSE(rig.grabber->grab);
    EXPECT_FALSE(body->isKinematic());
}

// ---- the prompt
// --------------------------------------------------------------------------------------------------

TEST(Grab, ThePromptSaysGrabWhileAPickableObjectIsInReach) {
    GrabRig rig;
    GameObject& prompt = rig.scene.createObject("ButtonVzat");
    rig.scene.createObject("Caption", &prompt).addComponent<Text>();
    rig.grabber->prompt = &prompt;
    Rigidbody* body = rig.crate("Crate", 2);
    rig.begin();
    struct Look {
        float yaw;
        bool shown;
    };
    // The last look repeats the first to show that the prompt comes back after it was hidden, and
    // that the caption empties and refills along with it.
    for (const Look& l : {Look{0, true}, Look{90, false}, Look{0, true}}) {
        rig.turnView(l.yaw);
        rig.frames(1);
        EXPECT_EQ(rig.scene.screen().promptShown(), l.shown) << l.yaw;
        EXPECT_EQ(rig.scene.screen().promptCaption(), l.shown ? "Grab" : "") << l.yaw;
    }
    rig.pickUp();
    rig.frames(1);
    EXPECT_FALSE(rig.scene.screen().promptShown()) << "not while holding";
    (void)body;
}

} // namespace
} // namespace grim::test
