// The scene runtime as the game's components rely on it: the order of steps, activation, routines,
// delayed calls, removal and template copies.
#include <gtest/gtest.h>

#include "platform/Scene.h"

namespace grim {

// Writes every step it sees into a shared journal as "<object>.<step>".
class StepJournal : public Component {
    GRIM_COMPONENT(StepJournal, Component)
public:
    // Components that come to life inside addComponent() write to the shared journal.
    static inline std::vector<std::string>* sharedJournal = nullptr;
    // Takes precedence over the shared journal. It can be set only once addComponent() has
    // returned, which in a running scene is too late for the first steps.
    std::vector<std::string>* journal = nullptr;
    // Counted even when no journal is set.
    int updates = 0;
    void note(const char* step) {
        // Picks the component's own journal, then the shared one; with neither, the step is
        // dropped silently.
        if (auto* j = journal ? journal : sharedJournal) j->push_back(gameObject().name + "." + step);
    }
    void Ping() { note("Ping"); }

protected:
    void awake() override { note("awake"); }
    void onFirstEnable() override { note("firstEnable"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override {
        ++updates;
        note("update");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

// Ties the text "Ping" to the method. Messages are sent by name, so a handler has to be registered
// to be found.
GRIM_REGISTER(StepJournal) { t.message("Ping", &StepJournal::Ping); }

// Counts frames in a routine, and waits as told.
class Ticker : public Component {
    GRIM_COMPONENT(Ticker, Component)
public:
    int ticks = 0;
    bool finished = false;
    // Stays at -1 until waitThenFinish() gets past its wait, so a finish at time 0 can be told
    // from none.
    double finishedAt = -1;
    int pings = 0;
    void Ping() { ++pings; }

    // Never returns by itself, so it lasts until something stops it. The first tick comes before
    // the first wait, which is why starting it counts one tick without a frame.
    Routine countFrames() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
    // Both parameters are taken by value, so they are kept with the suspended routine and outlive
    // the call that started it.
    Routine waitThenFinish(float seconds, bool realtime) {
        co_await (realtime ? waitRealtime(seconds) : wait(seconds));
        finished = true;
        finishedAt = scene().time().time;
    }
    // Deactivates its own object from inside the routine: the routine must end cleanly there.
    Routine hideSelf() {
        co_await nextFrame();
        // Ends this routine while its body is still running. The body carries on to the next wait,
        // so the tick below still counts, but it is not resumed from there.
        gameObject().setActive(false);
        ++ticks;
        co_await nextFrame();
        ++ticks; // never reached
    }
};

GRIM_REGISTER(Ticker) { t.message("Ping", &Ticker::Ping); }

// Holds references into its own tree and out of it, for template copies.
class Linker : public Component {
    GRIM_COMPONENT(Linker, Component)
public:
    // The copy test points this at an object in the same tree, so the copy must refer to its own
    // counterpart.
    ObjectRef inner;
    // Points outside the tree in the copy test, and there the copy must keep the very same target.
    ObjectRef outer;
    ComponentRef<Ticker> innerTicker;
    std::vector<ObjectRef> list;
    float speed = 0;
};

// Each field that the copy test expects to find in the copy is registered here by name, including
// the list, whose elements have to be redirected one by one.
GRIM_REGISTER(Linker) {
    t.field("inner", &Linker::inner);
    t.field("outer", &Linker::outer);
    t.field("innerTicker", &Linker::innerTicker);
    t.field("list", &Linker::list);
    t.field("speed", &Linker::speed);
}

namespace {

// Seconds of real time per frame. The frame counts expected below, such as 10 frames for 1 s, are
// worked out from this value.
constexpr float kFrame = 0.1f;

// Counts whole entries only: "O.enable" does not match "O.firstEnable".
int count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}
// Gives the position of the first match, or -1 when the entry is absent.
std::ptrdiff_t indexOf(const std::vector<std::string>& journal, const std::string& entry) {
    auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? -1 : it - journal.begin();
}

// begin() wakes every object before it enables the first one, so a component may look for others
// in its enable step and find them awake. Enabling then goes object by object, and start waits for
// the first frame.
TEST(SceneLifecycle, CreationStepsOfEveryObjectComeBeforeAnyEnableOrStart) {
    std::vector<std::string> journal;
    Scene scene;
    for (const char* name : {"A", "B"}) scene.createObject(name).addComponent<StepJournal>().journal = &journal;
    scene.begin();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.awake", "B.awake", "A.firstEnable", "A.enable", "B.firstEnable",
                                                 "B.enable"}));
    journal.clear();
    // Makes the fixed step as long as the frame, so that exactly one fixed step falls into it and
    // the expected journal stays short.
    scene.time().fixedDeltaTime = 0.1f;
    scene.frame(kFrame);
    // Start of both before the first fixed step, fixed steps before updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.start", "B.start", "A.fixed", "B.fixed", "A.update", "B.update"}));
}

// Below an inactive parent not even awake may run, and lookups by tag or by component pass over
// the child unless asked to include inactive objects.
TEST(SceneLifecycle, InactiveParentHidesChildrenUntilActivated) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject& parent = scene.createObject("P");
    parent.setActive(false);
    GameObject& child = scene.createObject("C", &parent);
    child.tag = "Zombi";
    child.addComponent<StepJournal>().journal = &journal;
    scene.begin();
    scene.frame(kFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(scene.findWithTag("Zombi"), nullptr);
    EXPECT_EQ(parent.getComponentInChildren<StepJournal>(), nullptr);
    EXPECT_NE(parent.getComponentInChildren<StepJournal>(true), nullptr);

    // The three steps have to run inside this call, as the journal is checked before another frame
    // is played.
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.awake", "C.firstEnable", "C.enable"}));
    scene.frame(kFrame);
    EXPECT_EQ(scene.findWithTag("Zombi"), &child);
    EXPECT_EQ(count(journal, "C.update"), 1);
}

// Switching an object off pauses its components but ends its routines for good. Back on, updates
// resume and enable runs again, while firstEnable and start stay at one run each.
TEST(SceneLifecycle, DeactivationStopsUpdatesAndEndsRoutines) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject& o = scene.createObject("O");
    auto& steps = o.addComponent<StepJournal>();
    steps.journal = &journal;
    auto& ticker = o.addComponent<Ticker>();
    scene.begin();
    ticker.startRoutine(ticker.countFrames());
    scene.frame(kFrame);
    scene.frame(kFrame);
    EXPECT_EQ(ticker.ticks, 3); // once at start, then once per frame
    EXPECT_EQ(steps.updates, 2);

    o.setActive(false);
    EXPECT_EQ(count(journal, "O.disable"), 1);
    // The routine is gone as soon as the object is switched off, not at the next frame.
    EXPECT_EQ(scene.routineCount(), 0u);
    scene.frame(kFrame);
    o.setActive(true);
    scene.frame(kFrame);
    EXPECT_EQ(ticker.ticks, 3) << "an ended routine does not come back with its object";
    EXPECT_EQ(steps.updates, 3);
    EXPECT_EQ(count(journal, "O.firstEnable"), 1);
    EXPECT_EQ(count(journal, "O.enable"), 2);
    EXPECT_EQ(count(journal, "O.start"), 1);
}

// The first frame resumes the routine, which hides its object and still counts one tick. The three
// frames after that must not resume it, so the count stays at 1.
TEST(SceneLifecycle, RoutineThatHidesItsOwnObjectEndsThere) {
    Scene scene;
    auto& ticker = scene.createObject("O").addComponent<Ticker>();
    scene.begin();
    ticker.startRoutine(ticker.hideSelf());
    for (int i = 0; i < 4; ++i) scene.frame(kFrame);
    EXPECT_EQ(ticker.ticks, 1);
    EXPECT_EQ(scene.routineCount(), 0u);
}

// Two routines share a name and a third has its own. Stopping by name must remove both of the
// first two and leave the third running.
TEST(SceneLifecycle, StoppingByNameEndsEveryInstanceOfThatName) {
    Scene scene;
    auto& ticker = scene.createObject("O").addComponent<Ticker>();
    scene.begin();
    ticker.startRoutine("Blink", ticker.countFrames());
    ticker.startRoutine("Blink", ticker.countFrames());
    ticker.startRoutine("Other", ticker.countFrames());
    ticker.stopRoutine("Blink");
    EXPECT_EQ(scene.routineCount(), 1u);
    scene.frame(kFrame);
    EXPECT_EQ(ticker.ticks, 4); // three first runs, then only "Other"
}

struct WaitCase {
    float timeScale;
    bool realtime;
    // Works out as 1 s divided by 0.1 s times the scale: at scale 0.5 each frame brings 0.05 s of
    // game time, so 20 frames. A realtime wait ignores the scale and takes 10.
    int framesToFinish; // frames of 0.1 s real time for a wait of 1 s
};
class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, FollowTheTimeScaleUnlessRealtime) {
    const WaitCase c = GetParam();
    Scene scene;
    auto& ticker = scene.createObject("O").addComponent<Ticker>();
    scene.begin();
    scene.time().timeScale = c.timeScale;
    ticker.startRoutine(ticker.waitThenFinish(1.0f, c.realtime));
    int frames = 0;
    // The limit keeps a wait that never ends from hanging the test. It must not fall below the
    // largest count in the table, which is 100.
    while (!ticker.finished && frames < 100) {
        scene.frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, c.framesToFinish);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineWaits,
                         ::testing::Values(WaitCase{1.f, false, 10}, WaitCase{0.5f, false, 20},
                                           WaitCase{0.1f, false, 100}, WaitCase{0.1f, true, 10},
                                           WaitCase{2.f, false, 5}));

TEST(SceneLifecycle, FixedStepsFollowScaledTime) {
    std::vector<std::string> journal;
    Scene scene;
    scene.createObject("O").addComponent<StepJournal>().journal = &journal;
    scene.begin();
    for (int i = 0; i < 10; ++i) scene.frame(0.05f); // 0.5 s at 0.02 s a step
    EXPECT_EQ(count(journal, "O.fixed"), 25);
    journal.clear();
    scene.time().timeScale = 0.5f;
    for (int i = 0; i < 10; ++i) scene.frame(0.05f); // 0.25 s of game time
    EXPECT_EQ(count(journal, "O.fixed"), 12);
}

// destroy() only marks the object. It can still be found and takes part in one more frame, and
// then the whole tree goes with it.
TEST(SceneLifecycle, RemovalHappensAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject& doomed = scene.createObject("D");
    doomed.addComponent<StepJournal>().journal = &journal;
    GameObject& child = scene.createObject("Child", &doomed);
    child.addComponent<StepJournal>().journal = &journal;
    scene.begin();
    // Turns false once its object is gone, so unlike the plain reference it can still be asked
    // after the removal.
    ObjectRef ref(doomed);
    scene.frame(kFrame);

    scene.destroy(doomed);
    EXPECT_EQ(scene.findByName("D"), &doomed) << "still there until the frame ends";
    scene.frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.findByName("D"), nullptr);
    EXPECT_EQ(scene.findByName("Child"), nullptr);
    EXPECT_EQ(count(journal, "D.update"), 2) << "it still ran the frame in which it was removed";
    // Disable steps of the whole tree before its removal steps.
    EXPECT_LT(indexOf(journal, "Child.disable"), indexOf(journal, "D.destroy"));
    EXPECT_EQ(count(journal, "D.destroy"), 1);
    EXPECT_EQ(count(journal, "Child.destroy"), 1);
}

// The first request falls due after 10 frames of 0.1 s and the second would after 30. Ending at 10
// shows that a later request does not postpone an earlier one.
TEST(SceneLifecycle, RepeatedDelayedRemovalKeepsTheFirstTime) {
    Scene scene;
    GameObject& o = scene.createObject("O");
    ObjectRef ref(o);
    scene.begin();
    scene.destroy(o, 1.0f);
    scene.destroy(o, 3.0f);
    int frames = 0;
    while (ref && frames < 100) {
        scene.frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

TEST(SceneLifecycle, RemovingAComponentLeavesItsObject) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject& o = scene.createObject("O");
    auto& steps = o.addComponent<StepJournal>();
    steps.journal = &journal;
    scene.begin();
    ComponentRef<StepJournal> ref(&steps);
    // 0.25 s passes during the third frame, at 0.3 s. The component still updates in that frame
    // and is removed at its end, hence three updates.
    scene.destroy(steps, 0.25f);
    for (int i = 0; i < 3; ++i) scene.frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<StepJournal>(), nullptr);
    EXPECT_EQ(count(journal, "O.destroy"), 1);
    EXPECT_EQ(count(journal, "O.update"), 3);
}

// Covers both forms of a call by name. The one-off call for 0.5 s must still be pending after four
// frames and come in the fifth.
TEST(SceneLifecycle, DelayedCallsFireOnTimeRepeatAndCancel) {
    Scene scene;
    auto& ticker = scene.createObject("O").addComponent<Ticker>();
    scene.begin();
    ticker.invoke("Ping", 0.5f);
    for (int i = 0; i < 4; ++i) scene.frame(kFrame);
    EXPECT_EQ(ticker.pings, 0);
    scene.frame(kFrame);
    EXPECT_EQ(ticker.pings, 1);
    for (int i = 0; i < 10; ++i) scene.frame(kFrame);
    EXPECT_EQ(ticker.pings, 1) << "a plain delayed call fires once";

    // The second number is the interval after the first call, so calls fall at 0.2, 0.5 and 0.8 s.
    // With the ping from the one-off call this makes 4.
    ticker.invoke("Ping", 0.2f, 0.3f);
    EXPECT_TRUE(ticker.isInvoking("Ping"));
    for (int i = 0; i < 8; ++i) scene.frame(kFrame); // at 0.2, 0.5, 0.8
    EXPECT_EQ(ticker.pings, 4);
    ticker.cancelInvoke("Ping");
    for (int i = 0; i < 10; ++i) scene.frame(kFrame);
    EXPECT_EQ(ticker.pings, 4);
    EXPECT_FALSE(ticker.isInvoking("Ping"));
}

// One message goes to each component that registered the name. A component without a handler is
// passed over, and a name that nobody handles does nothing.
TEST(SceneLifecycle, MessagesReachEveryHandlerOfTheNameAndNothingElse) {
    std::vector<std::string> journal;
    Scene scene;
    GameObject& o = scene.createObject("O");
    o.addComponent<StepJournal>().journal = &journal;
    auto& ticker = o.addComponent<Ticker>();
    o.addComponent<Linker>(); // has no Ping
    scene.begin();
    o.sendMessage("Ping");
    o.sendMessage("NoSuchMessage");
    EXPECT_EQ(count(journal, "O.Ping"), 1);
    EXPECT_EQ(ticker.pings, 1);
    o.setActive(false);
    o.sendMessage("Ping");
    EXPECT_EQ(ticker.pings, 1) << "an inactive object takes no messages";
}

TEST(SceneLifecycle, ComponentsAddedToARunningSceneComeToLifeAtOnceAndStartNextFrame) {
    std::vector<std::string> journal;
    Scene scene;
    scene.begin();
    scene.frame(kFrame);
    // In a running scene, awake and the enable steps run inside addComponent(), before its result
    // can be given a journal. Without the shared one these three entries would be lost.
    StepJournal::sharedJournal = &journal;
    scene.createObject("Late").addComponent<StepJournal>().journal = &journal;
    // Cleared at once, since the journal is a local variable and the static pointer would outlive
    // it.
    StepJournal::sharedJournal = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"Late.awake", "Late.firstEnable", "Late.enable"}));
    scene.frame(kFrame);
    // Entries 0 to 2 are the steps from the moment of adding, so start must be the very next one,
    // in the following frame.
    EXPECT_EQ(indexOf(journal, "Late.start"), 3);
    EXPECT_GT(indexOf(journal, "Late.update"), 3);
}

// A disabled component on an active object still wakes but goes no further. Its first enabling
// then brings the remaining steps in their usual order.
TEST(SceneLifecycle, DisabledComponentStartsOnlyOnceEnabled) {
    std::vector<std::string> journal;
    Scene scene;
    auto& steps = scene.createObject("O").addComponent<StepJournal>();
    steps.journal = &journal;
    steps.setEnabled(false);
    scene.begin();
    scene.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"O.awake"}));
    steps.setEnabled(true);
    scene.frame(kFrame);
    // The five fixed steps come from one frame of 0.1 s at the default step of 0.02 s. None are
    // made up for the frame spent disabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"O.awake", "O.firstEnable", "O.enable", "O.start", "O.fixed",
                                                 "O.fixed", "O.fixed", "O.fixed", "O.fixed", "O.update"}));
}

// Copies an inactive tree that holds references of each kind. Those to objects or components
// inside the tree must be redirected to the copied ones, and those leading outside must stay as
// they are, inside the list as well.
TEST(TemplateCopies, ReferencesInsideTheTreePointIntoTheCopy) {
    Scene scene;
    GameObject& outside = scene.createObject("Outside");
    GameObject& proto = scene.createObject("Zombie");
    proto.setActive(false);
    GameObject& head = scene.createObject("Head", &proto);
    head.transform().localPosition = {0, 1.7f, 0};
    auto& protoTicker = head.addComponent<Ticker>();
    auto& link = proto.addComponent<Linker>();
    link.inner = head;
    link.outer = outside;
    link.innerTicker = &protoTicker;
    link.list = {ObjectRef(head), ObjectRef(outside)};
    link.speed = 3.5f;
    proto.activeSelf(); // the stored tree stays inactive
    scene.begin();

    Scene other;
    other.begin();
    GameObject& copy = scene.instantiate(proto, {5, 0, 0}, Quat::identity());
    copy.setActive(true);
    auto* copied = copy.getComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    GameObject* copiedHead = copy.findChild("Head");
    ASSERT_NE(copiedHead, nullptr);
    EXPECT_EQ(copied->inner.get(), copiedHead);
    EXPECT_EQ(copied->innerTicker.get(), copiedHead->getComponent<Ticker>());
    EXPECT_EQ(copied->outer.get(), &outside);
    EXPECT_EQ(copied->list[0].get(), copiedHead);
    EXPECT_EQ(copied->list[1].get(), &outside);
    EXPECT_FLOAT_EQ(copied->speed, 3.5f);
    // The position given to instantiate() places the copy's root. The head keeps its local offset
    // of 1.7 on y, so it ends up at (5, 1.7, 0).
    EXPECT_FLOAT_EQ(copiedHead->transform().position().x, 5.f);
    EXPECT_FLOAT_EQ(copiedHead->transform().position().y, 1.7f);
    EXPECT_EQ(link.inner.get(), &head) << "the original keeps its own references";
}

// Searches go parent before child, and the search upwards begins at the object itself, which is
// why B finds its own component and not the one on A.
TEST(SceneLookups, ComponentsOnChildrenAndParents) {
    Scene scene;
    GameObject& root = scene.createObject("Root");
    GameObject& a = scene.createObject("A", &root);
    GameObject& b = scene.createObject("B", &a);
    auto& t1 = a.addComponent<Ticker>();
    auto& t2 = b.addComponent<Ticker>();
    scene.begin();
    EXPECT_EQ(root.getComponentInChildren<Ticker>(), &t1);
    EXPECT_EQ(root.getComponentsInChildren<Ticker>(), (std::vector<Ticker*>{&t1, &t2}));
    EXPECT_EQ(b.getComponentInParent<Ticker>(), &t2);
    EXPECT_EQ(b.getComponentInParent<Linker>(), nullptr);
    EXPECT_EQ(scene.findPath("Root/A/B"), &b);
    EXPECT_EQ(scene.findPath("Root/X"), nullptr);
    EXPECT_EQ(b.path(), "Root/A/B");
    // Switching off A hides B too, although B's own switch is untouched, so the plain search finds
    // none and the one that includes inactive objects finds both.
    a.setActive(false);
    EXPECT_EQ(root.getComponentsInChildren<Ticker>().size(), 0u);
    EXPECT_EQ(root.getComponentsInChildren<Ticker>(true).size(), 2u);
    EXPECT_EQ(b.getComponentInParent<Ticker>(true), &t2);
}

// setParent() has to rewrite the local placement so that the object stays where it is in the
// world.
TEST(SceneHierarchy, ReparentingKeepsTheWorldPlacement) {
    Scene scene;
    GameObject& holder = scene.createObject("Holder");
    holder.transform().localPosition = {10, 0, 0};
    holder.transform().localRotation = Quat::fromEuler(0, 90, 0);
    GameObject& box = scene.createObject("Box");
    box.transform().localPosition = {10, 0, 5};
    box.setParent(&holder);
    Vec3 p = box.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // In the world the box lies 5 along +z from the holder. At yaw 90 the holder's local +x points
    // to world -z, so the same spot is -5 on local x.
    EXPECT_NEAR(box.transform().localPosition.x, -5, 1e-4) << "yaw 90 turns +z of the holder onto world +x";
    // The box must have left the top level, leaving the holder as the only root.
    EXPECT_EQ(scene.roots().size(), 1u);
}

} // namespace
} // namespace grim

namespace grim::test {
namespace {

struct SiblingMove {
    const char* what;
    int move;  // index of the child moved
    int to;    // index asked for
    // Names of all children after the move, joined in order.
    const char* order;
};

class SiblingIndex : public ::testing::TestWithParam<SiblingMove> {};

// The index asked for is the place the child has afterwards, counted with the child already taken
// out: moving A from 0 to 2 gives BCAD, with A third.
TEST_P(SiblingIndex, MovesOneChildAndShiftsTheOthers) {
    Scene scene;
    GameObject& parent = scene.createObject("P");
    for (const char* n : {"A", "B", "C", "D"}) scene.createObject(n, &parent);
    parent.child(GetParam().move)->setSiblingIndex(GetParam().to);
    std::string order;
    for (const auto& c : parent.children()) order += c->name;
    EXPECT_EQ(order, GetParam().order);
    // The index each child reports must agree with its place in the list, for the shifted children
    // as much as for the moved one.
    for (std::size_t i = 0; i < parent.childCount(); ++i) EXPECT_EQ(parent.child(i)->siblingIndex(), int(i));
}

// Indices out of range are clamped: 9 puts A at the end and -4 puts C at the front.
const SiblingMove kSiblingMoves[] = {
    {"forward", 0, 2, "BCAD"},  {"backward", 3, 1, "ADBC"}, {"same", 1, 1, "ABCD"},
    {"pastTheEnd", 0, 9, "BCDA"}, {"belowZero", 2, -4, "CABD"},
};
INSTANTIATE_TEST_SUITE_P(Table, SiblingIndex, ::testing::ValuesIn(kSiblingMoves),
                         [](const auto& info) { return std::string(info.param.what); });

// An object without a parent has the scene's other roots as its siblings, so the same call
// reorders those.
TEST(SiblingIndex, TopLevelObjectsMoveToo) {
    Scene scene;
    scene.createObject("A");
    GameObject& b = scene.createObject("B");
    b.setSiblingIndex(0);
    EXPECT_EQ(scene.roots().front().get(), &b);
}

} // namespace
} // namespace grim::test
