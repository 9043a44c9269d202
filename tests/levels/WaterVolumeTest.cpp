// The shipped water template placed by a level file: the player wading in has the weapon carrier put its
// weapons away, and walking out, or the water going away under the player, gives them back. Other bodies
// in the water change nothing.
#include <fstream>

#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Templates.h"
#include "support/TempDir.h"
#include "weapons/WeaponManager.h"
#include "world/WaterVolume.h"

namespace grim::test {
namespace {

// The "set" entry sizes the water to x -3 to 3, y 0 to 1 and z -2 to 2. The player starts at z =
// -10, well outside, with its 1.8 m capsule centred at 0.9 so that its feet are at y = 0. It has a
// solid capsule and a trigger sphere, so one player can meet the water with two colliders.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Floor", "tag": "LevelPart", "transform": {"position": [0, -0.5, 0], "scale": [40, 1, 40]},
   "components": [{"type": "BoxCollider"}]},
  {"name": "Player", "tag": "Player", "layer": "Player", "transform": {"position": [0, 0.9, -10]},
   "components": [
     {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
     {"type": "SphereCollider", "isTrigger": true, "radius": 0.7},
     {"type": "Rigidbody", "mass": 70, "freezeRotation": true}],
   "children": [{"name": "Weapons", "components": [{"type": "WeaponManager"}]}]},
  {"name": "Crate", "transform": {"position": [8, 0.5, -10]},
   "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 20}]},
  {"template": "prefabs/water", "name": "Channel", "transform": {"position": [0, 0, 0]},
   "set": [{"type": "BoxCollider", "size": [6, 1, 4], "center": [0, 0.5, 0]}]}
]})";

enum class Step { PlayerIn, PlayerOut, CrateIn, WaterOff, WaterGone };

// PrintTo makes gtest show the case's name in its messages instead of the raw bytes of the struct.
struct WaterCase {
    const char* name;
    std::vector<Step> steps;
    bool inWater; // the carrier afterwards
    friend void PrintTo(const WaterCase& c, std::ostream* os) { *os << c.name; }
};

class WaterLevel : public ::testing::TestWithParam<WaterCase> {
  protected:
    // The order matters: `templates` is built with `log`, and the world uses the members above it,
    // so it comes last and is destroyed first.
    TempDir dir;
    MemoryLogger log;
    PreferenceStore prefs;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    std::unique_ptr<LevelWorld> world;

    void SetUp() override {
        // The temporary stream closes at the end of this statement, so the file is completely
        // written before the load reads it.
        std::ofstream(dir / "Channel.json") << kLevel;
        std::vector<std::string> errors;
        world = LevelWorld::load(dir / "Channel.json", "Channel",
                                 SceneServices{.log = &log, .prefs = &prefs, .templates = &templates}, 3, errors);
        // A fatal failure in SetUp keeps gtest from running the test body, which would dereference
        // a null world.
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        frames(2);
    }
    Scene& scene() { return world->scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene().frame(0.02f);
    }
    void put(const char* path, Vec3 at) {
        // The object is moved at once, without crossing the space between. The five frames after
        // it, 0.1 s, let the physics notice which bodies now overlap.
        scene().findPath(path)->transform().setPosition(at);
        frames(5);
    }
    WeaponManager& carrier() { return *scene().findPath("Player/Weapons")->getComponent<WeaponManager>(); }
};

TEST_P(WaterLevel, TheCarrierIsInTheWaterOnlyWhileThePlayerStandsInIt) {
    // The steps run in order on one level and only the final state is checked, so a case shows
    // what its whole sequence leaves behind.
    for (Step step : GetParam().steps) {
        switch (step) {
        case Step::PlayerIn: put("Player", {0, 0.9f, 0}); break;
        case Step::PlayerOut: put("Player", {0, 0.9f, -10}); break;
        // The crate's centre lands at x = 1, within the water's half width of 3 but outside the
        // player's 0.4 m capsule at x = 0, so both can be in the water together.
        case Step::CrateIn: put("Crate", {1, 0.5f, 0}); break;
        case Step::WaterOff:
            // The player stays where it is, so the weapons must come back through the volume being
            // disabled, not through anyone walking out.
            scene().findPath("Channel")->getComponent<WaterVolume>()->setEnabled(false);
            frames(2);
            break;
        case Step::WaterGone:
            // Here the whole object goes, collider included, again with the player still standing
            // in its place.
            scene().destroy(*scene().findPath("Channel"));
            frames(2);
            break;
        }
    }
    EXPECT_EQ(carrier().inWater(), GetParam().inWater);
    if (GetParam().inWater) EXPECT_FALSE(carrier().canSwitch) << "no weapon is drawn in the water";
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// In the last case the player walks away after the water is gone, which must leave the carrier out
// of the water.
INSTANTIATE_TEST_SUITE_P(
    Water, WaterLevel,
    ::testing::ValuesIn(std::vector<WaterCase>{
        {"wadingIn", {Step::PlayerIn}, true},
        {"wadingInAndOut", {Step::PlayerIn, Step::PlayerOut}, false},
        {"inOutAndInAgain", {Step::PlayerIn, Step::PlayerOut, Step::PlayerIn}, true},
        {"aCrateInTheWater", {Step::CrateIn}, false},
        {"aCrateLeavesThePlayerWading", {Step::PlayerIn, Step::CrateIn}, true},
        {"theWaterSwitchedOffUnderThePlayer", {Step::PlayerIn, Step::WaterOff}, false},
        {"theWaterRemovedUnderThePlayer", {Step::PlayerIn, Step::WaterGone}, false},
        {"walkingOutOfRemovedWater", {Step::PlayerIn, Step::WaterGone, Step::PlayerOut}, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace grim::test
