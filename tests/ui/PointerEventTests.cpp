// The pointer event system: which object gets which event, in what order, for mouse and touch; hit
// testing through sort orders, siblings and canvas groups; handlers that tear the tree down mid-event.
#include <functional>
#include <set>

#include "UiTestKit.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace grim {

// Writes "Name.event" into a shared journal for every event it takes; clicks carry the button number.
class PointerProbe : public Component, public PointerHandler {
    GRIM_COMPONENT(PointerProbe, Component)
public:
    std::vector<std::string>* journal = nullptr;
    std::set<PointerEventKind> only; // empty: takes everything
    std::function<void(PointerEventKind, const PointerEvent&)> reaction;

    // Declining a kind makes the event pass this probe by and climb to an ancestor that takes it.
    // The bubbling tests give a probe a short list of kinds for that reason; an empty set accepts
    // them all.
    bool handlesPointer(PointerEventKind kind) const override { return only.empty() || only.count(kind); }
    void onPointerEnter(const PointerEvent& e) override { note(PointerEventKind::Enter, "enter", e); }
    void onPointerExit(const PointerEvent& e) override { note(PointerEventKind::Exit, "exit", e); }
    void onPointerDown(const PointerEvent& e) override { note(PointerEventKind::Down, "down", e); }
    void onPointerUp(const PointerEvent& e) override { note(PointerEventKind::Up, "up", e); }
    void onPointerClick(const PointerEvent& e) override {
        note(PointerEventKind::Click, "click(" + std::to_string(e.button) + ")", e);
    }
    void onBeginDrag(const PointerEvent& e) override { note(PointerEventKind::BeginDrag, "beginDrag", e); }
    void onDrag(const PointerEvent& e) override { note(PointerEventKind::Drag, "drag", e); }
    void onEndDrag(const PointerEvent& e) override { note(PointerEventKind::EndDrag, "endDrag", e); }
    void onDrop(const PointerEvent& e) override { note(PointerEventKind::Drop, "drop", e); }

private:
    // The entry goes into the journal before the reaction runs, so an event whose reaction
    // destroys, disables or deactivates something is still recorded, and the object's name is read
    // before the reaction can touch the tree. Both parts are optional: a probe without a journal
    // or a reaction skips that step.
    void note(PointerEventKind kind, const std::string& what, const PointerEvent& e) {
        if (journal) journal->push_back(gameObject().name + "." + what);
        if (reaction) reaction(kind, e);
    }
};
GRIM_REGISTER(PointerProbe) {}

namespace test {
namespace {

using Journal = std::vector<std::string>;

// One journal serves all the probes made here, so the order of events across different objects
// shows in a single list. The probes keep its address, so this object must stay where it was built
// while they live.
struct ProbedUi : UiScene {
    Journal journal;
    PointerProbe& probe(GameObject& o, std::set<PointerEventKind> only = {}) {
        auto& p = o.addComponent<PointerProbe>();
        p.journal = &journal;
        p.only = std::move(only);
        return p;
    }
};

// ---- event sequences over two boxes side by side --------------------------------------------------------------

struct PointerStep {
    enum Kind { Down, Move, Up } kind;
    Vec2 at;
    int button = 0;
    int pointer = UiEvents::kMouse;
};

struct SequenceCase {
    const char* what;
    std::vector<PointerStep> steps;
    Journal expected;
};

class PointerSequences : public ::testing::TestWithParam<SequenceCase> {};

// Left covers 100..300 x 100..300, Right 500..700 x 100..300.
TEST_P(PointerSequences, DeliverTheEventsInOrder) {
    ProbedUi s;
    GameObject& canvas = s.canvas();
    s.probe(s.box("Left", canvas, {100, 100}, {200, 200}));
    s.probe(s.box("Right", canvas, {500, 100}, {200, 200}));
    s.scene.begin();
    for (const PointerStep& step : GetParam().steps) {
        switch (step.kind) {
        case PointerStep::Down: s.ui.pointerDown(step.pointer, step.at, step.button); break;
        case PointerStep::Move: s.ui.pointerMove(step.pointer, step.at); break;
        case PointerStep::Up: s.ui.pointerUp(step.pointer, step.at, step.button); break;
        }
    }
    // The whole journal is compared, so an unexpected extra event fails a case just as a missing
    // or misplaced one does.
    EXPECT_EQ(s.journal, GetParam().expected);
}

using S = PointerStep;
// A press, move or release first updates what the pointer is over, so enter and exit come before
// down, up and drag. The up goes to the pressed object wherever the pointer is; the click needs
// the release over that object and no drag in between. The wobble moves (6, 4), about 7.2 pixels,
// and starts no drag, while a move of 50 does and sends beginDrag and drag together. Releasing a
// drag gives up, drop, endDrag. A lifted touch exits at the very end, as it no longer points
// anywhere; the mouse stays.
INSTANTIATE_TEST_SUITE_P(
    Events, PointerSequences,
    ::testing::Values(
        SequenceCase{"click", {{S::Down, {150, 150}}, {S::Up, {150, 150}}},
                     {"Left.enter", "Left.down", "Left.up", "Left.click(0)"}},
        SequenceCase{"right button click", {{S::Down, {150, 150}, 1}, {S::Up, {150, 150}, 1}},
                     {"Left.enter", "Left.down", "Left.up", "Left.click(1)"}},
        SequenceCase{"a wobble under the drag threshold still clicks",
                     {{S::Down, {150, 150}}, {S::Move, {156, 154}}, {S::Up, {156, 154}}},
                     {"Left.enter", "Left.down", "Left.up", "Left.click(0)"}},
        SequenceCase{"up over another object: no click", {{S::Down, {150, 150}}, {S::Up, {550, 150}}},
                     {"Left.enter", "Left.down", "Left.exit", "Right.enter", "Left.up"}},
        SequenceCase{"up over nothing: no click", {{S::Down, {150, 150}}, {S::Up, {400, 400}}},
                     {"Left.enter", "Left.down", "Left.exit", "Left.up"}},
        SequenceCase{"drag within the object: no click, and it is its own drop target",
                     {{S::Down, {150, 150}}, {S::Move, {200, 150}}, {S::Move, {250, 150}}, {S::Up, {250, 150}}},
                     {"Left.enter", "Left.down", "Left.beginDrag", "Left.drag", "Left.drag", "Left.up", "Left.drop",
                      "Left.endDrag"}},
        SequenceCase{"drag onto another object: drop before end drag",
                     {{S::Down, {150, 150}}, {S::Move, {200, 150}}, {S::Move, {550, 150}}, {S::Up, {550, 150}}},
                     {"Left.enter", "Left.down", "Left.beginDrag", "Left.drag", "Left.exit", "Right.enter",
                      "Left.drag", "Left.up", "Right.drop", "Left.endDrag"}},
        SequenceCase{"the mouse moving across", {{S::Move, {50, 50}}, {S::Move, {150, 150}}, {S::Move, {550, 150}}},
                     {"Left.enter", "Left.exit", "Right.enter"}},
        SequenceCase{"a touch leaves when lifted", {{S::Down, {550, 150}, 0, 3}, {S::Up, {550, 150}, 0, 3}},
                     {"Right.enter", "Right.down", "Right.up", "Right.click(0)", "Right.exit"}},
        SequenceCase{"two fingers at once",
                     {{S::Down, {150, 150}, 0, 0}, {S::Down, {550, 150}, 0, 1}, {S::Up, {150, 150}, 0, 0},
                      {S::Up, {550, 150}, 0, 1}},
                     {"Left.enter", "Left.down", "Right.enter", "Right.down", "Left.up", "Left.click(0)", "Left.exit",
                      "Right.up", "Right.click(0)", "Right.exit"}},
        SequenceCase{"an up without a down", {{S::Up, {150, 150}}}, {"Left.enter"}}),
    CaseName());

TEST(PointerEvents, TheEventCarriesPressAndDragDetails) {
    ProbedUi s;
    GameObject& box = s.box("Left", s.canvas(), {100, 100}, {200, 200});
    auto& probe = s.probe(box);
    // Events are stored by value, so what each one said when it was delivered can still be checked
    // after later moves have changed the pointer's state.
    std::vector<std::pair<PointerEventKind, PointerEvent>> seen;
    probe.reaction = [&](PointerEventKind kind, const PointerEvent& e) { seen.emplace_back(kind, e); };
    s.scene.begin();
    s.ui.pointerDown(2, {150, 150});
    s.ui.pointerMove(2, {170, 160});
    s.ui.pointerMove(2, {175, 158});
    ASSERT_EQ(seen.size(), 5u); // enter, down, begin drag, drag, drag
    const PointerEvent& down = seen[1].second;
    EXPECT_EQ(down.pointerId, 2);
    EXPECT_EQ(down.pointerPress, &box);
    EXPECT_EQ(down.pointerDrag, &box) << "the drag handler is known from the press on";
    EXPECT_FALSE(down.dragging);
    EXPECT_EQ(down.pressCamera, nullptr);
    const auto& [kind, drag] = seen.back();
    EXPECT_EQ(kind, PointerEventKind::Drag);
    EXPECT_TRUE(drag.dragging);
    EXPECT_EQ(drag.position, (Vec2{175, 158}));
    // Measured from the previous position, not from the press: (175, 158) minus (170, 160) gives
    // (5, -2). From the press it would be (25, 8).
    EXPECT_EQ(drag.delta, (Vec2{5, -2}));
    EXPECT_EQ(drag.pressPosition, (Vec2{150, 150}));
}

TEST(PointerEvents, LettingGoOfEverythingEndsPressesWithoutClicksOrDrops) {
    ProbedUi s;
    GameObject& canvas = s.canvas();
    s.probe(s.box("Left", canvas, {100, 100}, {200, 200}));
    s.probe(s.box("Right", canvas, {500, 100}, {200, 200}));
    s.scene.begin();
    s.ui.pointerDown(0, {150, 150});
    // One move of 400 pixels starts the drag and carries the finger's hover from Left to Right,
    // while the drag still belongs to Left.
    s.ui.pointerMove(0, {550, 150}); // dragging over Right
    s.ui.pointerDown(UiEvents::kMouse, {150, 150}, 1);
    s.journal.clear();
    s.ui.releaseAll(); // the window lost focus
    // The first two entries are the mouse: up and exit on Left, with no click although it is still
    // over the object it pressed. The other three are the finger: Left gets up and endDrag, Right
    // gets exit, and Right gets no drop although the finger was over it.
    EXPECT_EQ(s.journal, (Journal{"Left.up", "Left.exit", "Left.up", "Left.endDrag", "Right.exit"}));
    EXPECT_FALSE(s.ui.isPointerOverInterface());
}

// ---- bubbling ---------------------------------------------------------------------------------------------------

TEST(PointerEvents, EventsTravelUpToTheNearestObjectThatTakesThem) {
    ProbedUi s;
    GameObject& canvas = s.canvas();
    GameObject& list = s.box("List", canvas, {100, 100}, {400, 400});
    s.probe(list, {PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag});
    GameObject& row = s.box("Row", list, {0, 0}, {400, 100});
    s.probe(row, {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click});
    GameObject& label = s.box("Label", row, {10, 10}, {100, 50});
    // Takes nothing but enter: a press here has to climb to the row, and the label's exit leaves
    // no entry.
    s.probe(label, {PointerEventKind::Enter});
    s.scene.begin();

    s.click({150, 150}); // on the label
    EXPECT_EQ(s.journal, (Journal{"Label.enter", "Row.down", "Row.up", "Row.click(0)"}));

    s.journal.clear();
    s.ui.pointerDown(UiEvents::kMouse, {150, 150});
    s.ui.pointerMove(UiEvents::kMouse, {150, 250}); // up the list, off the row
    s.ui.pointerUp(UiEvents::kMouse, {150, 250});
    // The mouse stayed on the label after the click, so there is no second Label.enter. The press
    // climbs to Row and the drag past it to List. The release at y 250 is above the row, which
    // ends at 200, so Row still gets its up but no click.
    EXPECT_EQ(s.journal, (Journal{"Row.down", "List.beginDrag", "List.drag", "Row.up", "List.endDrag"}));
}

TEST(PointerEvents, EnterAndExitFollowTheHierarchy) {
    ProbedUi s;
    GameObject& panel = s.box("Panel", s.canvas(), {100, 100}, {400, 400});
    s.probe(panel, {PointerEventKind::Enter, PointerEventKind::Exit});
    s.probe(s.box("Button", panel, {100, 100}, {100, 100}), {PointerEventKind::Enter, PointerEventKind::Exit});
    s.scene.begin();
    // The second point is inside the button, which covers 200..300 both ways. Going from panel to
    // button gives no Panel.exit and coming back no second Panel.enter, because an ancestor of the
    // hovered object counts as hovered too.
    for (Vec2 p : {Vec2{150, 150}, Vec2{250, 250}, Vec2{150, 150}, Vec2{50, 50}}) s.ui.pointerMove(UiEvents::kMouse, p);
    EXPECT_EQ(s.journal, (Journal{"Panel.enter", "Button.enter", "Button.exit", "Panel.exit"}));
}

TEST(PointerEvents, APanelOpeningUnderAStillMouseIsEnteredNextFrame) {
    ProbedUi s;
    GameObject& panel = s.box("Panel", s.canvas(), {100, 100}, {400, 400});
    s.probe(panel, {PointerEventKind::Enter, PointerEventKind::Exit});
    panel.setActive(false);
    s.scene.begin();
    s.ui.pointerMove(UiEvents::kMouse, {150, 150});
    EXPECT_FALSE(s.ui.isPointerOverInterface());
    panel.setActive(true);
    // No move is reported here: the frame repeats the hit test at the last known mouse position,
    // which is what finds the panel.
    s.scene.frame(kFrame);
    EXPECT_TRUE(s.ui.isPointerOverInterface());
    panel.setActive(false);
    s.scene.frame(kFrame);
    EXPECT_EQ(s.journal, (Journal{"Panel.enter"})) << "an inactive object gets no exit";
    EXPECT_FALSE(s.ui.isPointerOverInterface());
}

// ---- hit testing ------------------------------------------------------------------------------------------------

struct HitCase {
    const char* what;
    std::function<void(Scene&)> change;
    Vec2 at;
    const char* expected; // the object hit, or "" for none
};

class HitTesting : public ::testing::TestWithParam<HitCase> {};

// Hud (sort order 1): Back fills 100..500 x 100..500 with Inner (200..300) inside it, then Front
//   (400..600 x 100..300) overlapping Back's right edge.
// World (sort order 0, later in the hierarchy): Cover over the whole screen.
TEST_P(HitTesting, TheTopmostRaycastTargetWins) {
    UiScene s;
    GameObject& hud = s.canvas("Hud", 1);
    GameObject& back = s.box("Back", hud, {100, 100}, {400, 400});
    s.box("Inner", back, {100, 100}, {100, 100});
    s.box("Front", hud, {400, 100}, {200, 200});
    // Created after Hud, so by hierarchy order alone Cover would win everywhere. That Hud's boxes
    // are hit first rests on its sort order, 1 against 0.
    GameObject& world = s.canvas("World", 0);
    s.box("Cover", world, {0, 0}, {800, 600});
    s.scene.begin();
    // An empty std::function throws when called, so the cases without a change have to be skipped
    // here.
    if (GetParam().change) GetParam().change(s.scene);
    GameObject* hit = s.ui.raycast(GetParam().at);
    EXPECT_EQ(hit ? hit->name : std::string(), GetParam().expected);
}

// Adds a fresh CanvasGroup and sets its flag. The path must name an existing object, as the result
// is used without a check. The group reaches down to the children, which is why a group on Back
// also hides Inner.
void setGroup(Scene& scene, const char* path, bool blocks) {
    scene.findPath(path)->addComponent<CanvasGroup>().blocksRaycasts = blocks;
}

// The points are chosen for what overlaps there: (250, 250) lies in Inner, Back and Cover, (450,
// 150) in Front, Back and Cover, and (700, 550) in Cover alone. Taking an object out of the test
// lets the next one down win. The last case shows that rects are half open: Inner spans 200..300,
// so x 300 is already outside it and Back is hit.
INSTANTIATE_TEST_SUITE_P(
    Hits, HitTesting,
    ::testing::Values(
        HitCase{"a child over its parent", {}, {250, 250}, "Inner"},
        HitCase{"the parent around the child", {}, {150, 150}, "Back"},
        HitCase{"the later sibling over the earlier", {}, {450, 150}, "Front"},
        HitCase{"a lower canvas where the higher has nothing", {}, {700, 550}, "Cover"},
        HitCase{"a higher sort order beats hierarchy order",
                [](Scene& sc) { sc.findPath("World")->getComponent<Canvas>()->sortOrder = 2; }, {250, 250}, "Cover"},
        HitCase{"not a raycast target", [](Scene& sc) { sc.findPath("Hud/Front")->getComponent<Image>()->raycastTarget = false; },
                {450, 150}, "Back"},
        HitCase{"a text is not a target by default",
                [](Scene& sc) {
                    GameObject* front = sc.findPath("Hud/Front");
                    // The image has to go, or it would take the hit itself and the text's default
                    // would not be tested.
                    front->getComponent<Image>()->setEnabled(false);
                    front->addComponent<Text>();
                },
                {450, 150}, "Back"},
        HitCase{"a disabled image", [](Scene& sc) { sc.findPath("Hud/Back/Inner")->getComponent<Image>()->setEnabled(false); },
                {250, 250}, "Back"},
        HitCase{"an inactive object", [](Scene& sc) { sc.findPath("Hud/Back")->setActive(false); }, {250, 250}, "Cover"},
        HitCase{"a group that lets raycasts through hides its whole part",
                [](Scene& sc) { setGroup(sc, "Hud/Back", false); }, {250, 250}, "Cover"},
        HitCase{"a disabled group counts for nothing",
                [](Scene& sc) {
                    setGroup(sc, "Hud/Back", false);
                    // The group still says it lets raycasts through, but disabled it has no say,
                    // so the hit falls on Inner as if there were no group.
                    sc.findPath("Hud/Back")->getComponent<CanvasGroup>()->setEnabled(false);
                },
                {250, 250}, "Inner"},
        HitCase{"a disabled canvas draws and hits nothing",
                [](Scene& sc) { sc.findPath("World")->getComponent<Canvas>()->setEnabled(false); }, {700, 550}, ""},
        HitCase{"the upper edge belongs to the next rect", {}, {300, 250}, "Back"}),
    CaseName());

TEST(PointerEvents, AClickGoesThroughAGroupThatLetsRaycastsThrough) {
    ProbedUi s;
    GameObject& canvas = s.canvas();
    s.probe(s.box("Below", canvas, {100, 100}, {200, 200}));
    // The later sibling, so it lies over Below and would take the click if its group blocked. Its
    // own probe would show a stray event in the journal.
    GameObject& veil = s.box("Veil", canvas, {0, 0}, {800, 600});
    s.probe(veil);
    veil.addComponent<CanvasGroup>().blocksRaycasts = false;
    s.scene.begin();
    s.click({150, 150});
    EXPECT_EQ(s.journal, (Journal{"Below.enter", "Below.down", "Below.up", "Below.click(0)"}));
}

// ---- handlers that change the tree ------------------------------------------------------------------------------

TEST(PointerEvents, AHandlerThatRemovesItsObjectMidPressEndsItsEvents) {
    ProbedUi s;
    GameObject& canvas = s.canvas();
    // Listens for a click that might bubble up to the parent once the pressed object is gone.
    s.probe(canvas, {PointerEventKind::Click});
    auto& doomed = s.probe(s.box("Doomed", canvas, {100, 100}, {200, 200}));
    doomed.reaction = [&](PointerEventKind kind, const PointerEvent&) {
        if (kind == PointerEventKind::Down) s.scene.destroy(doomed.gameObject());
    };
    s.scene.begin();
    s.ui.pointerDown(UiEvents::kMouse, {150, 150});
    s.scene.frame(kFrame); // the removal happens
    s.ui.pointerMove(UiEvents::kMouse, {180, 150});
    s.ui.pointerUp(UiEvents::kMouse, {180, 150});
    EXPECT_EQ(s.journal, (Journal{"Doomed.enter", "Doomed.down"}));
    EXPECT_EQ(s.scene.findPath("Canvas/Doomed"), nullptr);
}

TEST(PointerEvents, AHandlerThatDeactivatesTheCanvasMidClickStopsDelivery) {
    ProbedUi s;
    GameObject& canvas = s.canvas();
    s.probe(canvas, {PointerEventKind::Exit});
    auto& closer = s.probe(s.box("Close", canvas, {100, 100}, {200, 200}), {PointerEventKind::Down, PointerEventKind::Up});
    closer.reaction = [&](PointerEventKind kind, const PointerEvent&) {
        // The button sits under the canvas, so this makes the receiver itself inactive before the
        // up half of the click arrives.
        if (kind == PointerEventKind::Down) canvas.setActive(false);
    };
    s.scene.begin();
    s.click({150, 150});
    s.ui.pointerMove(UiEvents::kMouse, {500, 500});
    s.scene.frame(kFrame);
    EXPECT_EQ(s.journal, (Journal{"Close.down"}));
}

TEST(PointerEvents, AHandlerMayDisableAnotherHandlerOfTheSameObject) {
    ProbedUi s;
    GameObject& box = s.box("Box", s.canvas(), {100, 100}, {200, 200});
    auto& first = s.probe(box, {PointerEventKind::Down});
    auto& second = s.probe(box, {PointerEventKind::Down});
    // Runs inside the first probe's down event, before the second one's turn. Whether a handler is
    // enabled has to be checked just before it is called; a list settled at the start would still
    // reach the second.
    first.reaction = [&](PointerEventKind, const PointerEvent&) { second.setEnabled(false); };
    s.scene.begin();
    s.ui.pointerDown(UiEvents::kMouse, {150, 150});
    EXPECT_EQ(s.journal, (Journal{"Box.down"})) << "the disabled handler got nothing";
}

} // namespace
} // namespace test
} // namespace grim
