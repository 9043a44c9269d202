// A zombie placed with its hit points left at 0 would be dead as the level starts: loading says so, naming
// it, once; zombies with hit points load quietly.
#include <fstream>

#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Templates.h"
#include "platform/animation/AnimatorLibrary.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

// Each case names a zombie template and the brain component it carries, and the one test runs for
// every case in the table. It writes a level with two copies of the template that differ in name,
// place and hit points, loads and begins it, then looks in the log for the brain's warning. The
// second copy is the control: it keeps the template's own hit points and must not be mentioned.
struct LeftAtZeroCase {
    const char* what;
    const char* templateId;
    const char* brain;
};

class LeftAtZero : public ::testing::TestWithParam<LeftAtZeroCase> {};

TEST_P(LeftAtZero, IsWarnedAboutAtLoadByName) {
    const LeftAtZeroCase c = GetParam();
    TempDir dir;
    MemoryLogger log;
    PreferenceStore prefs;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    AnimatorLibrary animators{std::filesystem::path(GRIM_CONTENT_DIR) / "animators"};
    // The raw string is closed and reopened around each inserted value, so the template and brain
    // names land inside JSON quotes. Only Unset has a "set" entry overriding HP.
    std::ofstream(dir / "Yard.json") << R"({"objects": [
      {"name": "Floor", "tag": "LevelPart", "transform": {"position": [0, -0.5, 0], "scale": [30, 1, 30]},
       "components": [{"type": "BoxCollider"}]},
      {"template": ")" << c.templateId << R"(", "name": "Unset", "transform": {"position": [0, 0.9, 3]},
       "set": [{"type": ")" << c.brain << R"(", "HP": 0}]},
      {"template": ")" << c.templateId << R"(", "name": "Set", "transform": {"position": [3, 0.9, 3]}}
    ]})";
    std::vector<std::string> errors;
    auto world = LevelWorld::load(
        dir / "Yard.json", "Yard",
        SceneServices{.log = &log, .prefs = &prefs, .templates = &templates, .animators = &animators}, 3,
        errors);
    ASSERT_TRUE(world) << ::testing::PrintToString(errors);
    world->begin();
    // Five frames pass before the log is read, so a complaint about Set during these first steps
    // would fail the test too.
    for (int i = 0; i < 5; ++i)
        world->scene().frame(0.02f);
    EXPECT_TRUE(log.contains(std::string(c.brain) + " on Unset: HP is not above 0"));
    // The text stops at the colon, so it matches whatever this brain might say about Set. "on
    // Unset:" does not contain "on Set:", so the expected warning cannot trip it.
    EXPECT_FALSE(log.contains(std::string(c.brain) + " on Set:"));
}

// The first field becomes the test's name, which may hold only letters, digits and underscores;
// the template ids have a slash and would be refused.
INSTANTIATE_TEST_SUITE_P(Table, LeftAtZero,
                         ::testing::Values(LeftAtZeroCase{"main_brain", "prefabs/zombie", "AI"},
                                           LeftAtZeroCase{"second_brain", "prefabs/zombie_runner", "AI2"},
                                           LeftAtZeroCase{"chaser", "prefabs/zombi", "Zombi"}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace grim::test
