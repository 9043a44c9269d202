// Physics as the game relies on it: queries, contact steps and forces, on tiny scenes.
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/OverlapCounter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace grim {

// Counts the contact steps its object receives; `onFirstContact` runs inside the first enter or stay.
class ContactProbe : public Component {
    GRIM_COMPONENT(ContactProbe, Component)
public:
    // The first two count trigger steps, the last two solid ones. A solid enter is not counted, so
    // a solid contact first shows here as a stay.
    int enters = 0, exits = 0, stays = 0, collisionExits = 0;
    Vec3 lastNormal;
    std::string lastOther;
    // May be left empty. It is used up by the first contact and must be set again to run again.
    std::function<void()> onFirstContact;

protected:
    // The counts and the name are stored before the callback runs, so a callback that switches
    // things off cannot lose the step that called it.
    void onTriggerEnter(Collider& other) override {
        ++enters;
        lastOther = other.gameObject().name;
        firstContact();
    }
    void onTriggerExit(Collider&) override { ++exits; }
    void onCollisionStay(const Collision& c) override {
        ++stays;
        // Only the first contact point is kept, and a stay without points leaves the previous
        // normal in place.
        if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
        lastOther = c.gameObject->name;
        firstContact();
    }
    void onCollisionExit(const Collision& c) override {
        ++collisionExits;
        EXPECT_TRUE(c.contacts.empty()) << "an exit carries no contact points";
    }

private:
    void firstContact() {
        // The exchange empties the member before the call, so a further contact step, even one
        // raised from within the callback, does not run it twice. An empty function tests false
        // and is skipped.
        if (auto call = std::exchange(onFirstContact, nullptr)) call();
    }
};
GRIM_REGISTER(ContactProbe) {}

// Writes the solid contact steps it hears, in order: E (enter), S (stay), X (exit).
class TouchOrderProbe : public Component {
    GRIM_COMPONENT(TouchOrderProbe, Component)
public:
    // A crate that lands, rests and is lifted leaves a text such as "ESSSX".
    std::string heard;
    std::string enteredBy;

protected:
    void onCollisionEnter(const Collision& c) override {
        heard += 'E';
        enteredBy = c.gameObject->name;
        EXPECT_FALSE(c.contacts.empty()) << "an enter carries its contact points";
    }
    void onCollisionStay(const Collision&) override { heard += 'S'; }
    void onCollisionExit(const Collision&) override { heard += 'X'; }
};
GRIM_REGISTER(TouchOrderProbe) {}

// Hears only the enter step.
class TouchEnterOnly : public Component {
    GRIM_COMPONENT(TouchEnterOnly, Component)
protected:
    // The body is empty because the override itself is what matters: a test reads from the type's
    // contactSteps whether this class counts as a reader of collisions.
    void onCollisionEnter(const Collision&) override {}
};
GRIM_REGISTER(TouchEnterOnly) {}

// A trigger that counts entries of bodies, as pick-ups and one-use triggers do.
class EntryProbe : public Component {
    GRIM_COMPONENT(EntryProbe, Component)
public:
    OverlapCounter counter;
    int rawEnters = 0, entries = 0, leaves = 0;

protected:
    // The raw count rises for each collider, while the counter's result is added as a number. A
    // body with two colliders in the zone gives rawEnters 2 but entries 1.
    void onTriggerEnter(Collider& other) override {
        ++rawEnters;
        entries += counter.enter(other);
    }
    void onTriggerExit(Collider& other) override { leaves += counter.exit(other); }
};
GRIM_REGISTER(EntryProbe) {}

namespace {

// Seconds per frame, so 50 frames make one second.
constexpr float kStep = 0.02f;

// Base of the scene tests. Objects are built first, then scene.begin() is called, then frames are
// run; the helpers leave calling begin to the test.
class PhysicsScene : public ::testing::Test {
protected:
    Scene scene;
    // The reference is initialised from the scene, so it must stay declared after it: members are
    // initialised in order of declaration.
    PhysicsWorld& physics = scene.addSystem<PhysicsWorld>(scene);

    // Runs before the test body, so the scene can reach the physics world before any object is
    // created.
    void SetUp() override { scene.services().physics = &physics; }

    // The position is the box's centre, so a unit box at z = 5.5 has its near face at 5. Without a
    // further call it is solid and has no body.
    GameObject& box(const std::string& name, Vec3 position, Vec3 size = Vec3::one(), int layer = 0) {
        GameObject& o = scene.createObject(name);
        o.transform().localPosition = position;
        o.layer = layer;
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // Gravity stays on unless the caller turns it off, which the tests of exact velocities do.
    Rigidbody& body(GameObject& o, float mass = 1) {
        auto& rb = o.addComponent<Rigidbody>();
        rb.mass = mass;
        return rb;
    }
    // Adding 0.5 rounds to the nearest whole frame, as the float quotient may fall just short: 0.1
    // / 0.02 must give 5 frames, not 4. run(kStep) is a single frame.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) scene.frame(kStep);
    }
};

// One ray and its expected result. `what` is turned into the test's name, and `distance` is not
// looked at when expectHit is empty.
struct RayCase {
    const char* what;
    Vec3 origin, direction;
    float maxDistance;
    LayerMask mask;
    const char* expectHit; // name of the object hit, or "" for none
    float distance;
};

class Raycasts : public PhysicsScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Raycasts, HitWhatTheyShould) {
    // Along +z from the origin: a trigger at 2, a wall at 5 (layer 0), a crate at 8 on layer 3, a far wall at 20.
    GameObject& trigger = box("Trigger", {0, 0, 2});
    trigger.getComponent<BoxCollider>()->isTrigger = true;
    box("Wall", {0, 0, 5.5f});
    body(box("Crate", {0, 0, 8.5f}, Vec3::one(), 3)).useGravity = false;
    box("Ignored", {0, 0, 12.5f}, Vec3::one(), kLayerIgnoreRays);
    box("FarWall", {0, 0, 20.5f});
    // No frame is run before the query, so begin alone must have put the colliders into the world.
    scene.begin();
    const RayCase c = GetParam();
    auto hit = physics.raycast(c.origin, c.direction, c.maxDistance, c.mask);
    // A row that expects a miss ends here, as there is no hit whose name or distance could be
    // compared.
    if (std::string(c.expectHit).empty()) {
        EXPECT_FALSE(hit) << "hit " << (hit ? hit->gameObject()->name : "");
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, c.expectHit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3);
}

constexpr LayerMask kOnly3 = 1u << 3;
// The default mask with bit 0 cleared, so the wall on layer 0 drops out and the crate on layer 3
// is the first hit.
constexpr LayerMask kNot0 = kDefaultQueryMask & ~1u;
constexpr LayerMask kOnlyIgnored = 1u << kLayerIgnoreRays;
// Distances run to the face the ray meets. From z = 11 the ignored box begins at 12, 1 away, and
// the far wall at 20, 9 away. From z = 30 looking back, the far wall's rear face at 21 is also 9
// away.
INSTANTIATE_TEST_SUITE_P(
    Table, Raycasts,
    ::testing::Values(RayCase{"nearer of two, through the trigger", {0, 0, 0}, {0, 0, 1}, 100, kDefaultQueryMask, "Wall", 5},
                      RayCase{"too short", {0, 0, 0}, {0, 0, 1}, 4.9f, kDefaultQueryMask, "", 0},
                      RayCase{"mask skips the wall", {0, 0, 0}, {0, 0, 1}, 100, kOnly3, "Crate", 8},
                      RayCase{"layer 0 left out", {0, 0, 0}, {0, 0, 1}, 100, kNot0, "Crate", 8},
                      RayCase{"default mask leaves out ignore-rays", {0, 0, 11}, {0, 0, 1}, 100, kDefaultQueryMask, "FarWall", 9},
                      RayCase{"ignore-rays when asked", {0, 0, 11}, {0, 0, 1}, 100, kOnlyIgnored, "Ignored", 1},
                      RayCase{"miss sideways", {0, 0, 0}, {1, 0, 0}, 100, kDefaultQueryMask, "", 0},
                      RayCase{"from behind", {0, 0, 30}, {0, 0, -1}, 100, kDefaultQueryMask, "FarWall", 9}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores, so "too short" becomes
        // "too_short". Two labels must not differ in punctuation alone or their names would clash.
        // The cast is needed because isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(PhysicsScene, RayOnABodyReportsTheBodyAndLinecastStopsBetweenPoints) {
    GameObject& crate = box("Crate", {0, 0, 5.5f});
    Rigidbody& rb = body(crate);
    rb.useGravity = false;
    // The child gets a collider but no body, so a hit on it must report the parent's body.
    GameObject& child = scene.createObject("Lid", &crate);
    child.transform().localPosition = {0, 1, 0};
    child.addComponent<BoxCollider>();
    scene.begin();
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kDefaultQueryMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, &rb);
    // The normal points out of the face, back towards the ray's origin.
    EXPECT_NEAR(hit->normal.z, -1, 1e-4);
    // The lid spans y = 0.5 to 1.5 and the crate ends at 0.5, so a ray at y = 1 can meet only the
    // lid.
    auto lid = physics.raycast({0, 1, 0}, {0, 0, 1}, 100, kDefaultQueryMask);
    ASSERT_TRUE(lid);
    EXPECT_EQ(lid->collider, child.getComponent<BoxCollider>()) << "a child collider is its own hit";
    EXPECT_EQ(lid->rigidbody, &rb);
    // The crate's near face lies at z = 5: a line to 6 crosses it, while one to 4.9 ends just
    // before it.
    EXPECT_TRUE(physics.linecast({0, 0, 0}, {0, 0, 6}));
    EXPECT_FALSE(physics.linecast({0, 0, 0}, {0, 0, 4.9f}));
}

TEST_F(PhysicsScene, SphereFindsWhatItsVolumeMeets) {
    // Box faces at 4.9 and 5.1 from the centre; a trigger inside; a ball on another layer.
    box("Near", {4.9f + 0.5f, 0, 0});
    // Its face is 5.1 away, out of reach at radius 5 and within it at 5.3.
    box("Far", {-(5.1f + 0.5f), 0, 0});
    // Lies wholly inside the sphere yet is missing from the expected lists: overlap queries pass
    // over triggers.
    box("Inside", {0, 0, 1}).getComponent<BoxCollider>()->isTrigger = true;
    GameObject& ball = scene.createObject("Ball");
    ball.transform().localPosition = {0, 3, 0};
    ball.layer = 4;
    ball.addComponent<SphereCollider>().radius = 0.5f;
    scene.begin();
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name);
        return out;
    };
    // The lists are compared in order as well as content, and the expected order is that in which
    // the objects were made.
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 5, kDefaultQueryMask)), (std::vector<std::string>{"Near", "Ball"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 5, ~(1u << 4))), (std::vector<std::string>{"Near"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 5.3f, kDefaultQueryMask)),
              (std::vector<std::string>{"Near", "Far", "Ball"}));
    EXPECT_TRUE(physics.overlapSphere({0, 20, 0}, 1, kDefaultQueryMask).empty());
}

// The sphere measures each shape as it lies: a turned box by its corner, a capsule by its rounded side, each
// collider of a body with several on its own (a ragdoll's parts), not by their bounding boxes.
TEST_F(PhysicsScene, SphereMeasuresTurnedBoxesCapsulesAndTheCollidersOfOneBody) {
    GameObject& turned = box("Turned", {0, 0, 6}, {2, 2, 2}); // a corner 6 - √2 ≈ 4.59 from the centre
    turned.transform().localRotation = Quat::fromEuler({0, 45, 0});
    GameObject& pole = scene.createObject("Pole"); // its side 5.5 from the centre
    pole.transform().localPosition = {-6, 0, 0};
    // The radius is left at its default; a side 5.5 from the centre with the axis at 6 means 0.5.
    pole.addComponent<CapsuleCollider>().height = 4;
    GameObject& crate = scene.createObject("Crate"); // one body, its near side 6.5 away and its far side 8.5
    crate.transform().localPosition = {0, 0, -8};
    body(crate).setKinematic(true);
    // The parts are centred at z = -7 and -9, so their near faces are 6.5 and 8.5 away. They share
    // the parent's one body.
    for (float z : {1.f, -1.f}) {
        GameObject& part = scene.createObject(z > 0 ? "NearPart" : "FarPart", &crate);
        part.transform().localPosition = {0, 0, z};
        part.addComponent<BoxCollider>();
    }
    scene.begin();
    auto found = [&](float radius) {
        std::vector<std::string> out;
        for (auto* c : physics.overlapSphere({0, 0, 0}, radius, kDefaultQueryMask)) out.push_back(c->gameObject().name);
        return out;
    };
    // The radii step past one shape at a time. 4.5 falls short of the turned corner at 4.59 and
    // 4.7 reaches it, though an unturned box would begin at 5. 7 passes the near part at 6.5 but
    // not the far one at 8.5.
    EXPECT_EQ(found(4.5f), std::vector<std::string>{});
    EXPECT_EQ(found(4.7f), std::vector<std::string>{"Turned"});
    EXPECT_EQ(found(5.6f), (std::vector<std::string>{"Turned", "Pole"}));
    EXPECT_EQ(found(7.f), (std::vector<std::string>{"Turned", "Pole", "NearPart"}));
    EXPECT_EQ(found(8.6f), (std::vector<std::string>{"Turned", "Pole", "NearPart", "FarPart"}));
}

TEST_F(PhysicsScene, TriggerEnteredOnceGivesOneEnterAndOneExit) {
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    auto& zoneProbe = zone.addComponent<ContactProbe>();
    GameObject& mover = box("Mover", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody& rb = body(mover);
    rb.useGravity = false;
    auto& moverProbe = mover.addComponent<ContactProbe>();
    scene.begin();
    rb.setVelocity({5, 0, 0}); // crosses the zone in a little under a second
    // The half sizes add up to 1.25, so the overlap lasts from x = -1.25 to 1.25, or 0.75 s to
    // 1.25 s. After 2 s the mover is at -5 + 5 × 2 = 5, which shows the trigger did not slow it.
    run(2);
    EXPECT_EQ(zoneProbe.enters, 1);
    EXPECT_EQ(zoneProbe.exits, 1);
    EXPECT_EQ(zoneProbe.lastOther, "Mover");
    EXPECT_EQ(moverProbe.enters, 1);
    EXPECT_EQ(moverProbe.exits, 1);
    EXPECT_EQ(zoneProbe.stays, 0) << "a trigger has no collision steps";
    EXPECT_NEAR(mover.transform().position().x, 5, 0.1);
}

// The player's shape: a body with a solid box and a trigger sphere, each entering a zone on its own.
TEST_F(PhysicsScene, ABodyOfTwoCollidersEntersATriggerOnce) {
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    auto& probe = zone.addComponent<EntryProbe>();
    GameObject& walker = box("Walker", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto& sphere = walker.addComponent<SphereCollider>();
    sphere.isTrigger = true;
    // Wider than the box, so the sphere enters first, at x = -1.6, and the box follows at -1.25.
    // The two enters come in different steps, yet must count as one entry.
    sphere.radius = 0.6f;
    Rigidbody& rb = body(walker);
    rb.useGravity = false;
    scene.begin();
    rb.setVelocity({5, 0, 0});
    // One second brings the walker to x = 0 with both colliders inside; the next second takes both
    // out again.
    run(1);
    EXPECT_EQ(probe.rawEnters, 2) << "each collider enters on its own";
    EXPECT_EQ(probe.entries, 1);
    EXPECT_TRUE(probe.counter.contains(walker));
    run(1);
    EXPECT_EQ(probe.entries, 1);
    EXPECT_EQ(probe.leaves, 1);
    EXPECT_EQ(probe.counter.bodies(), 0u);

    // Back in, then removed while inside: its exit never comes, and it no longer counts.
    rb.setVelocity({-5, 0, 0});
    // From x = 5 back to the centre, so this is a second entry by the same body.
    run(1);
    EXPECT_EQ(probe.entries, 2);
    scene.destroy(walker);
    run(0.1f);
    EXPECT_EQ(probe.counter.bodies(), 0u);
}

TEST_F(PhysicsScene, RestingBodyGetsStayWithAnUpwardNormalAndExitWhenLifted) {
    // A floor 1 high centred at -0.5 has its top at y = 0, so the crate comes to rest with its
    // centre at 0.5.
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = box("Crate", {0, 1, 0});
    Rigidbody& rb = body(crate);
    auto& probe = crate.addComponent<ContactProbe>();
    scene.begin();
    run(1.5f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_GT(probe.stays, 10);
    EXPECT_EQ(probe.lastOther, "Floor");
    EXPECT_GT(probe.lastNormal.y, 0.99f);
    EXPECT_EQ(probe.collisionExits, 0);

    // The body is made kinematic before the move, so gravity does not pull it back to the floor
    // and it follows its object's transform.
    rb.setKinematic(true);
    crate.transform().localPosition = {0, 3, 0};
    int staysBefore = probe.stays;
    run(0.2f);
    EXPECT_EQ(probe.collisionExits, 1);
    // One more stay is allowed, for a step that still reports the old contact before the move is
    // taken in.
    EXPECT_LE(probe.stays - staysBefore, 1);
}

TEST_F(PhysicsScene, DroppedBodyHearsOneEnterThenStaysThenOneExit) {
    // Overriding the enter step alone must mark the type as a reader of collisions.
    EXPECT_TRUE(TouchEnterOnly::staticType().contactSteps & TypeInfo::kReadsCollisions);
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = box("Crate", {0, 1, 0});
    Rigidbody& rb = body(crate);
    auto& probe = crate.addComponent<TouchOrderProbe>();
    scene.begin();
    run(0.1f);
    // Five frames are too few for the crate to fall the 0.5 down to the floor, so no step may have
    // been heard yet.
    EXPECT_EQ(probe.heard, "") << "still falling";
    run(1.5f);
    rb.setKinematic(true);
    crate.transform().localPosition = {0, 3, 0};
    run(0.2f);
    // At least one enter, two stays and one exit. The check also guards the lines below: front and
    // back need a filled string, and size minus 2 would wrap round on a shorter one.
    ASSERT_GE(probe.heard.size(), 4u);
    EXPECT_EQ(probe.enteredBy, "Floor");
    EXPECT_EQ(probe.heard.front(), 'E');
    EXPECT_EQ(probe.heard.back(), 'X');
    // Cuts off the first and last letter, so "ESSSX" leaves "SSS", which must hold nothing but
    // stays.
    const std::string between = probe.heard.substr(1, probe.heard.size() - 2);
    EXPECT_EQ(between, std::string(between.size(), 'S')) << probe.heard;
}

// A crate (on a holder object) in contact with a probe: inside a trigger zone, or resting on a floor. However
// the contact ends, the other side hears exactly one exit; a body switched off leaves its colliders where
// they are, so a trigger around them hears nothing.
enum class Ending { ColliderOff, ObjectOff, HolderOff, Removed, OffInAHandler, BodyOff };
struct EndingCase {
    const char* what;
    Ending ending;
    bool trigger; // the pair: the crate inside a trigger zone, or the crate resting on a floor
    int exits;    // heard by the zone or the floor
    // Lets googletest print the row's label in its messages instead of the raw bytes of the
    // struct.
    friend void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.what; }
};

class ContactEnding : public PhysicsScene, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ContactEnding, TellsTheOtherSideOneExit) {
    const EndingCase c = GetParam();
    // The crate's centre is at y = 0.5. The zone surrounds it, while the floor's top at 0 touches
    // its underside, so both pairs are in contact from the start.
    GameObject& other =
        c.trigger ? box("Zone", {0, 0.5f, 0}, {3, 3, 3}) : box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    other.getComponent<BoxCollider>()->isTrigger = c.trigger;
    auto& otherProbe = other.addComponent<ContactProbe>();
    GameObject& holder = scene.createObject("Holder");
    GameObject& crate = scene.createObject("Crate", &holder);
    crate.transform().localPosition = {0, 0.5f, 0};
    auto& collider = crate.addComponent<BoxCollider>();
    Rigidbody& rb = body(crate, 5);
    // Inside the zone the crate must hold still without support, so it is kinematic. On the floor
    // it stays dynamic and rests by its own weight.
    rb.setKinematic(c.trigger);
    crate.addComponent<ContactProbe>();
    // Ends the contact from outside a step. OffInAHandler does nothing here because the probe's
    // callback has already switched the collider off.
    auto end = [&] {
        switch (c.ending) {
        case Ending::ColliderOff: collider.setEnabled(false); break;
        case Ending::ObjectOff: crate.setActive(false); break;
        case Ending::HolderOff: holder.setActive(false); break;
        case Ending::Removed: scene.destroy(crate); break;
        case Ending::BodyOff: rb.setEnabled(false); break;
        case Ending::OffInAHandler: break;
        }
    };
    // Set before the first frame, so the collider goes off in the middle of the first contact step
    // the other side hears.
    if (c.ending == Ending::OffInAHandler) otherProbe.onFirstContact = [&] { collider.setEnabled(false); };
    scene.begin();
    run(0.5f);
    // A zone hears one enter and no stays, a floor no enter and some stays. Capping the stays at 1
    // makes the sum 1 in both cases.
    ASSERT_EQ(otherProbe.enters + std::min(otherProbe.stays, 1), 1) << "in contact";
    end();
    run(0.5f);
    // A pair is either trigger or solid, so adding the two counters checks both kinds with one
    // expected number.
    EXPECT_EQ(otherProbe.exits + otherProbe.collisionExits, c.exits);
    EXPECT_EQ(otherProbe.enters, c.trigger ? 1 : 0) << "no second enter";
    const int stays = otherProbe.stays;
    run(0.5f);
    EXPECT_EQ(otherProbe.exits + otherProbe.collisionExits, c.exits) << "and no exit later";
    // With no exit expected the contact goes on, so nothing is claimed about its stays.
    if (c.exits > 0) {
        EXPECT_EQ(otherProbe.stays, stays) << "nor a stay";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContactEnding,
    ::testing::Values(EndingCase{"triggerColliderOff", Ending::ColliderOff, true, 1},
                      EndingCase{"triggerObjectOff", Ending::ObjectOff, true, 1},
                      EndingCase{"triggerHolderOff", Ending::HolderOff, true, 1},
                      EndingCase{"triggerRemoved", Ending::Removed, true, 1},
                      EndingCase{"triggerOffInAHandler", Ending::OffInAHandler, true, 1},
                      EndingCase{"triggerBodyOff", Ending::BodyOff, true, 0},
                      EndingCase{"solidColliderOff", Ending::ColliderOff, false, 1},
                      EndingCase{"solidObjectOff", Ending::ObjectOff, false, 1},
                      EndingCase{"solidHolderOff", Ending::HolderOff, false, 1},
                      EndingCase{"solidRemoved", Ending::Removed, false, 1},
                      EndingCase{"solidOffInAHandler", Ending::OffInAHandler, false, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PhysicsScene, ExplosionPushesNearerHarderAndNothingOutsideItsRadius) {
    std::vector<Rigidbody*> bodies;
    // The boxes reach 0.25 towards the blast, so even the last one's near face, at 6.75, lies
    // outside the radius of 6.
    for (float x : {2.f, 4.f, 7.f}) {
        Rigidbody& rb = body(box("B" + std::to_string(int(x)), {x, 0, 0}, {0.5f, 0.5f, 0.5f}));
        rb.useGravity = false;
        bodies.push_back(&rb);
    }
    scene.begin();
    for (Rigidbody* rb : bodies) rb->addExplosionForce(700, {0, 0, 0}, 6, 0, ForceMode::Impulse);
    run(kStep);
    float near = bodies[0]->velocity().x, mid = bodies[1]->velocity().x, far = bodies[2]->velocity().x;
    EXPECT_GT(near, mid);
    EXPECT_GT(mid, 0);
    // Compared exactly: with gravity off, a body outside the radius must not have been pushed at
    // all.
    EXPECT_EQ(far, 0) << "outside the radius";
    // The blast and the box are at the same height, so the push must have no vertical part.
    EXPECT_NEAR(bodies[0]->velocity().y, 0, 1e-4);
}

TEST_F(PhysicsScene, RelativeForceFollowsTheBodysRotation) {
    GameObject& o = box("Turned", {0, 0, 0});
    // A turn of 90 degrees about y carries the body's own +z onto world +x.
    o.transform().localRotation = Quat::fromEuler(0, 90, 0);
    Rigidbody& rb = body(o, 2);
    rb.useGravity = false;
    rb.freezeRotation = true;
    scene.begin();
    rb.addRelativeForce({0, 0, 10}, ForceMode::Impulse); // forward in its own axes is world +x
    run(kStep);
    // An impulse of 10 on a mass of 2 changes the velocity by 10 / 2 = 5.
    EXPECT_NEAR(rb.velocity().x, 5, 1e-3);
    EXPECT_NEAR(rb.velocity().z, 0, 1e-3);
    // A continuous force for one step changes the velocity by F·dt/m.
    rb.addForce({0, 100, 0});
    run(kStep);
    // 100 × 0.02 / 2 = 1. The upward speed began at zero because gravity is off.
    EXPECT_NEAR(rb.velocity().y, 100 * kStep / 2, 1e-3);
}

TEST_F(PhysicsScene, RemovedObjectsLeaveTheWorld) {
    GameObject& wall = box("Wall", {0, 0, 5.5f});
    scene.begin();
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kDefaultQueryMask));
    // Switching an object off or on must show in the very next query, with no frame in between.
    wall.setActive(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kDefaultQueryMask));
    wall.setActive(true);
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kDefaultQueryMask));
    scene.destroy(wall);
    // The destroyed object gets one frame to go before the world is queried again.
    scene.frame(kStep);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kDefaultQueryMask));
    // Also catches a collider that rays no longer meet but that the world still holds.
    EXPECT_EQ(physics.colliderCount(), 0u);
}

TEST_F(PhysicsScene, TemplateCopiesGetBodiesOfTheirOwn) {
    GameObject& proto = box("Barrel", {0, 0, 0});
    // The template stands at the origin, where the ray starts. Being inactive keeps it out of the
    // world, so only the copies can be hit.
    proto.setActive(false);
    body(proto).useGravity = false;
    scene.begin();
    GameObject& a = scene.instantiate(proto, {0, 0, 5.5f}, Quat::identity());
    GameObject& b = scene.instantiate(proto, {0, 0, 9.5f}, Quat::identity());
    a.setActive(true);
    b.setActive(true);
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kDefaultQueryMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), &a);
    // The hit must name the copy's own body, not the template's or the other copy's.
    EXPECT_EQ(hit->rigidbody, a.getComponent<Rigidbody>());
    // Exactly two hits: one for each copy and none for the template.
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100, kDefaultQueryMask).size(), 2u);
}

// A kinematic body that stood still for a while follows its object again the moment it or a limb moves.
struct StillMove {
    const char* what;
    Vec3 bodyMove, limbMove;
    Vec3 rayFrom; // along +z; must hit the limb
};
class KinematicAfterStanding : public PhysicsScene, public ::testing::WithParamInterface<StillMove> {};

TEST_P(KinematicAfterStanding, FollowsTheNextMove) {
    GameObject& torso = box("Torso", {0, 0, 5});
    body(torso).setKinematic(true);
    GameObject& limb = scene.createObject("Limb", &torso);
    limb.transform().localPosition = {0, 2, 0};
    limb.addComponent<BoxCollider>();
    scene.begin();
    // Ten frames without movement, long enough for the body to count as standing still before the
    // move.
    run(0.2f);
    torso.transform().localPosition += GetParam().bodyMove;
    limb.transform().localPosition += GetParam().limbMove;
    // A single frame, so a body that woke up one step late would fail the ray below.
    run(kStep);
    auto hit = physics.raycast(GetParam().rayFrom, {0, 0, 1}, 100, kDefaultQueryMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), &limb);
}

// The limb starts at (0, 2, 5), and the rays at y = 2 pass above the torso, whose top is at 0.5.
// Moving the torso by 3 takes the limb along to x = 3. The row "limb" moves nothing and checks
// that the limb is still found where it stood.
INSTANTIATE_TEST_SUITE_P(Table, KinematicAfterStanding,
                         ::testing::Values(StillMove{"body", {3, 0, 0}, {}, {3, 2, 0}},
                                           StillMove{"limb", {}, {0, 0, 0}, {0, 2, 0}},
                                           StillMove{"limb_sideways", {}, {-3, 0, 0}, {-3, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- which pairs are made ---------------------------------------------------------------------------------

// One side of a pair: a unit box at the origin, on `layer`, letting in `admits`, with a contact reader or
// not.
struct PairSide {
    int layer;
    bool trigger;
    bool hears;
    // Both sides must admit each other's layer for a pair to be made; one refusal is enough to
    // prevent it.
    LayerMask admits = kAllLayers;
};
struct PairCase {
    const char* what;
    PairSide a, b;
    bool made; // the pair exists (and each side that hears is told of it)
};

class PairRule : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {
  protected:
    // Builds one side. Solid sides get a kinematic body so that overlapping boxes stay where they
    // are put, triggers get none, and a probe is added only to a side that hears.
    GameObject& side(const char* name, const PairSide& s, float x) {
        GameObject& o = box(name, {x, 0, 0}, Vec3::one(), s.layer);
        auto& collider = *o.getComponent<BoxCollider>();
        collider.isTrigger = s.trigger;
        collider.contactLayers.bits = s.admits;
        if (!s.trigger) body(o).setKinematic(true); // a zombie's part or the player's body
        if (s.hears) o.addComponent<ContactProbe>();
        return o;
    }
};

constexpr int kPlayer = 8, kZombie = 9;
// The mask holds all layers but the zombies' own: bit 9 is cleared, and the player's bit 8 stays
// set.
constexpr PairSide kStrike{kZombie, true, false, ~(1u << kZombie)}; // a zombie's strike volume
constexpr PairSide kPlayerBody{kPlayer, false, true};
constexpr PairSide kHitZone{kZombie, false, true};
// Same values as kQuietTrigger; the two names only make the table's rows easier to read.
constexpr PairSide kFire{0, true, false};
constexpr PairSide kQuietTrigger{0, true, false};
constexpr PairSide kHeardTrigger{0, true, true};
constexpr PairSide kQuietBody{0, false, false};

TEST_P(PairRule, MakesOnlyPairsSomeoneHears) {
    const PairCase c = GetParam();
    GameObject& a = side("A", c.a, 0);
    // Half a unit apart, two unit boxes overlap by 0.5, so a missing pair comes from the rules and
    // not from the distance.
    GameObject& b = side("B", c.b, 0.5f);
    scene.begin();
    run(0.1f);
    EXPECT_EQ(physics.pairCount(), c.made ? 1u : 0u);
    for (GameObject* o : {&a, &b}) {
        // A side that does not hear has no probe, so the lookup gives null and there is nothing to
        // check for it.
        if (auto* probe = o->getComponent<ContactProbe>()) {
            // Counting trigger enters is enough here, as every row that makes a pair has a trigger
            // on at least one side.
            EXPECT_EQ(probe->enters, c.made ? 1 : 0) << o->name;
        }
    }
}

// In the last row both sides hear, but the second admits only layer 8 while the first is on layer
// 0, so no pair is made.
INSTANTIATE_TEST_SUITE_P(
    Table, PairRule,
    ::testing::Values(PairCase{"strike volume meets the player", kStrike, kPlayerBody, true},
                      PairCase{"strike volume passes another zombie", kStrike, kHitZone, false},
                      PairCase{"hit zone meets fire", kHitZone, kFire, true},
                      PairCase{"triggers nobody hears", kQuietTrigger, kQuietTrigger, false},
                      PairCase{"trigger against a trigger that hears", kQuietTrigger, kHeardTrigger, true},
                      PairCase{"trigger and body nobody hears", kQuietTrigger, kQuietBody, false},
                      PairCase{"one side leaves the other's layer out", kHeardTrigger,
                               PairSide{kZombie, true, true, 1u << kPlayer}, false}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(PhysicsScene, AReaderAddedWhileTriggersOverlapHearsThem) {
    box("A", {0, 0, 0}).getComponent<BoxCollider>()->isTrigger = true;
    GameObject& b = box("B", {0.5f, 0, 0});
    b.getComponent<BoxCollider>()->isTrigger = true;
    scene.begin();
    run(0.1f);
    // The boxes overlap, but neither has a reader, so the world keeps no pair for them.
    EXPECT_EQ(physics.pairCount(), 0u);
    // Neither box moves afterwards, so the new reader itself must make the world look again at an
    // overlap that already exists.
    auto& probe = b.addComponent<ContactProbe>();
    run(0.1f);
    EXPECT_EQ(probe.enters, 1);
    EXPECT_EQ(probe.lastOther, "A");
}

TEST_F(PhysicsScene, ABodyFallsThroughAFloorThatLeavesItsLayerOut) {
    GameObject& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    // Clears bit 3, the crate's layer. The crate still admits the floor's layer, so the floor's
    // refusal alone must let it through.
    floor.getComponent<BoxCollider>()->contactLayers.bits = ~(1u << 3);
    GameObject& crate = box("Crate", {0, 1, 0}, Vec3::one(), 3);
    body(crate);
    GameObject& other = box("Other", {3, 1, 0});
    body(other);
    scene.begin();
    run(1);
    // The floor spans y = -1 to 0, so a centre below -1 is past its underside and not merely sunk
    // into it.
    EXPECT_LT(crate.transform().position().y, -1) << "nothing held it";
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.05f) << "the floor still holds the rest";
}

} // namespace
} // namespace grim
