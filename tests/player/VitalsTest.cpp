// Hit points, the damage overlay, death and the shown weapon slot.
#include <algorithm>

#include "PlayerRig.h"
#include "platform/physics/SphereCollider.h"
#include "world/ControllerTime.h"

namespace grim::test {
namespace {

// Adds a movable strike volume to the player rig. A test calls buildWithStrikeVolume once, then
// strikeAt with a distance along z: 1.1 touches the player's trigger volume alone, 0.2 the body's
// capsule too, and 10 neither. Tests that need no strike call build directly and leave both
// pointers null.
class Vitals : public PlayerRig {
protected:
    GameObject* strike = nullptr;

    GameObject* zombie = nullptr;

    // A zombie's attack volume that can be moved into the player's trigger volume and out again.
    void buildWithStrikeVolume() {
        // The callback runs while the rig is being built, with the player already there to take
        // the extra collider.
        build([&] {
            auto& reach = player->addComponent<SphereCollider>();
            reach.isTrigger = true;
            reach.radius = 1.5f; // the strike reaches it without touching the body's capsule
            zombie = &scene.createObject("Zombie");
            strike = &box("ZombieHand", {0, 1, 10}, {0.3f, 0.3f, 0.3f});
            // Being a child of the zombie, the strike is hidden along with it, which the
            // zombieHidden case relies on.
            strike->setParent(zombie);
            strike->tag = "Ydar";
            strike->getComponent<BoxCollider>()->isTrigger = true;
            // Kinematic, so the volume stays where strikeAt puts it instead of being moved by
            // forces or gravity.
            strike->addComponent<Rigidbody>().setKinematic(true);
        });
    }
    // Places the volume z units from the player, then runs two frames so that the new overlap, or
    // its end, has been handled before the caller checks. The target is computed in world space
    // but written as a local position, so the two agree only while the zombie parent sits unmoved
    // at the origin.
    void strikeAt(float z) {
        strike->transform().localPosition = {player->transform().position().x, 1, player->transform().position().z + z};
        frames(2);
    }
};

TEST_F(Vitals, EveryLevelStartsAtAHundredHitPoints) {
    // A value no living player could have, so a character that took over the stored points would
    // fail the first check. The stored value itself is checked after a frame has run.
    protectedPrefs.SetInt(prefkeys::kHP, -7); // what the last level left behind
    build();
    EXPECT_EQ(character->HP, 100);
    frames(1);
    EXPECT_EQ(storedHP(), 100);
    EXPECT_EQ(hpText->text, "100");
}

// One entry costs 100 - 13 = 87. Going out to 10 and back to 1.1 is a second entry and leaves 74.
TEST_F(Vitals, AStrikeCostsThirteenOncePerEntryAndRaisesTheOverlay) {
    buildWithStrikeVolume();
    frames(2);
    strikeAt(1.1f);
    EXPECT_EQ(character->HP, 87);
    EXPECT_EQ(storedHP(), 87);
    // The frame after the hit shows the raised alpha, then it falls by the frame time.
    const float shown = overlay->color.a;
    EXPECT_NEAR(shown, 0.4f - kFrame, 1e-4f);
    frames(10);
    EXPECT_EQ(character->HP, 87) << "staying inside costs nothing more";
    EXPECT_NEAR(overlay->color.a, shown - 10 * kFrame, 1e-4f);
    // The alpha falls by the frame time, so 1 per second, and what is left of 0.4 is gone well
    // within this second. The exact comparison shows that it stops at zero and does not go
    // negative.
    seconds(1);
    EXPECT_EQ(overlay->color.a, 0.f);

    strikeAt(10);
    strikeAt(1.1f);
    EXPECT_EQ(character->HP, 74);
}

// Touching two of the player's colliders must still count as a single entry, and that entry lasts
// until the strike has left both of them.
TEST_F(Vitals, AStrikeReachingBodyAndTriggerVolumeCountsOnce) {
    buildWithStrikeVolume();
    frames(2);
    strikeAt(0.2f); // inside the capsule as well as the trigger volume
    EXPECT_EQ(character->HP, 87);
    // Leaving the capsule alone must not end the entry, or the return to 0.2 would cost another
    // 13.
    strikeAt(1.1f); // out of the capsule, still in the trigger volume
    strikeAt(0.2f);
    EXPECT_EQ(character->HP, 87);
    // Now both volumes are left, so the next approach is a new entry: 87 - 13 = 74.
    strikeAt(10);
    strikeAt(0.2f);
    EXPECT_EQ(character->HP, 74);
}

// The listener is a local while the character belongs to the fixture, so it is unsubscribed before
// it goes out of scope. The reported position is the strike's own, 1.1 ahead of the player on z,
// not the player's.
TEST_F(Vitals, ALandedStrikeIsAnnouncedOnceWithWhereItCameFrom) {
    struct Listener {
        std::vector<Vec3> heard;
        void struck(Vec3 from) { heard.push_back(from); }
    } listener;
    buildWithStrikeVolume();
    character->OnStruck.subscribe(&listener, &Listener::struck);
    frames(2);
    strikeAt(1.1f);
    frames(5);
    ASSERT_EQ(listener.heard.size(), 1u) << "once per entry, like the damage";
    EXPECT_NEAR(listener.heard[0].z, player->transform().position().z + 1.1f, 1e-3f);
    character->OnStruck.unsubscribeAll(&listener);
}

// A strike volume hidden while it reaches the player and shown again is a new entry: it strikes again.
struct Hiding {
    const char* what;
    // A plain function pointer, which lambdas without captures convert to. It receives all three
    // objects so that each row can pick the one it hides.
    void (*hide)(GameObject& strike, GameObject& zombie, GameObject& player, bool hidden);
    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const Hiding& c, std::ostream* os) { *os << c.what; }
};

class HiddenStrike : public Vitals, public ::testing::WithParamInterface<Hiding> {};

// The strike does not move after its first hit, so whatever changes comes from hiding alone. The
// points go 100, 87, still 87 while hidden, then 74 once shown again.
TEST_P(HiddenStrike, StrikesAgainWhenShownAgain) {
    buildWithStrikeVolume();
    frames(2);
    strikeAt(1.1f);
    ASSERT_EQ(character->HP, 100 - Character::kStrikeDamage);
    GetParam().hide(*strike, *zombie, *player, true);
    frames(2);
    EXPECT_EQ(character->HP, 100 - Character::kStrikeDamage);
    GetParam().hide(*strike, *zombie, *player, false);
    frames(2);
    EXPECT_EQ(character->HP, 100 - 2 * Character::kStrikeDamage);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HiddenStrike,
    ::testing::Values(
        Hiding{"volumeSwitchedOff",
               [](GameObject& s, GameObject&, GameObject&, bool hidden) {
                   // Switches off just the collider; the object itself stays active, unlike in the
                   // rows below.
                   s.getComponent<BoxCollider>()->setEnabled(!hidden);
               }},
        Hiding{"strikeObjectHidden",
               [](GameObject& s, GameObject&, GameObject&, bool hidden) { s.setActive(!hidden); }},
        Hiding{"zombieHidden",
               [](GameObject&, GameObject& z, GameObject&, bool hidden) { z.setActive(!hidden); }},
        Hiding{"playerHidden",
               [](GameObject&, GameObject&, GameObject& p, bool hidden) { p.setActive(!hidden); }}),
    [](const auto& info) { return std::string(info.param.what); });

// 4.9 + 0.4 * 10 is 8.9, and the next frame must show exactly 5: cut at the limit, and not yet
// lowered by the frame time.
TEST_F(Vitals, TheOverlayNeverPassesFive) {
    build();
    frames(1);
    character->a2 = 4.9f;
    character->a2 += 0.4f * 10;
    frames(1);
    EXPECT_LE(overlay->color.a, 5.f);
    EXPECT_EQ(overlay->color.a, 5.f);
}

struct LowHealth {
    int hp;
    float alphaAfterAHit; // the overlay one frame after a hit of 0.4 at alpha 0
};

class LowHealthOverlay : public Vitals, public ::testing::WithParamInterface<LowHealth> {};

// Both rows show 0.4 on the first frame and part on the second: with 19 points the overlay goes to
// 0.7, with 20 it fades by one frame time as usual. The limit is therefore strictly below twenty.
TEST_P(LowHealthOverlay, StaysOnBelowTwenty) {
    build();
    frames(1);
    character->HP = GetParam().hp;
    character->a2 = 0.4f;
    frames(1);
    EXPECT_NEAR(overlay->color.a, 0.4f, 1e-5f) << "a hit shows its raised alpha for one frame";
    frames(1);
    EXPECT_NEAR(overlay->color.a, GetParam().alphaAfterAHit, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, LowHealthOverlay,
                         ::testing::Values(LowHealth{19, 0.7f}, LowHealth{20, 0.4f - kFrame}));

// 100 - 60 = 40. Unlike a strike, the message must not raise the overlay.
TEST_F(Vitals, TheDamageMessageCostsSixtyAndLeavesTheOverlay) {
    build();
    frames(1);
    player->sendMessage("damage");
    EXPECT_EQ(character->HP, 40);
    EXPECT_EQ(character->a2, 0.f);
}

// 98 + 50 = 148 is shown and stored by the frame that first sees it, and the cut to 100 shows one
// frame later. Code that reads the stored points can therefore meet a value above 100.
TEST_F(Vitals, AHealAboveAHundredShowsForOneFrame) {
    build();
    frames(1);
    character->HP = 98;
    frames(1);
    character->HP += 50;
    frames(1);
    EXPECT_EQ(hpText->text, "148");
    EXPECT_EQ(storedHP(), 148);
    frames(1);
    EXPECT_EQ(hpText->text, "100");
    EXPECT_EQ(storedHP(), 100);
}

TEST_F(Vitals, DeathRunsOnce) {
    ControllerTime* controller = nullptr;
    GameObject *look = nullptr, *pauseButton = nullptr;
    build([&] {
        controller = &scene.createObject("Level").addComponent<ControllerTime>();
        look = &scene.createObject("TurnLook");
        pauseButton = &scene.createObject("PauseButton");
        character->ContrTime = controller;
        character->TurnLook = look;
        character->UiClosedPause = {pauseButton};
    });
    frames(1);
    character->HP = 10;
    frames(1);
    // 10 - 13 = -3. The points are not cut at zero, and the negative value is both shown and
    // stored.
    character->HP -= 13;
    frames(1);
    EXPECT_EQ(hpText->text, "-3");
    EXPECT_EQ(storedHP(), -3);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(look->activeSelf());
    EXPECT_FALSE(pauseButton->activeSelf());
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(overlay->color, (Color{0, 0, 0, 0.7f}));

    // Nothing of the player runs again: a reactivated button stays visible, the stored value stays.
    pauseButton->setActive(true);
    frames(5);
    EXPECT_TRUE(pauseButton->activeSelf());
    EXPECT_EQ(storedHP(), -3);
    EXPECT_EQ(overlay->color, (Color{0, 0, 0, 0.7f}));
}

// Switching the controller and the look object back on by hand tells a check made every frame from
// one made once when the panel opens: the next frame must turn both off again.
TEST_F(Vitals, TheFinishPanelKeepsTheLevelControllerAndInterfaceOffEveryFrame) {
    ControllerTime* controller = nullptr;
    GameObject *panel = nullptr, *look = nullptr;
    build([&] {
        controller = &scene.createObject("Level").addComponent<ControllerTime>();
        panel = &scene.createObject("FinishPanel");
        // An active panel would turn the controller off from the first frame, so it has to start
        // hidden for the check before it opens.
        panel->setActive(false);
        look = &scene.createObject("TurnLook");
        character->ContrTime = controller;
        character->FinishPanel = panel;
        character->TurnLook = look;
    });
    frames(2);
    EXPECT_TRUE(controller->enabled());
    panel->setActive(true);
    frames(1);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(look->activeSelf());
    controller->setEnabled(true);
    look->setActive(true);
    frames(1);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(look->activeSelf());
}

struct SlotCase {
    int stored;
    std::vector<int> shown; // entries of 0..15 active afterwards (all start active)
};

class WeaponSlots : public PlayerRig, public ::testing::WithParamInterface<SlotCase> {};

// Stored 13 shows entry 0 and stored 14 shows entry 13, while 7 shows entry 7. Entries 14 and 15
// keep their initial state in all rows but one: 20 hides the whole list. For 0, 17 and -1 no entry
// of 0 to 13 stays on.
TEST_P(WeaponSlots, ShowTheEntryOfTheStoredSlot) {
    std::vector<GameObject*> entries;
    build([&] {
        // No frame is run after build, so the choice has to be made while building. That is why
        // the slot is stored and the list filled in the callback.
        protectedPrefs.SetInt(prefkeys::kWeapons, GetParam().stored);
        for (int i = 0; i < 16; ++i) {
            entries.push_back(&scene.createObject("Weapon" + std::to_string(i)));
            character->weapons.push_back(entries.back());
        }
    });
    std::vector<int> shown;
    for (int i = 0; i < 16; ++i)
        if (entries[i]->activeSelf()) shown.push_back(i);
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, WeaponSlots,
                         ::testing::Values(SlotCase{13, {0, 14, 15}}, SlotCase{14, {13, 14, 15}},
                                           SlotCase{7, {7, 14, 15}}, SlotCase{20, {}},
                                           SlotCase{0, {14, 15}}, SlotCase{17, {14, 15}},
                                           SlotCase{-1, {14, 15}}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -1 becomes
                             // storedMinus1.
                             return "stored" + std::string(info.param.stored < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.stored));
                         });

} // namespace
} // namespace grim::test
