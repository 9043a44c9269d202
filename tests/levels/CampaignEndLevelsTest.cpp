// The campaign's last four levels, loaded headless: each is rated under its own key with every coin needed
// for five stars lying in the level, keeps its zombies within the performance budget, its exit terminals
// carry the level's number, and its code panels do what the notes promise: a side panel lights its lamps and
// leaves the level running, the exit panel ends it. On the tenth level the right code sets off the fireworks
// first and then shows the end panel with the way back to the menu and no next level.
#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"
#include "world/Interfase.h"
#include "world/Terminal.h"
#include "zombies/ZombieCap.h"

namespace grim::test {
namespace {

constexpr float kFrame = 0.02f;

struct LoadedLevel {
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    std::unique_ptr<LevelWorld> world;

    explicit LoadedLevel(const std::string& name) {
        ProtectedPrefs(prefs).SetInt(prefkeys::kWeapons, 1);
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / (name + ".json"), name,
                                 SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 5, errors);
        EXPECT_TRUE(world) << ::testing::PrintToString(errors);
        if (!world) return;
        world->begin();
        run(1);
    }
    Scene& scene() { return world->scene(); }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i)
            scene().frame(kFrame);
    }
    // Whether the object at `path` is active itself / lit; false, with a failure, when it is missing.
    bool active(const std::string& path) {
        const GameObject* found = scene().findPath(path);
        EXPECT_NE(found, nullptr) << path << " is not in the level";
        return found && found->activeSelf();
    }
    bool lit(const std::string& path) {
        const GameObject* found = scene().findPath(path);
        const Light* light = found ? found->getComponent<Light>() : nullptr;
        EXPECT_NE(light, nullptr) << path << " is no light of the level";
        return light && light->enabled();
    }
    Terminal* terminal(const std::string& path) {
        GameObject* found = scene().findPath(path);
        return found ? found->getComponent<Terminal>() : nullptr;
    }
    // Types `code` on the terminal's keys and accepts it, as the keypad's buttons do.
    void type(Terminal& terminal, const std::vector<int>& code) {
        for (int digit : code)
            terminal.receberSignal(terminal.digitKey(digit));
        terminal.receberSignal(terminal.Acepts.get());
    }
};

struct LevelCase {
    const char* level;
    int number;
};

class CampaignEndLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(CampaignEndLevels, AreRatedUnderTheirOwnKeyWithEveryGoalInTheLevel) {
    const LevelCase& c = GetParam();
    LoadedLevel level(c.level);
    ASSERT_TRUE(level.world);
    for (const auto& line : level.log.lines)
        EXPECT_LT(line.level, LogLevel::Warning) << line.text;

    const Interfase* panel = level.scene().findComponent<Interfase>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->keyName, "S" + std::to_string(c.number));
    EXPECT_EQ(panel->s, c.number == Interfase::kLastLevel ? Interfase::kLastLevel : 0);
    EXPECT_EQ(level.scene().findAllWithTag("Coins").size(), static_cast<std::size_t>(panel->coinsTarget))
        << "every coin of the level is needed for five stars";

    const ZombieCap* cap = level.scene().findComponent<ZombieCap>(true);
    ASSERT_NE(cap, nullptr);
    EXPECT_GT(cap->maxAlive, 0);
    EXPECT_LE(cap->maxAlive, 40);

    int exits = level.scene().findWithTag("Finish") ? 1 : 0;
    for (const Terminal* t : level.scene().findComponents<Terminal>(true)) {
        if (!t->FinishPanel) continue;
        ++exits;
        EXPECT_EQ(t->LevelNINT, c.number) << t->gameObject().path();
    }
    EXPECT_GE(exits, 1) << "a finish or an exit terminal";
}

INSTANTIATE_TEST_SUITE_P(Content, CampaignEndLevels,
                         ::testing::Values(LevelCase{"Level7", 7}, LevelCase{"Level8", 8},
                                           LevelCase{"Level9", 9}, LevelCase{"Level10", 10}),
                         [](const auto& info) { return std::string(info.param.level); });

// A code panel of a shipped level and what the code told by its notes does.
struct PanelCase {
    const char* level;
    const char* terminal;
    std::vector<int> code;
    std::vector<const char*> lamps; // lights switched on by the right code
    bool endsLevel;
};

class CodePanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(CodePanels, TheCodeFromTheNotesDoesWhatTheyPromise) {
    const PanelCase& c = GetParam();
    LoadedLevel level(c.level);
    ASSERT_TRUE(level.world);
    Terminal* terminal = level.terminal(c.terminal);
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(terminal->Cod, std::vector<std::int32_t>(c.code.begin(), c.code.end()));
    for (const char* lamp : c.lamps)
        EXPECT_FALSE(level.lit(lamp)) << lamp << " is dark before";

    level.type(*terminal, c.code);
    level.run(0.5f);
    EXPECT_TRUE(terminal->activate);
    for (const char* lamp : c.lamps)
        EXPECT_TRUE(level.lit(lamp)) << lamp << " is lit after";
    if (c.endsLevel) return; // the tenth level's ending has a test of its own
    EXPECT_FALSE(level.active("FinishPanel")) << "a side panel leaves the level running";
}

INSTANTIATE_TEST_SUITE_P(
    Content, CodePanels,
    ::testing::Values(PanelCase{"Level7", "SecurityPanel", {2, 6, 0}, {"LabLampWest", "LabLampEast"}, false},
                      PanelCase{
                          "Level8", "FloodlightPanel", {3, 3, 8}, {"Floodlight0", "Floodlight3"}, false},
                      PanelCase{"Level9", "LightPanel", {1, 9, 8, 6}, {"HallLamp0", "HallLamp3"}, false},
                      PanelCase{"Level10", "RadioTerminal", {2, 5, 2, 5}, {"RadioTerminalLamp"}, true}),
    [](const auto& info) { return std::string(info.param.level) + info.param.terminal; });

TEST(Level7, TheLiftPanelEndsTheLevelWithTheCodeFromTheNotes) {
    LoadedLevel level("Level7");
    ASSERT_TRUE(level.world);
    Terminal* lift = level.terminal("LiftTerminal");
    ASSERT_NE(lift, nullptr);
    level.type(*lift, {4, 7, 1, 2});
    level.run(0.2f);
    EXPECT_TRUE(level.active("FinishPanel"));
}

TEST(Level10, TheRadioCodeSetsOffTheFireworksAndThenEndsTheCampaign) {
    LoadedLevel level("Level10");
    ASSERT_TRUE(level.world);
    Terminal* radio = level.terminal("RadioTerminal");
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->LevelNINT, 10);
    ASSERT_FALSE(radio->FireForks.empty());
    for (const ObjectRef& firework : radio->FireForks)
        EXPECT_FALSE(firework->activeSelf()) << firework->path() << " waits for the call";

    level.type(*radio, {2, 5, 2, 5});
    level.run(0.5f);
    EXPECT_FALSE(level.active("FinishPanel")) << "the fireworks come first";
    for (const ObjectRef& firework : radio->FireForks)
        EXPECT_TRUE(firework->activeSelf()) << firework->path();
    EXPECT_FALSE(level.active("Music")) << "the music gives way to the fireworks";

    level.run(radio->endPanelDelay + 0.5f);
    EXPECT_TRUE(level.active("FinishPanel")) << "the end panel follows the fireworks";
    EXPECT_TRUE(level.active("FinishPanel/Window/Menu")) << "the way back to the menu";
    EXPECT_FALSE(level.active("FinishPanel/Window/Next")) << "no level after the last";
    const GameObject* title = level.scene().findPath("FinishPanel/Window/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getComponent<Text>()->text, "You made it out");
}

} // namespace
} // namespace grim::test
