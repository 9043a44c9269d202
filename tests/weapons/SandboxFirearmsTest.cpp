// The shipped test level's three firearms: the stored weapon slot draws one, it reads its stored
// ammunition, fires at the wall in front of the player, and the rifle's scope comes up when it aims.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "ShippedLevelRig.h"

#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Text.h"
#include "weapons/GunScript.h"

namespace grim::test {
namespace {


struct SandboxCase {
    const char* name;
    int slot;       // the stored "Weapons" value
    GunKind kind;
    std::map<std::string, int> ammo;
    const char* readOut, *readOutAfterAShot;
    int bulletHoles; // in the wall after one shot
    friend void PrintTo(const SandboxCase& c, std::ostream* os) { *os << c.name; }
};

class SandboxFirearms : public ::testing::TestWithParam<SandboxCase>, public ShippedLevelRig {
protected:
    void SetUp() override {
        const SandboxCase& c = GetParam();
        ASSERT_NO_FATAL_FAILURE(load("Sandbox", c.slot, c.ammo));
        frames(50);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->scene().frame(0.02f);
    }
    void tap(const std::string& button) {
        input.setVirtualButton(button, true);
        frames(1);
        input.setVirtualButton(button, false);
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& r : world->scene().roots()) n += r->name == name;
        return n;
    }
};

TEST_P(SandboxFirearms, TheStoredSlotDrawsAFirearmThatFires) {
    const SandboxCase& c = GetParam();
    Scene& scene = world->scene();
    GameObject* drawn = scene.findWithTag("Weapon");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(scene.findAllWithTag("Weapon").size(), 1u) << "only the drawn firearm is active";
    GunScript* gun = drawn->getComponent<GunScript>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->gunvid, c.kind);
    EXPECT_EQ(gun->idPatonInWeapon, c.slot);
    Text* ammo = scene.findPath("HUD/Ammo")->getComponent<Text>();
    EXPECT_EQ(ammo->text, c.readOut);
    EXPECT_FALSE(scene.findPath("HUD/Prizel")->activeSelf()) << "a firearm hides the fixed sight";

    const int holesBefore = count("BulletHole"); // the level's flying bullet leaves one of its own
    tap("Fire1");
    frames(1);
    EXPECT_EQ(ammo->text, c.readOutAfterAShot);
    EXPECT_EQ(count("BulletHole") - holesBefore, c.bulletHoles);
    for (const auto& line : log.lines) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

TEST_P(SandboxFirearms, OnlyTheRifleScopes) {
    const SandboxCase& c = GetParam();
    GameObject* scope = world->scene().findPath("HUD/Scope");
    tap("Fire2");
    frames(15);
    EXPECT_EQ(scope->activeSelf(), c.kind == GunKind::vintovka);
    tap("Fire2");
    frames(15);
    EXPECT_FALSE(scope->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SandboxFirearms,
    ::testing::ValuesIn(std::vector<SandboxCase>{
        {"Automat", 1, GunKind::automat, {{"1", 60}, {"01", 30}}, "60/30", "60/29", 1},
        {"Shotgun", 2, GunKind::shotung, {{"2", 12}, {"02", 6}}, "12/6", "12/5", 9},
        {"Rifle", 3, GunKind::vintovka, {{"3", 10}, {"03", 5}}, "10/5", "10/4", 1},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// Slot 4 of the test level is the simple spread gun: its cocking sound comes 0.7 s after it is drawn, and a
// press of "Fire1" lays its pellet rays on the wall ahead as holes.
TEST(SandboxSpreadGun, CocksAfterDrawingAndLaysItsPelletsOnTheWall) {
    ShippedLevelRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.load("Sandbox", 4, {}));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) rig.world->scene().frame(0.02f);
    };
    const AudioSource* cock = rig.world->scene().findPath("Player/Camera/Weapons/Slot4/Cock")->getComponent<AudioSource>();
    frames(30);
    EXPECT_FALSE(cock->isPlaying()) << "not before 0.7 s";
    frames(10);
    EXPECT_TRUE(cock->isPlaying());
    auto holes = [&] {
        int n = 0;
        for (const auto& root : rig.world->scene().roots()) n += root->name == "BulletHole";
        return n;
    };
    const int before = holes(); // the level's flying bullet leaves one of its own
    rig.input.setVirtualButton("Fire1", true);
    frames(1);
    rig.input.setVirtualButton("Fire1", false);
    frames(1);
    EXPECT_EQ(holes() - before, 8) << "one per pellet ray";
}

} // namespace
} // namespace grim::test
