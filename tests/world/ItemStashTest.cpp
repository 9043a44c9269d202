// Stashes: walking up shows the marker and the prompt, the open key (or the use button) opens the window
// beside the player's inventory, walking away closes it.
#include "ChestRig.h"

#include "platform/ui/Button.h"
#include "world/ItemStash.h"

namespace grim::test {
namespace {

// Drives an ItemStash through the frames of a scene. The fixture builds a trigger box with a slot
// window and a marker beneath it; the tests put the player inside or outside that box, press
// inputs and run frames. They then check both ends of the link, the stash's own flags and the
// character's openItemContainer, because the two have to agree. The constructor only wires
// objects, so a test can still change the starting items or the open key until it calls begin().
// The last test loads the shipped stash template in place of the hand-built one.
constexpr Vec3 kStashAt{0, 1, 6};

class Stashes : public ChestRig, public ::testing::Test {
  public:
    GameObject* window = nullptr;
    GameObject* marker = nullptr;
    ItemStash* stash = nullptr;

    Stashes() {
        playersInventory(4);
        GameObject& o = scene.createObject("Stash");
        o.transform().localPosition = kStashAt;
        auto& reach = o.addComponent<BoxCollider>();
        // As a trigger the box reports the player without blocking the way in. It is 2 m wide
        // around z 6, so it spans z 5 to 7, and walkOut() at z 0 is well clear of it.
        reach.isTrigger = true;
        reach.size = {2, 2, 2};
        // Three slots, which is the number the first test expects to find in ItemSlots. Window and
        // marker are children of the stash object, so switching that object off takes them along.
        window = &slotHolder("Window", 3, &o);
        marker = &scene.createObject("Marker", &o);
        stash = &o.addComponent<ItemStash>();
        stash->itemsParent = window;
        stash->spriteRenderer = marker;
        // The stash looks its items up through this callback; here it is answered by the rig's
        // item(), so the ids in startingItems have to be ones the rig knows.
        stash->resolveItem = [this](const std::string& id) { return item(id); };
    }
    void walkIn() { walkTo(kStashAt - Vec3{0, 0.1f, 0}); }
    void walkOut() { walkTo({0, 0.9f, 0}); }
    // Sets the position directly, then runs two frames so that the trigger and the stash can react
    // before a test looks at the result.
    void walkTo(Vec3 at) {
        player->transform().localPosition = at;
        frames(2);
    }
    // Holds the key for one frame and releases it for another. The released frame is what lets a
    // second pressKey() count as a new press, as the open and close test needs.
    void pressKey(Key k) {
        input.setKey(k, true);
        frames(1);
        input.setKey(k, false);
        frames(1);
    }
    void tapUseButton() { use(); }
    // Looks from the character's side, so a test that also reads stash->isOpen catches the two
    // getting out of step.
    bool opened() const { return character->openItemContainer.get() == stash; }
};

TEST_F(Stashes, StartClosedWithTheirItemsAndTheMarkerHidden) {
    // Set before begin(), when the stash fills its slots. The list names items by path,
    // "items/bandage", while ItemCount() is asked by the plain id: two bandage entries give 2, one
    // medkit entry gives 1.
    stash->startingItems = {{"items/bandage"}, {"items/bandage"}, {"items/medkit"}};
    begin();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(stash->ItemSlots.size(), 3u);
    EXPECT_EQ(stash->ItemCount("bandage"), 2);
    EXPECT_EQ(stash->ItemCount("medkit"), 1);
    EXPECT_FALSE(promptShown());
}

TEST_F(Stashes, WalkingInShowsTheMarkerAndTheKeyOpens) {
    begin();
    walkIn();
    EXPECT_TRUE(stash->isInRange);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(stash->isOpen);
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(caption->text, ItemStash::kOpenCaption);
    EXPECT_EQ(stash->character.get(), character);

    pressKey(Key::E);
    EXPECT_TRUE(stash->isOpen);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(opened());
    EXPECT_TRUE(scene.screen().pointerFree()) << "the window's slots take clicks";
    EXPECT_EQ(caption->text, ItemStash::kCloseCaption);

    pressKey(Key::E);
    EXPECT_FALSE(stash->isOpen) << "the key closes it again";
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(character->openItemContainer.get(), nullptr);
    EXPECT_FALSE(scene.screen().pointerFree());
}

TEST_F(Stashes, WalkingOutClosesAndWalkingBackLeavesItClosed) {
    begin();
    walkIn();
    pressKey(Key::E);
    ASSERT_TRUE(opened());
    walkOut();
    EXPECT_FALSE(stash->isOpen);
    EXPECT_FALSE(stash->isInRange);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(character->openItemContainer.get(), nullptr);
    EXPECT_EQ(stash->character.get(), nullptr);
    EXPECT_FALSE(scene.screen().pointerFree());
    EXPECT_FALSE(promptShown());

    // Coming back must act like a first visit: the marker shows again, but the earlier open state
    // is not restored.
    walkIn();
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(stash->isOpen);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(character->openItemContainer.get(), nullptr);
}

TEST_F(Stashes, TheOpenKeyOutOfRangeDoesNothing) {
    begin();
    pressKey(Key::E);
    tapUseButton();
    EXPECT_FALSE(stash->isOpen);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(character->openItemContainer.get(), nullptr);
}

struct OpenCase {
    const char* what;
    Key openKey;
    // A plain function pointer is enough because the lambdas in the table capture nothing and get
    // the fixture as their argument.
    void (*press)(Stashes&);
    bool opens;
};

// Stashes already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class OpenInputs : public Stashes, public ::testing::WithParamInterface<OpenCase> {};

// One press is made and the end state read. A press handled twice would open and close the stash
// again, and the cases that expect it open would fail.
TEST_P(OpenInputs, ToggleOncePerPress) {
    stash->openKeyCode = GetParam().openKey;
    begin();
    walkIn();
    GetParam().press(*this);
    EXPECT_EQ(stash->isOpen, GetParam().opens);
    EXPECT_EQ(opened(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(
    Stashes, OpenInputs,
    ::testing::Values(
        // E is the open key and the use button's key too: one press, one toggle.
        OpenCase{"the E key", Key::E, [](Stashes& t) { t.pressKey(Key::E); }, true},
        OpenCase{"the use button of touch players", Key::E, [](Stashes& t) { t.tapUseButton(); }, true},
        OpenCase{"another open key", Key::F, [](Stashes& t) { t.pressKey(Key::F); }, true},
        OpenCase{"a key that is not the open key", Key::F, [](Stashes& t) { t.pressKey(Key::G); }, false}),
    CaseName());

TEST_F(Stashes, AStashSwitchedOffWhileOpenLetsThePlayerGo) {
    begin();
    walkIn();
    pressKey(Key::E);
    ASSERT_TRUE(opened());
    // The player is still standing in reach, so walking out cannot be what releases the character;
    // the switching off itself has to clear the link and give the pointer back.
    stash->gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(character->openItemContainer.get(), nullptr);
    EXPECT_FALSE(scene.screen().pointerFree());
}

TEST_F(Stashes, OtherBodiesDoNotOpenIt) {
    begin();
    GameObject& crate = box("Crate", kStashAt, {0.3f, 0.3f, 0.3f});
    // Without gravity the crate stays where it is put, in the middle of the trigger, so the result
    // is about which body is inside and not about one that fell out.
    crate.addComponent<Rigidbody>().useGravity = false;
    frames(2);
    EXPECT_FALSE(stash->isInRange);
    EXPECT_FALSE(marker->activeSelf());
}

// ---- the shipped stash
// ----------------------------------------------------------------------------------------

class ShippedStash : public ChestRig, public ::testing::Test {};

TEST_F(ShippedStash, OpensItsEightSlotsAndClosesWithTheKeyOrItsButton) {
    begin();
    // Its front faces the player, 4 m ahead; the reach comes out about 2.5 m in front of it.
    ObjectRef stash = scene.instantiateTemplate("prefabs/stash", {0, 0, 4}, Quat::fromEuler({0, 180, 0}));
    ASSERT_TRUE(stash);
    auto* s = stash->getComponent<ItemStash>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->itemsParent);
    // No frame has run since the template was copied into the running scene, so the slots must
    // have been collected by the time instantiateTemplate() returns.
    EXPECT_EQ(s->ItemSlots.size(), 8u);
    EXPECT_FALSE(s->itemsParent->activeSelf());
    ASSERT_TRUE(s->spriteRenderer);
    frames(2);
    EXPECT_FALSE(s->spriteRenderer->activeSelf()) << "out of reach";

    // The stash stands at z 4 and reaches about 2.5 m towards the player, so its trigger starts
    // near z 1.5. At z 2.4 the player is inside it.
    player->transform().localPosition = {0, 0.9f, 2.4f};
    frames(2);
    EXPECT_TRUE(s->spriteRenderer->activeSelf());
    EXPECT_EQ(caption->text, ItemStash::kOpenCaption);
    input.setKey(Key::E, true);
    frames(1);
    input.setKey(Key::E, false);
    frames(1);
    EXPECT_TRUE(s->itemsParent->activeSelf());
    EXPECT_EQ(character->openItemContainer.get(), s);

    // The path is built from the copy's own path, so the lookup does not depend on what the
    // template's root is called.
    GameObject* close = scene.findPath(stash->path() + "/Window/Frame/Panel/Close");
    ASSERT_NE(close, nullptr);
    // Pressed directly with no frame afterwards: the close has to be complete when press()
    // returns.
    close->getComponent<Button>()->press();
    EXPECT_FALSE(s->isOpen);
    EXPECT_FALSE(s->itemsParent->activeSelf());
    EXPECT_EQ(character->openItemContainer.get(), nullptr);
}

} // namespace
} // namespace grim::test
