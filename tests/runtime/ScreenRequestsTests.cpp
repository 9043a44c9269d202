// The use prompt, time-scale holds and pointer holds: several components ask in one frame, in any order,
// and the frame's answer is the same.
#include <gtest/gtest.h>

#include <string>

#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace grim {

// Asks for the prompt on the frames it is told to, as a look ray does while a target is in sight.
class PromptAsker : public Component {
    GRIM_COMPONENT(PromptAsker, Component)
public:
    ObjectRef prompt;
    bool looking = false;
    std::string caption;

protected:
    void update() override {
        if (looking && prompt) scene().screen().showPrompt(*prompt, caption);
    }
};
GRIM_REGISTER(PromptAsker) {}

// A panel: holds what it asks for while it is open (enabled).
class HoldingPanel : public Component {
    GRIM_COMPONENT(HoldingPanel, Component)
public:
    float scale = 0.1f;

protected:
    void onEnable() override {
        scene().screen().holdTimeScale(*this, scale);
        scene().screen().holdPointerFree(*this);
    }
    void onDisable() override {
        scene().screen().releaseTimeScale(*this);
        scene().screen().releasePointerFree(*this);
    }
};
GRIM_REGISTER(HoldingPanel) {}

namespace {

struct PromptScene {
    Scene scene;
    GameObject& prompt = scene.createObject("ButtonVzat");
    Text& caption = scene.createObject("Caption", &prompt).addComponent<Text>();
    PromptAsker& door = asker("DoorController");
    PromptAsker& weapons = asker("WeaponManager");

    PromptAsker& asker(const char* name) {
        auto& a = scene.createObject(name).addComponent<PromptAsker>();
        a.prompt = prompt;
        return a;
    }
    PromptScene() {
        prompt.setActive(false);
        scene.begin();
    }
};

struct PromptCase {
    const char* what;
    bool doorLooks, weaponsLook;
    bool shown;
    const char* caption;
};

class PromptFrames : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptFrames, ShowWhileAnyoneAsksThisFrame) {
    const PromptCase& c = GetParam();
    PromptScene s;
    s.door.caption = "Open door";
    s.weapons.caption = "Take rifle";
    // A frame where both asked first, so that hiding is tested too.
    s.door.looking = s.weapons.looking = true;
    s.scene.frame(0.02f);
    s.door.looking = c.doorLooks;
    s.weapons.looking = c.weaponsLook;
    s.scene.frame(0.02f);
    EXPECT_EQ(s.prompt.activeSelf(), c.shown);
    EXPECT_EQ(s.scene.screen().promptShown(), c.shown);
    EXPECT_EQ(s.scene.screen().promptCaption(), c.caption);
    if (c.shown) {
        EXPECT_EQ(s.caption.text, c.caption);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PromptFrames,
                         ::testing::ValuesIn(std::vector<PromptCase>{
                             {"nobody_looks", false, false, false, ""},
                             {"door_only", true, false, true, "Open door"},
                             {"weapons_only", false, true, true, "Take rifle"},
                             // The first asker of the frame names it; the other keeps it up all the same.
                             {"both", true, true, true, "Open door"},
                         }),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PromptFrames, ARemovedPromptIsForgotten) {
    PromptScene s;
    s.door.looking = true;
    s.scene.frame(0.02f);
    s.scene.destroy(s.prompt);
    s.scene.frame(0.02f);
    s.scene.frame(0.02f);
    EXPECT_FALSE(s.scene.screen().promptShown());
}

struct HoldScene {
    Scene scene;
    HoldingPanel& pause = panel("Pause", 0.1f);
    HoldingPanel& shop = panel("Shop", 0.5f);

    HoldingPanel& panel(const char* name, float scale) {
        GameObject& o = scene.createObject(name);
        o.setActive(false);
        auto& p = o.addComponent<HoldingPanel>();
        p.scale = scale;
        return p;
    }
    HoldScene() { scene.begin(); }
    void open(HoldingPanel& p, bool open) {
        p.gameObject().setActive(open);
        scene.frame(0.02f);
    }
};

TEST(TimeAndPointerHolds, TheLowestScaleWinsAndTheLastReleaseGivesFullSpeed) {
    HoldScene h;
    h.scene.frame(0.02f);
    EXPECT_EQ(h.scene.time().timeScale, 1);
    EXPECT_FALSE(h.scene.screen().pointerFree());

    h.open(h.shop, true);
    EXPECT_EQ(h.scene.time().timeScale, 0.5f);
    EXPECT_TRUE(h.scene.screen().pointerFree());
    h.open(h.pause, true);
    EXPECT_EQ(h.scene.time().timeScale, 0.1f) << "pause over the shop";
    h.open(h.shop, false);
    EXPECT_EQ(h.scene.time().timeScale, 0.1f) << "closing the shop under the pause keeps the pause";
    EXPECT_TRUE(h.scene.screen().pointerFree());
    h.open(h.pause, false);
    EXPECT_EQ(h.scene.time().timeScale, 1);
    EXPECT_FALSE(h.scene.screen().pointerFree());
}

TEST(TimeAndPointerHolds, AnOwnerRemovedWithoutReleasingLetsGo) {
    HoldScene h;
    // A component that holds and never gives back (a panel whose closing step was never written).
    GameObject& careless = h.scene.createObject("Careless");
    PromptAsker& owner = careless.addComponent<PromptAsker>();
    h.scene.screen().holdTimeScale(owner, 0);
    h.scene.screen().holdPointerFree(owner);
    h.scene.frame(0.02f);
    EXPECT_EQ(h.scene.time().timeScale, 0);
    h.scene.destroy(careless); // gone at the end of this frame; the next frame's resolve lets go
    h.scene.frame(0.02f);
    h.scene.frame(0.02f);
    EXPECT_EQ(h.scene.time().timeScale, 1);
    EXPECT_FALSE(h.scene.screen().pointerFree());
}

TEST(TimeAndPointerHolds, AScaleSetDirectlyStaysWhileNobodyHoldsOne) {
    HoldScene h;
    h.scene.time().timeScale = 0.25f;
    h.scene.frame(0.02f);
    EXPECT_EQ(h.scene.time().timeScale, 0.25f);
}

} // namespace
} // namespace grim
