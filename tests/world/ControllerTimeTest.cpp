// The pause-and-panel gate: what the heads-up display shows behind each panel, the time scale and the
// free pointer it asks for, and letting go of both when the player switches it off.
#include "WorldRig.h"

#include "world/ControllerTime.h"

namespace grim::test {
namespace {

// Opens panels in front of the gate and checks what it does to the display, the time scale and the
// pointer. The fixture hands its objects to the gate's fields before begin(); open() then sets
// which panels are active and runs one frame, in which the gate reacts. The table covers single
// panels and overlapping ones, and two further tests cover switching the gate off and a player
// without hit points.
struct GateCase {
    const char* what;
    bool pause, shop, inventory;
    float timeScale;
    bool pointerFree, hud, prs, dropArea, alwaysOn;
};

class PauseGate : public WorldRig, public ::testing::TestWithParam<GateCase> {
public:
    ControllerTime* gate = nullptr;
    GameObject *pause = nullptr, *shop = nullptr, *inventory = nullptr, *hud = nullptr, *prs = nullptr,
               *dropArea = nullptr, *alwaysOn = nullptr;

    PauseGate() {
        gate = &scene.createObject("Level").addComponent<ControllerTime>();
        // Stores the new object in the gate's field through the reference and also returns it, so
        // the fixture and the gate hold the same object.
        auto add = [&](const char* name, ObjectRef& field, bool active) {
            GameObject& o = scene.createObject(name);
            o.setActive(active);
            field = o;
            return &o;
        };
        pause = add("Pause", gate->Pause, false);
        shop = add("Shop", gate->Magazin, false);
        inventory = add("Inventory", gate->Inventory, false);
        hud = add("HUD", gate->UIPlayerPanel, true);
        prs = add("PRS", gate->PRS, true);
        // Starts visible, so that finding it hidden after begin() is the gate's doing.
        dropArea = add("DropArea", gate->dropArea, true);
        alwaysOn = &scene.createObject("Crosshair");
        gate->UiClosedPause = {alwaysOn};
    }
    // Sets all three panels each time, so a panel left out of the call is closed and open(false)
    // closes everything.
    void open(bool withPause, bool withShop = false, bool withInventory = false) {
        pause->setActive(withPause);
        shop->setActive(withShop);
        inventory->setActive(withInventory);
        frames(1);
    }
};

TEST_P(PauseGate, ShowsTheDisplayOnlyInPlayAndHoldsTheTimeScaleAndPointerForPanels) {
    const GateCase& c = GetParam();
    begin();
    EXPECT_FALSE(dropArea->activeSelf()) << "hidden at set-up";
    open(c.pause, c.shop, c.inventory);
    EXPECT_FLOAT_EQ(scene.time().timeScale, c.timeScale);
    EXPECT_EQ(scene.screen().pointerFree(), c.pointerFree);
    EXPECT_EQ(hud->activeSelf(), c.hud);
    EXPECT_EQ(prs->activeSelf(), c.prs);
    EXPECT_EQ(dropArea->activeSelf(), c.dropArea);
    EXPECT_EQ(alwaysOn->activeSelf(), c.alwaysOn);

    open(false);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1) << "every panel closed";
    EXPECT_FALSE(scene.screen().pointerFree());
    EXPECT_TRUE(hud->activeSelf());
}

// The pause outranks the others: with the shop also open the scale is 0.1 and not 0.5, and with
// the inventory behind it the drop area stays hidden. The inventory alone frees the pointer but
// leaves time at full speed.
INSTANTIATE_TEST_SUITE_P(
    ControllerTime, PauseGate,
    ::testing::Values(GateCase{"nothing open", false, false, false, 1, false, true, true, false, true},
                      GateCase{"pause", true, false, false, 0.1f, true, false, false, false, false},
                      GateCase{"shop", false, true, false, 0.5f, true, true, false, false, true},
                      GateCase{"pause and shop", true, true, false, 0.1f, true, false, false, false, false},
                      GateCase{"inventory", false, false, true, 1, true, true, false, true, true},
                      GateCase{"inventory behind the pause", true, false, true, 0.1f, true, false, false,
                               false, false}),
    CaseName());

TEST_F(PauseGate, SwitchedOffByThePlayerItLetsGoOfTheTimeScaleAndThePointer) {
    begin();
    open(true);
    ASSERT_FLOAT_EQ(scene.time().timeScale, 0.1f);
    // The pause panel stays open, so the return to normal can come only from switching the gate
    // off.
    gate->setEnabled(false);
    frames(1);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1);
    EXPECT_FALSE(scene.screen().pointerFree());
}

TEST_F(PauseGate, ADeadPlayerHidesTheAlwaysOnObjects) {
    begin();
    // Written after begin() with no panel open, so the gate has to notice the stored value while
    // running. The rest of the display stays.
    stored.SetInt(prefkeys::kHP, 0);
    frames(1);
    EXPECT_FALSE(alwaysOn->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
}

} // namespace
} // namespace grim::test
