// The shipped zombie and barrel placed by a level file and run as the game runs a level: a barrel shot
// beside a zombie kills it through its hit zones, hurts the player and leaves its wreck.
#include <fstream>

#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Templates.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/physics/Rigidbody.h"
#include "player/Character.h"
#include "support/TempDir.h"
#include "zombies/AI.h"

namespace grim::test {
namespace {

// Writes a small level to a temporary file, loads it through LevelWorld and steps it by a fixed
// frame time, so the outcome rests on the level file and the shipped templates. The fixture's
// SetUp must load and begin the world before the test touches an object. The test then acts only
// through the scene: it sends messages by object path, runs frames and reads the components'
// fields between them.
constexpr float kFrame = 0.02f;

// The zombie stands 1.5 from the barrel and the player 4.5. Yaw 90 turns the zombie side-on to the
// player at -z, so it starts unaware. The player's trigger sphere is there to show that only the
// solid capsule takes the blast.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Floor", "tag": "LevelPart", "transform": {"position": [0, -0.5, 0], "scale": [30, 1, 30]},
   "components": [{"type": "BoxCollider"}]},
  {"name": "Player", "tag": "Player", "layer": "Player", "transform": {"position": [0, 0.9, -3]},
   "components": [
     {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
     {"type": "SphereCollider", "isTrigger": true, "radius": 0.7},
     {"type": "Rigidbody", "mass": 70, "freezeRotation": true},
     {"type": "Character"}]},
  {"template": "prefabs/zombie", "name": "Zombie", "transform": {"position": [0, 0.9, 3], "rotation": [0, 90, 0]}},
  {"template": "prefabs/barrel", "name": "Barrel", "transform": {"position": [0, 0.45, 1.5]}}
]})";

class ZombieLevel : public ::testing::Test {
protected:
    // The world is given pointers to the members above it, so it is declared last and destroyed
    // first.
    TempDir dir;
    MemoryLogger log;
    PreferenceStore prefs;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    AnimatorLibrary animators{std::filesystem::path(GRIM_CONTENT_DIR) / "animators"};
    std::unique_ptr<LevelWorld> world;

    void SetUp() override {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before load reads it.
        std::ofstream(dir / "Arena.json") << kLevel;
        std::vector<std::string> errors;
        world = LevelWorld::load(
            dir / "Arena.json", "Arena",
            SceneServices{.log = &log, .prefs = &prefs, .templates = &templates, .animators = &animators}, 9,
            errors);
        // A fatal failure here also skips the test body, which uses world without testing it.
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->scene().frame(kFrame);
    }
    // The path must exist, since the result is dereferenced at once; the check that the barrel is
    // gone calls findPath itself.
    GameObject& object(const char* path) { return *world->scene().findPath(path); }
};

TEST_F(ZombieLevel, AShotBarrelKillsTheZombieBesideItAndHurtsThePlayer) {
    AI& zombie = *object("Zombie").getComponent<AI>();
    Character& player = *object("Player").getComponent<Character>();
    frames(1);
    ASSERT_EQ(player.HP, 100);
    ASSERT_FALSE(zombie.isAware) << "looking away from the player";
    ASSERT_GT(zombie.HP, 0);

    object("Barrel").sendMessage("damage");
    object("Barrel").sendMessage("damage");
    // One frame is allowed for the blast to take hit points, and one more for the brain to turn
    // them into death and a ragdoll.
    frames(1);
    EXPECT_LE(zombie.HP, 0) << "the blast reaches every hit zone";
    EXPECT_EQ(player.HP, 100 - Character::kMessageDamage) << "once for the player's one solid collider";
    frames(1);
    EXPECT_TRUE(zombie.death);
    EXPECT_FALSE(zombie.gameObject().getComponent<Rigidbody>()->isKinematic()) << "a ragdoll";
    EXPECT_EQ(world->scene().findPath("Barrel"), nullptr);
    EXPECT_NE(world->scene().findByName("BarrelWreck"), nullptr);
    EXPECT_FALSE(log.contains("Animator on"));
}

} // namespace
} // namespace grim::test
