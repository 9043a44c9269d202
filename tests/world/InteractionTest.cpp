// The interaction ray: what the player looks at is offered on the use prompt with a caption and acted on
// with "Vzat" (coins and the finish on its press, doors, keys and notes on its release).
#include "WorldRig.h"

#include "world/Coins.h"
#include "world/KeypadPanel.h"
#include "world/Note.h"
#include "world/Terminal.h"
#include "world/door.h"
#include "world/key.h"

namespace grim::test {
namespace {

// Checks what the ray from the player's eye offers on the prompt and what the "Vzat" button then
// does to coins, the finish, doors, terminals, keys and notes. The fixture adds makers for common
// targets to WorldRig, and the parameterised suites derive from it. A test places its objects,
// points the controller's fields at panels and sounds, and calls begin(), after which the prompt
// is already up to date. It then calls use() for a whole press and release, or sets the button by
// hand where the two edges must be told apart. Outcomes are read from the controller's coinsInt
// and keyList, the panels, the caption and the sounds played.
class Interaction : public WorldRig, public ::testing::Test {
public:
    GameObject& coin(const std::string& name = "Coin", float ahead = 1.5f) {
        GameObject& o = target(name, ahead);
        // The tag alone makes it a coin; there is no coin component.
        o.tag = "Coins";
        return o;
    }
    door& doorAhead(const std::string& name = "Door") { return target(name).addComponent<door>(); }
    GameObject& panel(const std::string& name) {
        GameObject& o = scene.createObject(name);
        // Panels start hidden, so a test that finds one active knows that something opened it.
        o.setActive(false);
        return o;
    }
};

// ---- coins and the finish
// ----------------------------------------------------------------------------------

TEST_F(Interaction, APressWhileLookingAtACoinTakesIt) {
    coin();
    controller->PeckapCher = {"sounds/coin"};
    begin();
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(caption->text, "Take coin");
    // Pressed and released by hand, because a coin goes on the press: it must be counted and gone
    // before the button comes up, and the release must not count it again.
    input.setVirtualButton("Vzat", true);
    frames(1);
    EXPECT_EQ(controller->coinsInt, 1);
    EXPECT_EQ(scene.findPath("Coin"), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sounds/coin"});
    input.setVirtualButton("Vzat", false);
    frames(1);
    EXPECT_EQ(controller->coinsInt, 1);
    EXPECT_FALSE(promptShown()) << "nothing left to look at";
}

TEST_F(Interaction, ACoinOutOfReachIsNotOffered) {
    // A coin at the default 1.5 is offered and one at 2.5 is not, so the ray ends somewhere
    // between the two.
    coin("Coin", 2.5f);
    begin();
    use();
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(controller->coinsInt, 0);
}

struct FinishCase {
    const char* what;
    int coins;
    bool opens;
};

// Each row looks at an object tagged "Finish" with a set number of coins and checks whether one
// use opens the end panel.
class Finish : public Interaction, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(Finish, OpensTheEndPanelFromOneCoinOn) {
    target("Exit").tag = "Finish";
    GameObject& endPanel = panel("EndPanel");
    controller->FinishPanel = endPanel;
    begin();
    controller->coinsInt = GetParam().coins;
    use();
    EXPECT_EQ(endPanel.activeSelf(), GetParam().opens);
}

// The rows on either side of one coin fix the threshold; 11 and 25 show that it is a minimum, with
// neither an exact count nor an upper limit.
INSTANTIATE_TEST_SUITE_P(Interaction, Finish,
                         ::testing::Values(FinishCase{"no coins", 0, false}, FinishCase{"one coin", 1, true},
                                           FinishCase{"eleven coins", 11, true},
                                           FinishCase{"more than the five star target", 25, true}),
                         CaseName());

TEST_F(Interaction, OnceTheEndPanelShowsTheRayOffersNothing) {
    coin();
    GameObject& endPanel = panel("EndPanel");
    controller->FinishPanel = endPanel;
    begin();
    // The coin is in reach and was placed before begin(), so the shown panel is what keeps it from
    // being offered or taken.
    endPanel.setActive(true);
    use();
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(controller->coinsInt, 0);
}

// ---- the prompt
// --------------------------------------------------------------------------------------------

struct PromptCase {
    const char* what;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing. It gets the fixture and runs before begin(), so what it places is there from the
    // first frame.
    void (*place)(Interaction&);
    std::string caption;
};

class Prompt : public Interaction, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompt, NamesWhatIsLookedAt) {
    GetParam().place(*this);
    begin();
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(caption->text, GetParam().caption);
    // The caption is checked twice, on the text component and in what the screen reports, so the
    // two cannot drift apart unnoticed.
    EXPECT_EQ(scene.screen().promptCaption(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Interaction, Prompt,
    ::testing::Values(
        PromptCase{"closed door", [](Interaction& t) { t.doorAhead(); }, "Open door"},
        PromptCase{"open door", [](Interaction& t) { t.doorAhead().isOpen = true; }, "Close door"},
        PromptCase{"locked door",
                   [](Interaction& t) {
                       door& d = t.doorAhead();
                       d.isLocked = true;
                       // No key in this scene has number 2, so there is no name to show and the
                       // caption falls back to the number.
                       d.id = 2;
                   },
                   "Locked: needs key 2"},
        PromptCase{"locked door whose key has a name",
                   [](Interaction& t) {
                       door& d = t.doorAhead();
                       d.isLocked = true;
                       d.id = 2;
                       // Placed far off to the side so the ray still meets the door. The player
                       // does not hold this key: its name is found through the matching id, which
                       // turns "key 2" into "red key".
                       key& k = t.box("Key", {5, 0.2f, 5}, Vec3::one()).addComponent<key>();
                       k.id = 2;
                       k.keyName = "red key";
                   },
                   "Locked: needs red key"},
        PromptCase{"key", [](Interaction& t) { t.target("Key").addComponent<key>(); }, "Take key"},
        PromptCase{"named key",
                   [](Interaction& t) { t.target("Key").addComponent<key>().keyName = "blue key"; },
                   "Take blue key"},
        PromptCase{"note", [](Interaction& t) { t.target("Note").addComponent<Note>(); }, "Read note"},
        PromptCase{"terminal", [](Interaction& t) { t.target("Terminal").addComponent<Terminal>(); }, "Use terminal"},
        PromptCase{"coin", [](Interaction& t) { t.coin(); }, "Take coin"},
        PromptCase{"finish without coins", [](Interaction& t) { t.target("Exit").tag = "Finish"; },
                   "Find a coin to finish"},
        PromptCase{"finish with a coin",
                   [](Interaction& t) {
                       t.target("Exit").tag = "Finish";
                       t.controller->coinsInt = 1;
                   },
                   "Finish level"}),
    CaseName());

TEST_F(Interaction, ThePromptShowsOnlyWhileATargetIsLookedAt) {
    coin();
    box("Wall", kEye + Vec3{1.5f, 0, 0}, {0.2f, 2, 2});
    begin();
    EXPECT_TRUE(promptShown());
    // The ray now hits something that is no target, while the sky further down gives it nothing to
    // hit. Both have to hide the prompt, and looking back has to restore it.
    lookAt(kEye + Vec3{1.5f, 0, 0});
    frames(1);
    EXPECT_FALSE(promptShown()) << "a wall within reach is no target";
    lookAtSky();
    frames(1);
    EXPECT_FALSE(promptShown());
    lookAhead();
    frames(1);
    EXPECT_TRUE(promptShown());
}

// ---- doors and keys
// ----------------------------------------------------------------------------------------

TEST_F(Interaction, ADoorOpensAndClosesOnTheReleaseOfUse) {
    door& d = doorAhead();
    controller->Doors = {"sounds/door"};
    begin();
    input.setVirtualButton("Vzat", true);
    frames(1);
    EXPECT_FALSE(d.isOpen) << "the press does nothing";
    // A door acts on the release, unlike a coin, so the frame with the button down must leave it
    // shut.
    input.setVirtualButton("Vzat", false);
    frames(1);
    EXPECT_TRUE(d.isOpen);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sounds/door"});
    // The same action toggles: a second full use closes the door again.
    use();
    EXPECT_FALSE(d.isOpen);
}

// The terminal's box may be a child of the object with the keypad's logic.
TEST_F(Interaction, UsingATerminalOpensItsKeypadOnTheRelease) {
    GameObject& terminalObject = scene.createObject("Terminal");
    Terminal& terminal = terminalObject.addComponent<Terminal>();
    terminal.useDistance = 0; // only the interaction ray opens it
    GameObject& screen = target("Screen");
    // The ray hits the screen, which has no Terminal of its own, so the terminal has to be found
    // through the parent.
    screen.setParent(&terminalObject);
    GameObject& keypadObject = panel("Keypad");
    KeypadPanel& keypad = keypadObject.addComponent<KeypadPanel>();
    terminal.keypadPanel = &keypad;
    begin();
    input.setVirtualButton("Vzat", true);
    frames(1);
    EXPECT_FALSE(keypad.isOpen()) << "the press does nothing";
    input.setVirtualButton("Vzat", false);
    frames(1);
    EXPECT_TRUE(keypad.isOpen());
}

TEST_F(Interaction, TakingAKeyHoldsItShowsTheIconAndRemovesIt) {
    target("Key").addComponent<key>().id = 2;
    GameObject& icon = panel("KeyIcon");
    controller->KeyImage = icon;
    controller->KeyPekap = {"sounds/pickup"};
    begin();
    use();
    // The list holds the key's id, not the object, so the key can leave the scene and still open
    // its door.
    EXPECT_EQ(controller->keyList, std::vector<int>{2});
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_EQ(scene.findPath("Key"), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sounds/pickup"});
}

struct KeyCase {
    const char* what;
    std::vector<int> held;
    std::vector<int> left;
    bool opens;
    bool iconShown;
};

class LockedDoor : public Interaction, public ::testing::WithParamInterface<KeyCase> {};

// Locked doors compare their id with the held numbers. With {2, 1} and a door of id 1 the second
// entry matches and {2} remains, so the choice goes by number and not by position.
TEST_P(LockedDoor, OpensWithTheFirstHeldKeyOfItsNumberAndSpendsIt) {
    door& d = doorAhead();
    d.isLocked = true;
    d.id = 1;
    GameObject& icon = panel("KeyIcon");
    controller->KeyImage = icon;
    begin();
    controller->keyList = GetParam().held;
    // Keys written straight into the list do not pass through a pick-up, so the icon has to be
    // switched on by hand.
    icon.setActive(true);
    use();
    EXPECT_EQ(controller->keyList, GetParam().left);
    EXPECT_EQ(d.isOpen, GetParam().opens);
    EXPECT_EQ(d.isLocked, !GetParam().opens);
    // The icon changes only when a key is spent. With no key at all the door stays locked and the
    // icon stays as the test set it, which is why that row expects it to show.
    EXPECT_EQ(icon.activeSelf(), GetParam().iconShown) << "the icon shows while any key is held";
}

INSTANTIATE_TEST_SUITE_P(Interaction, LockedDoor,
                         ::testing::Values(KeyCase{"keys 2 and 1 spend key 1", {2, 1}, {2}, true, true},
                                           KeyCase{
                                               "two keys of its number spend one", {1, 1}, {1}, true, true},
                                           KeyCase{"its only key", {1}, {}, true, false},
                                           KeyCase{"no key of its number", {2}, {2}, false, true},
                                           KeyCase{"no key at all", {}, {}, false, true}),
                         CaseName());

// ---- notes
// -------------------------------------------------------------------------------------------------

class Notes : public Interaction {
protected:
    GameObject* notePanel = nullptr;
    Text* noteText = nullptr;

    // Called by each test as its first step. The fields have to be set before begin(), which hides
    // the panel; it is therefore made active here and not with panel().
    void build() {
        target("Note").addComponent<Note>().textNote = "Day 12.\nKeep the doors shut.";
        box("Wall", kEye + Vec3{1.5f, 0, 0}, {0.2f, 2, 2});
        notePanel = &scene.createObject("NotePanel");
        noteText = &scene.createObject("Text", notePanel).addComponent<Text>();
        controller->note = notePanel;
        controller->textNote = &noteText->gameObject();
        controller->OpenNote = {"sounds/pickup"};
        begin();
    }
};

TEST_F(Notes, LookingShowsTheTextAWallClearsItTheSkyLeavesIt) {
    build();
    EXPECT_FALSE(notePanel->activeSelf()) << "hidden at set-up";
    // The text is filled in by looking alone, while the panel is still hidden; using the note only
    // has to show it.
    EXPECT_EQ(noteText->text, "Day 12.\nKeep the doors shut.");
    lookAt(kEye + Vec3{1.5f, 0, 0});
    frames(1);
    EXPECT_EQ(noteText->text, "");
    // Looking back refills the text that the wall cleared; otherwise the check under the sky would
    // start from an empty line.
    lookAhead();
    frames(1);
    lookAtSky();
    frames(1);
    EXPECT_EQ(noteText->text, "Day 12.\nKeep the doors shut.");
}

TEST_F(Notes, UsingOneOpensThePanelWhichKeepsItsTextAndTheFreePointerUntilClosed) {
    build();
    use();
    EXPECT_TRUE(notePanel->activeSelf());
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sounds/pickup"});
    EXPECT_TRUE(scene.screen().pointerFree()) << "for the panel's close button";
    // The same look at the wall that clears the text while the panel is hidden must not clear it
    // while the panel is open.
    lookAt(kEye + Vec3{1.5f, 0, 0});
    frames(1);
    EXPECT_EQ(noteText->text, "Day 12.\nKeep the doors shut.") << "the note being read stays";
    // Closing is nothing more than hiding the panel. The next frame notices it, gives the pointer
    // back and, as the wall is still in view, clears the text.
    notePanel->setActive(false);
    frames(1);
    EXPECT_FALSE(scene.screen().pointerFree());
    EXPECT_EQ(noteText->text, "");
}

// ---- the standalone counter
// --------------------------------------------------------------------------------

TEST_F(Interaction, TheStandaloneCounterTakesCoinsAlongItsOwnAxisAndOpensTheFinish) {
    Coins& counter = scene.createObject("Counter").addComponent<Coins>();
    // Three units to the side of the eye, so the coin and the exit lie on the counter's own ray
    // and outside the player's.
    counter.transform().localPosition = kEye + Vec3{3, 0, 0};
    Text& count = scene.createObject("Count").addComponent<Text>();
    counter.CoinsText = &count;
    GameObject& endPanel = panel("EndPanel");
    counter.FinishPanel = endPanel;
    GameObject& exit = box("Exit", kEye + Vec3{3, 0, 2.5f}, {0.4f, 0.4f, 0.4f});
    exit.tag = "Finish";
    begin();
    use();
    EXPECT_FALSE(endPanel.activeSelf()) << "no coins yet";
    // Stands 1 unit ahead, in front of the exit at 2.5. The next use therefore takes the coin and
    // only the one after it reaches the exit, now with one coin counted.
    GameObject& c = box("Coin", kEye + Vec3{3, 0, 1}, {0.2f, 0.2f, 0.2f});
    c.tag = "Coins";
    use();
    EXPECT_EQ(counter.coinsInt, 1);
    EXPECT_EQ(count.text, "1");
    use();
    EXPECT_TRUE(endPanel.activeSelf());
}

} // namespace
} // namespace grim::test
