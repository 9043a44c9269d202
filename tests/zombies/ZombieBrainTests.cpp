// The main zombie brain on the shipped zombie: sight, the chase and when it is given up, the attack reach,
// wandering and death.
#include <algorithm>
#include <cmath>

#include "ZombieRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "zombies/InputDamage.h"

namespace grim::test {
namespace {

// Counts the one-shots the zombie's audio source has recorded for this clip. Without an audio
// source the count is 0, so an expected 0 also holds for a silent zombie.
int timesPlayed(const AI& ai, const AssetRef& clip) {
    if (!ai.audioSource) return 0;
    const auto& shots = ai.audioSource->oneShots();
    return static_cast<int>(
        std::count_if(shots.begin(), shots.end(), [&](const auto& s) { return s.clip == clip; }));
}

// Holds a zombie where it stands: an idle mood that lasts, so only sight and the chase move it.
void standStill(AI& ai) {
    // stop picks the idle mood and timer is what is left of it in seconds, so 1000 outlasts the
    // tests that call this. Both are needed: with a short timer the mood could turn to walking
    // halfway through a test.
    ai.stop = true;
    ai.timer = 1000;
}

// Returned by value, so a position taken before some frames can be compared with the one after
// them.
Vec3 at(const AI& ai) {
    return ai.transform().position();
}
// Leaves out y, for distances measured along the floor.
float flatLength(Vec3 v) {
    return std::hypot(v.x, v.z);
}

class ZombieBrain : public ZombieRig {
protected:
    // Without a player the brain does nothing at all; a blind zombie goes on wandering with one about.
    void blindWithAPlayerFarAway(AI& ai) {
        // (25, 25) is about 35 units from the origin, and the zombies in these tests start at most
        // 6 units from it. The player exists, so the brain runs, but it does not start a chase.
        player(25, 25);
        ai.fov = 0;
    }
};

// ---- sight
// -------------------------------------------------------------------------------------------------

struct SightCase {
    // Also becomes the test's name through the lambda of the table below, so it has to be unique
    // there and made of letters, digits and underscores only.
    const char* what;
    // The whole angle of the cone in degrees; half of it lies on either side of the forward axis.
    float fov;
    float degrees;  // of the player off the zombie's forward axis
    float distance; // from the zombie to the player
    bool wall;      // a wall across the line between them
    bool seen;
    friend void PrintTo(const SightCase& c, std::ostream* os) { *os << c.what; }
};

class Sight : public ZombieRig, public ::testing::WithParamInterface<SightCase> {};

// Builds one row of the table: the player is placed by angle and distance from the zombie, with a
// wall between them if asked for, and a single frame has to settle whether it is seen.
TEST_P(Sight, ConeDistanceAndClearLineDecide) {
    const SightCase c = GetParam();
    floor(60);
    const float yaw = 30; // not along an axis, so that nothing depends on the world frame
    AI& z = zombie(0, 0, yaw);
    // The cone's edge in floats: the first placement that measures at least the angle asked for, so that
    // "60 degrees" is not 59.99999 after rounding.
    float degrees = c.degrees;
    // Measured in the zombie's own space, so the 30 degree yaw drops out and the result is the
    // plain angle off its forward axis.
    auto offAxis = [&](Vec3 p) {
        return angleBetween(z.transform().inverseTransformPoint(p), Vec3::forward());
    };
    // Moves the angle outwards in tiny steps, away from zero on whichever side the row asks for.
    // For a row of 0 degrees the condition is false at once and the angle stays as it is.
    while (std::fabs(offAxis(aroundOnFloor(at(z), yaw, degrees, c.distance))) < std::fabs(c.degrees))
        degrees += c.degrees > 0 ? 1e-5f : -1e-5f;
    const Vec3 target = aroundOnFloor(at(z), yaw, degrees, c.distance);
    player(target.x, target.z);
    if (c.wall) {
        // Stands halfway between the two and is turned to face along the line of sight, so its
        // broad side blocks the view and not its 0.3 edge.
        GameObject& wall = box("Wall", (at(z) + target) * 0.5f, {3, 3, 0.3f});
        wall.transform().localRotation = Quat::fromEuler(0, yaw + c.degrees, 0);
    }
    z.fov = c.fov;
    z.viewDistance = 10;
    // Without this the zombie could wander off or turn, and the angle and distance just placed
    // would no longer be those of the row.
    standStill(z);
    scene.begin();
    frames(1);
    EXPECT_EQ(z.isAware, c.seen);
    EXPECT_EQ(timesPlayed(z, z.Attack), c.seen ? 1 : 0) << "the roar comes with being seen";
    frames(10);
    EXPECT_EQ(z.isAware, c.seen) << "nothing changes while everything stays put";
}

// The rows pin both limits as exclusive. A cone of 120 reaches 60 to each side: 59 is seen, 60 is
// not. The range of 10 set in the test already fails at exactly 10. With a cone of 0 even a player
// dead ahead is unseen, because an angle of 0 is not less than half of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Sight,
    ::testing::Values(SightCase{"straight_ahead", 120, 0, 5, false, true},
                      SightCase{"edge_of_cone_59_degrees", 120, 59, 9, false, true},
                      SightCase{"edge_of_cone_other_side", 120, -59, 9, false, true},
                      SightCase{"just_outside_cone_60_degrees", 120, 60, 9, false, false},
                      SightCase{"outside_cone_other_side", 120, -60.5f, 9, false, false},
                      SightCase{"behind", 120, 180, 2, false, false},
                      SightCase{"wide_cone_89_degrees", 180, 89, 5, false, true},
                      SightCase{"wide_cone_exactly_90_degrees", 180, 90, 5, false, false},
                      SightCase{"at_the_range_10_units", 120, 0, 10, false, false},
                      SightCase{"line_blocked_by_a_wall", 120, 0, 6, true, false},
                      SightCase{"blind_zombie", 0, 0, 3, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- the chase
// ---------------------------------------------------------------------------------------------

TEST_F(ZombieBrain, RoarsOncePerChaseAndAgainAfterGivingUp) {
    // Follows two chases in a row: seen at 5 units, given up at 14, seen again at 4. The player is
    // moved relative to where the zombie stands at that moment, since it has been running in the
    // meantime.
    floor(60);
    AI& z = zombie(0, 0);
    GameObject& p = player(0, 5);
    z.fov = 120;
    scene.begin();
    frames(20);
    ASSERT_TRUE(z.isAware);
    EXPECT_EQ(timesPlayed(z, z.Attack), 1) << "once, however many frames it sees the player";
    // The flag goes up with the roar and comes down when the chase is given up; the test checks it
    // beside the clip count at both points.
    EXPECT_TRUE(z.sound);

    // Far in plain view: given up; seen again: a second roar.
    p.transform().setPosition(at(z) + z.transform().forward() * 14);
    // One frame is enough to give up, because the player is inside the cone but out of range.
    frames(1);
    EXPECT_FALSE(z.isAware);
    EXPECT_FALSE(z.sound);
    p.transform().setPosition(at(z) + z.transform().forward() * 4);
    frames(1);
    EXPECT_TRUE(z.isAware);
    EXPECT_EQ(timesPlayed(z, z.Attack), 2);
}

// Takes a running chase through three places for the player: behind a wall, far behind the
// zombie's back and far in front of it. Only the last one ends the chase.
TEST_F(ZombieBrain, AChaseGoesOnBehindAWallAndOutOfTheConeAndEndsOnlyFarInTheCone) {
    floor(60);
    box("Wall", {0, 1.5f, 4}, {8, 3, 0.4f});
    AI& z = zombie(0, 0);
    GameObject& p = player(0, 9); // behind the wall, straight ahead
    z.fov = 120;
    // Set by hand because the wall hides the player, so sight alone would not start this chase.
    z.isAware = true; // shot a moment ago
    scene.begin();
    // Roughly 9 units. After one second the gap has to be more than a unit smaller, which shows
    // real progress despite the 8 unit wide wall in the way.
    const float startGap = distance(at(z), p.transform().position());
    seconds(1);
    EXPECT_TRUE(z.isAware) << "no line of sight does not end a chase";
    EXPECT_TRUE(z.agent->hasPath());
    EXPECT_LT(distance(at(z), p.transform().position()), startGap - 1)
        << "it goes round the wall after the player";
    EXPECT_TRUE(animatorBool(z, "Aware"));
    EXPECT_FALSE(animatorBool(z, "Idle"));
    EXPECT_EQ(z.animator->currentStateName(), "run");

    // Behind the zombie and far away: out of the cone, so still chased.
    p.transform().setPosition(at(z) - z.transform().forward() * 15);
    // At 15 units the player is farther off than the 12 used next, so distance alone cannot be
    // what ends a chase.
    frames(1);
    EXPECT_TRUE(z.isAware);
    // Far ahead: inside the cone at the range or beyond, so given up whatever stands between.
    p.transform().setPosition(at(z) + z.transform().forward() * 12);
    frames(1);
    EXPECT_FALSE(z.isAware);
    // The animator is checked one frame after isAware drops: the frame that gives up the chase is
    // not yet a wandering one.
    frames(1);
    EXPECT_FALSE(animatorBool(z, "Aware")) << "wandering again from the next frame";
}

TEST_F(ZombieBrain, ABlindZombieThatIsShotChasesThePlayer) {
    floor(60);
    AI& z = zombie(0, 0);
    GameObject& p = player(0, 3);
    // The player stands only 3 units straight ahead, so the cone of 0 is what keeps the zombie
    // unaware until it is hit.
    z.fov = 0;
    z.HP = 100;
    standStill(z);
    scene.begin();
    seconds(1);
    ASSERT_FALSE(z.isAware);
    // An exact comparison: during a whole second the zombie has not moved at all, so any movement
    // after the hit comes from the chase.
    ASSERT_EQ(at(z), (Vec3{0, kStandHeight, 0}));

    // A hit on the arm costs exactly the 10 passed in, whereas the head in the death test below
    // multiplies it by four. HP and isAware change inside the call, before another frame runs.
    z.gameObject().findChild("LeftArm")->getComponent<InputDamage>()->Hit(10);
    EXPECT_EQ(z.HP, 90);
    EXPECT_TRUE(z.isAware);
    frames(1);
    // The idle mood had almost 1000 seconds left, so it cannot have run out by itself.
    EXPECT_FALSE(z.stop) << "becoming aware ends the idle mood at once";
    EXPECT_EQ(z.agent->speed, z.chaseSpeed);
    seconds(0.5f);
    EXPECT_LT(distance(at(z), p.transform().position()), 2.5f) << "it closes in";
}

// The reach is measured between the two origins, in three dimensions, and includes 1.1 itself.
struct ReachCase {
    const char* what;
    float distance;
    bool attacks;
    friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.what; }
};

class Reach : public ZombieRig, public ::testing::WithParamInterface<ReachCase> {};

// Decides attack or approach in the first frame, then checks that an attacker stays put and that
// the others walk until they can attack.
TEST_P(Reach, AttacksInReachAndClosesInOtherwise) {
    const ReachCase c = GetParam();
    floor(30);
    AI& z = zombie(0, 0);
    GameObject& p = player(0, c.distance);
    p.getComponent<Rigidbody>()->setKinematic(true); // held exactly where it is put
    // Aware from the start, so the first frame already has to choose between attacking and closing
    // in.
    z.isAware = true;
    scene.begin();
    const Vec3 start = at(z);
    frames(1);
    EXPECT_EQ(animatorBool(z, "Attack"), c.attacks);
    EXPECT_TRUE(animatorBool(z, "Aware"));
    EXPECT_TRUE(z.agent->enabled()) << "switched on again at the end of every frame";
    // The agent is switched on in both cases, so having a path is what tells an approaching zombie
    // from an attacking one.
    EXPECT_EQ(z.agent->hasPath(), !c.attacks);
    if (c.attacks) {
        // Half a second of attacking; the exact comparison below allows no creep towards the
        // player.
        frames(25);
        EXPECT_EQ(at(z), start) << "held in place while attacking";
        EXPECT_TRUE(animatorBool(z, "Attack"));
        EXPECT_EQ(z.animator->currentStateName(), "attack");
    } else {
        // The player is kinematic, so the zombie has to close the gap itself. In the far row that
        // means at least 1.9 of the 3 units within this second.
        seconds(1);
        EXPECT_TRUE(animatorBool(z, "Attack")) << "and attacks once in reach";
        EXPECT_LE(distance(at(z), p.transform().position()), AI::kAttackReach);
    }
}

// The first two rows lie 0.01 on either side of the 1.1 reach, so small rounding of the positions
// cannot change their outcome.
INSTANTIATE_TEST_SUITE_P(Table, Reach,
                         ::testing::Values(ReachCase{"within_1_09", 1.09f, true},
                                           ReachCase{"beyond_1_11", 1.11f, false},
                                           ReachCase{"far_3_00", 3.f, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Lets the zombie see the player, run up and strike, then counts the damage over a stretch of
// known length to show that one blow costs one strike and not one per frame of contact.
TEST_F(ZombieBrain, AnAttackingZombieStrikesOncePerBlow) {
    floor(30);
    AI& z = zombie(0, 0);
    GameObject& p = player(0, 4);
    z.fov = 120;
    scene.begin();
    frames(1);
    // Read after the first frame, with the player still about 4 units away, so full health is the
    // starting point for the count.
    Character& vitals = *p.getComponent<Character>();
    ASSERT_EQ(vitals.HP, 100);
    // Long enough to cover the run up and the first contact; the number of strikes in it is left
    // open.
    seconds(1.5f);
    ASSERT_TRUE(animatorBool(z, "Attack"));
    const int struck = 100 - vitals.HP;
    EXPECT_GT(struck, 0) << "its arms entered the player's volume";
    // Health drops in whole strikes only, so a remainder would point to damage from something
    // else.
    EXPECT_EQ(struck % Character::kStrikeDamage, 0);
    // Each blow of the attack swings the arms back and out again: a new strike per blow (1.1 s each).
    const int before = vitals.HP;
    // Two blows of 1.1 s take 2.2 s, which leaves 0.1 s to spare and no room for a full third one.
    seconds(2.3f);
    EXPECT_EQ(before - vitals.HP, 2 * Character::kStrikeDamage) << "two more blows, one strike each";
}

// ---- wandering
// ---------------------------------------------------------------------------------------------

TEST_F(ZombieBrain, AFreshZombieHeadsForTheOriginThenPicksPointsOnTheMesh) {
    // The wander point starts as the zero vector, so a new zombie walks to the world origin first.
    // It starts 6 units away, which keeps that point from counting as reached straight away.
    floor(60);
    AI& z = zombie(6, 0);
    blindWithAPlayerFarAway(z);
    z.timer = 1000;
    z.stop = false; // a walking mood that lasts
    z.wanderRadius = 5;
    scene.begin();
    frames(1);
    EXPECT_EQ(z.wanderPoint, Vec3{});
    EXPECT_TRUE(z.agent->hasPath());
    EXPECT_EQ(z.agent->speed, z.wanderSpeed);
    EXPECT_FALSE(animatorBool(z, "Aware"));
    // Runs frame by frame until the point changes, for 400 frames at most, so a zombie that does
    // not arrive fails the assertion below instead of looping on.
    for (int i = 0; i < 400 && z.wanderPoint == Vec3{}; ++i)
        frames(1);
    ASSERT_FALSE(z.wanderPoint == Vec3{}) << "never came near the origin";
    // The limit of 2 is a distance in three dimensions. At height h above the origin it leaves
    // sqrt(4 - h * h) along the floor, which is below 1.8 once h is more than about 0.87.
    EXPECT_LT(flatLength(at(z)), 1.8f) << "within 2 units of the origin, its height included";
    EXPECT_EQ(z.wanderPoint.y, at(z).y) << "a new point at its own height";
    EXPECT_LE(flatLength(z.wanderPoint - at(z)), 2 * z.wanderRadius) << "near it, on the mesh";
}

// Places the wander point so that it counts as reached in the very first frame, which then only
// picks a new one.
TEST_F(ZombieBrain, ReachingAWanderPointChoosesTheNextWithoutMovingThatFrame) {
    floor(60);
    AI& z = zombie(0, 0);
    blindWithAPlayerFarAway(z);
    z.timer = 1000;
    z.stop = false;
    // 1.9 units away at the zombie's own height, so just inside the 2 units that count as arrival.
    z.wanderPoint = {1.9f, kStandHeight, 0};
    scene.begin();
    frames(1);
    EXPECT_FALSE(z.wanderPoint == (Vec3{1.9f, kStandHeight, 0})) << "a new point";
    EXPECT_EQ(at(z), (Vec3{0, kStandHeight, 0})) << "no destination set this frame";
    EXPECT_FALSE(z.agent->hasPath());
}

TEST_F(ZombieBrain, WithNoNavigablePointNearTheZombieStandsAndKeepsLooking) {
    // No floor: no navigation mesh at all.
    AI& z = zombie(0.5f, 0);
    blindWithAPlayerFarAway(z);
    z.timer = 1000;
    z.stop = false;
    scene.begin();
    frames(1);
    EXPECT_EQ(z.wanderPoint, at(z)) << "its own spot, which counts as reached";
    // Its own spot is reached again in the frames that follow, yet the repeated search must
    // neither move the zombie nor change the point.
    seconds(1);
    EXPECT_EQ(at(z), (Vec3{0.5f, kStandHeight, 0}));
    EXPECT_EQ(z.wanderPoint, at(z));
}

TEST_F(ZombieBrain, MoodsAlternateBetweenStandingAndWalking) {
    floor(60);
    AI& z = zombie(0, 0);
    blindWithAPlayerFarAway(z);
    scene.begin();
    int idleFrames = 0, walkingFrames = 0, changes = 0;
    bool last = z.stop;
    // One minute, about 3000 frames, stepped singly so that the animator and the path are compared
    // with the mood in each of them.
    for (int i = 0; i < static_cast<int>(60 / kFrame); ++i) {
        frames(1);
        // Eight seconds is the longest mood, so the time left may not exceed it in any frame.
        ASSERT_LE(z.timer, 8.f);
        (z.stop ? idleFrames : walkingFrames)++;
        // Adds one when this frame's mood differs from the one before.
        changes += z.stop != last;
        last = z.stop;
        EXPECT_EQ(animatorBool(z, "Idle"), z.stop);
        if (z.stop) {
            EXPECT_FALSE(z.agent->hasPath()) << "standing idle";
        }
    }
    EXPECT_GT(idleFrames, 0);
    EXPECT_GT(walkingFrames, 0);
    // A minute of moods no longer than 8 seconds holds at least seven of them, so two changes is a
    // modest demand.
    EXPECT_GE(changes, 2) << "over a minute of moods of 4 to 8 seconds";
}

TEST_F(ZombieBrain, ADoorAheadHoldsTheMood) {
    floor(30);
    AI& z = zombie(0, 0);
    blindWithAPlayerFarAway(z);
    // The box is 0.2 thick, so its near face is 0.8 units in front of the zombie.
    box("Door", {0, 1, 0.9f}, {2, 2, 0.2f}, "Door");
    z.timer = 0.5f;
    scene.begin();
    frames(1);
    // The door sets the timer to the hold time first, and the same frame's countdown is then taken
    // off. Without a door 0.5 would simply have shrunk by one frame.
    EXPECT_NEAR(z.timer, AI::kDoorHoldSeconds - kFrame, 1e-4f);
}

TEST_F(ZombieBrain, ADoorThatStaysAheadKeepsHoldingTheMood) {
    floor(30);
    AI& z = zombie(0, 0);
    blindWithAPlayerFarAway(z);
    box("Door", {0, 1, 0.9f}, {2, 2, 0.2f}, "Door");
    // Has to come before the timer is set, because it writes 1000 there. What it leaves behind is
    // stop, which keeps the zombie in place and facing the door.
    standStill(z);
    z.timer = 0.5f; // an idle mood about to end, facing the door
    scene.begin();
    // 60 frames are 1.2 seconds, more than twice what was left of the mood, so only repeated holds
    // can keep it going.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // The door is probed once every kDoorProbeFrames frames, so between two holds the timer
        // may lose that many frames and no more; 1e-4 allows for rounding.
        ASSERT_GE(z.timer, AI::kDoorHoldSeconds - AI::kDoorProbeFrames * kFrame - 1e-4f) << "frame " << i;
    }
}

// ---- death
// -------------------------------------------------------------------------------------------------

TEST_F(ZombieBrain, DiesOnceFallsAsARagdollAndIsRemovedFiveSecondsLater) {
    // Follows one death from the fatal hit to the removal, with checks just before and just after
    // the five seconds.
    floor(30);
    AI& z = zombie(0, 0);
    player(0, 6);
    z.fov = 0;
    standStill(z);
    scene.begin();
    frames(5);
    GameObject& root = z.gameObject();
    // The anchor outlives the object and its target turns empty once the object is destroyed. The
    // plain references taken here are valid only while that target is set.
    AnchorPtr alive = root.anchor();
    Rigidbody& body = *root.getComponent<Rigidbody>();
    ASSERT_TRUE(body.isKinematic());
    Collider& neck = *root.findChild("Neck")->getComponent<Collider>();
    ASSERT_FALSE(neck.enabled()) << "ragdoll-only colliders are off while it lives";

    root.findChild("Head")->getComponent<InputDamage>()->Hit(30); // ×4: 120 of its 100
    EXPECT_LE(z.HP, 0);
    EXPECT_FALSE(z.isAware) << "the killing hit does not alert";
    // The hit only lowers HP; the brain notices it and dies in its next frame.
    frames(1);
    EXPECT_TRUE(z.death);
    EXPECT_EQ(timesPlayed(z, z.Death), 1);
    EXPECT_FALSE(body.isKinematic()) << "falls in the same frame";
    EXPECT_TRUE(neck.enabled());
    EXPECT_FALSE(z.animator->enabled()) << "animation off";
    EXPECT_FALSE(root.findChild("Hands")->getComponent<Collider>()->enabled()) << "a corpse does not strike";
    // Taken after the parts were let go, as the height from which the fall is measured.
    const float standing = root.transform().position().y;

    seconds(2);
    EXPECT_EQ(timesPlayed(z, z.Death), 1) << "the death clip plays once";
    EXPECT_LT(root.transform().position().y, standing - 0.3f) << "the body has fallen";
    // A hit on the corpse must neither remove it early nor put off the removal checked below.
    root.findChild("LeftThigh")->getComponent<InputDamage>()->Hit(10);
    EXPECT_TRUE(alive->target) << "hits on the corpse change nothing";

    seconds(2.9f); // 4.9 s after death
    EXPECT_TRUE(alive->target);
    seconds(0.2f);
    EXPECT_FALSE(alive->target) << "removed five seconds after it died";
}

// Lets a killed zombie drop and measures three things: that the joints hold together, that they
// bend, and that the parts end up at rest on the floor.
TEST_F(ZombieBrain, ACorpseFoldsAsJoinedPartsAndComesToRestOnTheFloor) {
    floor(30);
    AI& z = zombie(0, 0);
    blindWithAPlayerFarAway(z);
    standStill(z);
    scene.begin();
    frames(5);
    const std::vector<Joint*> joints = z.gameObject().getComponentsInChildren<Joint>();
    ASSERT_GE(joints.size(), 7u);
    // Parts hanging together without loops number one more than their joints: 7 joints need 8
    // bodies.
    ASSERT_GE(z.ragdollRigidbodies.size(), joints.size() + 1) << "a body for every part";
    EXPECT_EQ(physics.activeJointCount(), 0u) << "joints between kinematic parts cost nothing while it lives";

    z.HP = 0;
    frames(1);
    ASSERT_TRUE(z.death);
    for (const auto& b : z.ragdollRigidbodies)
        EXPECT_FALSE(b->isKinematic()) << b->gameObject().path();
    // Each joint's pivot as a point of the connected part, and how the two parts are turned against each
    // other, taken as the corpse goes limp.
    std::vector<Vec3> pivotOnConnected;
    std::vector<Quat> restTurn;
    // The turn of a part as seen from the part it is joined to. If the whole corpse topples
    // stiffly this does not change, so a change means bending at the joint.
    auto turnOf = [](const Joint& j) {
        return j.connectedBody->transform().rotation().inverse() * j.transform().rotation();
    };
    for (Joint* j : joints) {
        ASSERT_TRUE(j->connectedBody) << j->gameObject().path();
        // Takes the joint's anchor from its own part to world space and from there into the
        // connected part. While the joint holds, both parts keep agreeing on where that point is.
        pivotOnConnected.push_back(
            j->connectedBody->transform().inverseTransformPoint(j->transform().transformPoint(j->anchor)));
        restTurn.push_back(turnOf(*j));
    }
    const float standing = z.transform().position().y;
    float widestGap = 0;
    // Four seconds, so the corpse is still there when the joint pointers are used: it is removed
    // after five. The widest gap is kept over all frames, so a joint that opens briefly and closes
    // again still counts.
    for (int i = 0; i < static_cast<int>(4 / kFrame); ++i) {
        frames(1);
        for (std::size_t k = 0; k < joints.size(); ++k) {
            const Joint& j = *joints[k];
            const Vec3 onOwn = j.transform().transformPoint(j.anchor);
            const Vec3 onConnected = j.connectedBody->transform().transformPoint(pivotOnConnected[k]);
            widestGap = std::max(widestGap, distance(onOwn, onConnected));
        }
    }
    EXPECT_EQ(physics.activeJointCount(), joints.size()) << "every joint holds once the parts are let go";
    EXPECT_LT(widestGap, 0.05f) << "the parts stay joined as it falls";
    float mostBent = 0;
    // Only the most bent joint has to pass the 20 degrees; the others may stay nearly straight.
    for (std::size_t k = 0; k < joints.size(); ++k)
        mostBent = std::max(mostBent, angleBetween(turnOf(*joints[k]), restTurn[k]));
    EXPECT_GT(mostBent, 20.f) << "it folds at its joints rather than toppling as one block";
    EXPECT_LT(z.transform().position().y, standing - 0.4f) << "the corpse has folded to the ground";
    for (const auto& b : z.ragdollRigidbodies) {
        EXPECT_LT(b->velocity().length(), 0.05f) << b->gameObject().path() << " still moving";
        EXPECT_GT(b->transform().position().y, 0.f) << b->gameObject().path() << " sank through the floor";
        EXPECT_LT(b->transform().position().y, 0.5f) << b->gameObject().path() << " is not lying down";
    }
}

// Checks the slower death on both sides of its two ten second stretches, first on its feet and
// then lying down.
TEST_F(ZombieBrain, TheBurningDeathFallsAfterTenSecondsAndLiesTenMore) {
    floor(30);
    AI& z = zombie(0, 0);
    blindWithAPlayerFarAway(z);
    scene.begin();
    frames(1);
    AnchorPtr alive = z.gameObject().anchor();
    Rigidbody& body = *z.gameObject().getComponent<Rigidbody>();
    // Called directly, it marks the zombie dead and plays the clip at once, without waiting for a
    // frame.
    z.Ags();
    EXPECT_TRUE(z.death);
    EXPECT_EQ(timesPlayed(z, z.Death), 1);
    EXPECT_TRUE(animatorBool(z, "Ago"));
    frames(2);
    EXPECT_EQ(z.animator->currentStateName(), "death");
    // With the two frames before it this makes about 9.84 s, just short of the fall. The next
    // steps lead to 10.24, 19.94 and 20.34 s, so each of the two limits is enclosed within half a
    // second.
    seconds(9.8f);
    EXPECT_TRUE(body.isKinematic()) << "still burning on its feet";
    EXPECT_TRUE(z.animator->enabled());
    seconds(0.4f);
    EXPECT_FALSE(body.isKinematic()) << "falls after ten seconds";
    EXPECT_FALSE(z.animator->enabled());
    seconds(9.7f);
    EXPECT_TRUE(alive->target);
    seconds(0.4f);
    EXPECT_FALSE(alive->target) << "and lies ten seconds more";
}

struct CrawlCase {
    const char* what;
    float distance;
    bool bites;
    friend void PrintTo(const CrawlCase& c, std::ostream* os) { *os << c.what; }
};

class Crawl : public ZombieRig, public ::testing::WithParamInterface<CrawlCase> {};

// Calls the switch to crawling directly at a given distance and checks that the choice between
// biting and crawling is made within the call.
TEST_P(Crawl, BitesCloseAndCrawlsOtherwise) {
    const CrawlCase c = GetParam();
    floor(30);
    AI& z = zombie(0, 0);
    GameObject& p = player(0, c.distance);
    p.getComponent<Rigidbody>()->setKinematic(true);
    z.fov = 0;
    // Together with the cone of 0 it keeps the zombie at its starting point, so the distance is
    // still that of the row when the choice is made.
    standStill(z);
    scene.begin();
    frames(1);
    z.NoEnd();
    EXPECT_TRUE(z.noend);
    EXPECT_EQ(animatorBool(z, "NoDeath"), c.bites);
    EXPECT_EQ(animatorBool(z, "Cravn"), !c.bites);
    // Biting switches the agent off, which holds the zombie in place; crawling leaves it on with a
    // path.
    EXPECT_EQ(z.agent->enabled(), !c.bites);
    if (!c.bites) {
        EXPECT_EQ(z.agent->speed, AI::kCrawlSpeed);
        EXPECT_TRUE(z.agent->hasPath());
    }
    // The flags are set at once, but the animator needs frames to move on to the matching state.
    frames(2);
    EXPECT_EQ(z.animator->currentStateName(), c.bites ? "crawl_bite" : "crawl");
}

// One row on either side of the 2 units that separate a bite from a crawl.
INSTANTIATE_TEST_SUITE_P(Table, Crawl,
                         ::testing::Values(CrawlCase{"within_2", 1.9f, true},
                                           CrawlCase{"beyond_2", 2.1f, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ZombieBrain, AZombieLeftAtZeroDiesOnItsFirstFrameEvenWithoutAPlayer) {
    floor(30);
    AI& z = zombie(0, 0);
    // Set before the scene begins and without a hit, so death has to follow from the value of HP
    // alone.
    z.HP = 0;
    scene.begin();
    AnchorPtr alive = z.gameObject().anchor();
    frames(1);
    EXPECT_TRUE(z.death);
    EXPECT_FALSE(z.Player);
    // Past the five seconds after which a normal corpse is removed, so this death runs its full
    // course without a player too.
    seconds(5.1f);
    EXPECT_FALSE(alive->target);
}

TEST_F(ZombieBrain, SetUpKeepsHitZonesAndArmsAndFindsWhatTheBrainNeeds) {
    floor(30);
    GameObject& p = player(0, 6);
    AI& z = zombie(0, 0);
    scene.begin();
    // No frame has run yet: the player, the components and the state of the colliders have to be
    // in place once the scene has begun.
    EXPECT_EQ(z.Player.get(), &p);
    EXPECT_EQ(z.animator.get(), z.gameObject().getComponent<Animator>());
    EXPECT_EQ(z.audioSource.get(), z.gameObject().getComponent<AudioSource>());
    EXPECT_TRUE(z.animator->hasController()) << "the zombie's controller reads";
    EXPECT_TRUE(z.agent->enabled());
    ASSERT_EQ(z.ragdollColliders.size(), z.gameObject().getComponentsInChildren<Collider>(true).size());
    for (const auto& c : z.ragdollColliders) {
        const std::string& tag = c->gameObject().tag;
        // Only colliders with one of these two tags stay on while the zombie lives; the rest wait
        // for the ragdoll.
        EXPECT_EQ(c->enabled(), tag == "Zombi" || tag == "Ydar") << c->gameObject().path();
    }
    ASSERT_FALSE(z.ragdollRigidbodies.empty());
    for (const auto& b : z.ragdollRigidbodies)
        EXPECT_TRUE(b->isKinematic());
}

} // namespace
} // namespace grim::test
