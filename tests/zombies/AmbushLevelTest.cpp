// The shipped ambush, spawn point and cap templates placed by a level file as a level places them: the
// player walking into the ambush brings one zombie from each of its points, within the level's cap.
#include <fstream>

#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Templates.h"
#include "platform/animation/AnimatorLibrary.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

// The cap of 2 is set below the number of points, so the count at the end shows the cap at work
// and not the number of points. The player starts at z = -10, well short of the ambush at z = 0,
// and the three points lie beyond it at z = 10 to 12. The ambush finds its points by the names
// listed in "instZ", so renaming a spawn object means changing that list too.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Floor", "tag": "LevelPart", "transform": {"position": [0, -0.5, 0], "scale": [40, 1, 40]},
   "components": [{"type": "BoxCollider"}]},
  {"name": "Player", "tag": "Player", "layer": "Player", "transform": {"position": [0, 0.9, -10]},
   "components": [
     {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
     {"type": "SphereCollider", "isTrigger": true, "radius": 0.7},
     {"type": "Rigidbody", "mass": 70, "freezeRotation": true},
     {"type": "PlayerExam", "zombiLayer": 512}]},
  {"template": "prefabs/zombie_cap", "name": "Limits", "set": [{"type": "ZombieCap", "maxAlive": 2}]},
  {"template": "prefabs/zombie_spawn", "name": "SpawnA", "transform": {"position": [-6, 0.9, 10]}},
  {"template": "prefabs/zombie_spawn", "name": "SpawnB", "transform": {"position": [0, 0.9, 12]}},
  {"template": "prefabs/zombie_spawn", "name": "SpawnC", "transform": {"position": [6, 0.9, 10]}},
  {"template": "prefabs/ambush", "name": "Ambush", "transform": {"position": [0, 1, 0]},
   "set": [{"type": "TriggerInstaZomb", "instZ": ["SpawnA", "SpawnB", "SpawnC"]}]}
]})";

TEST(AmbushLevel, ThePlayerWalkingInBringsTheZombiesTheCapAllows) {
    TempDir dir;
    MemoryLogger log;
    PreferenceStore prefs;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    AnimatorLibrary animators{std::filesystem::path(GRIM_CONTENT_DIR) / "animators"};
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the level is loaded from it.
    std::ofstream(dir / "Yard.json") << kLevel;
    std::vector<std::string> errors;
    auto world = LevelWorld::load(
        dir / "Yard.json", "Yard",
        SceneServices{.log = &log, .prefs = &prefs, .templates = &templates, .animators = &animators}, 3,
        errors);
    ASSERT_TRUE(world) << ::testing::PrintToString(errors);
    world->begin();
    Scene& scene = world->scene();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            scene.frame(0.02f);
    };
    // Lets the level run with the player still outside, so that the move below counts as an entry.
    frames(2);
    scene.findPath("Player")->transform().setPosition({0, 0.9f, 0});
    // 15 frames of 0.02 s make 0.3 s, well past the tenth of a second an ambush waits before it
    // spawns.
    frames(15);
    int ambushers = 0;
    for (const auto& o : scene.roots())
        if (o->name == "Ambusher") ++ambushers;
    EXPECT_EQ(ambushers, 2) << "three points, a cap of two";
    EXPECT_EQ(scene.findPath("Ambush"), nullptr);
    EXPECT_FALSE(log.contains("Animator on"));
}

} // namespace
} // namespace grim::test
