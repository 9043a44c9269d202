// Scene changes in the background: the menu keeps running while the level it asked for loads, its loading
// panel follows the load, the new level takes over once it has loaded whole, and a level that does not load
// leaves the menu running with the reason shown. The headless pacing (each worker step waited for) makes
// every run take the same frames.
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameContext.h"
#include "app/SceneChanger.h"
#include "platform/GameObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/ui/Text.h"
#include "progress/LoadLevel.h"
#include "progress/SceneLoading.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

namespace fs = std::filesystem;
constexpr Vec2 kScreen{1280, 720};
constexpr int kMaxFrames = 50; // a load takes a handful; this only stops a test that never ends

// "Start" is a menu whose LoadLevel starts a scene by number; "Second" is a floor to walk on; the others
// are listed but do not load.
void writeContent(const fs::path& content) {
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "templates");
    fs::create_directories(content / "animators");
    std::ofstream(content / "scenes" / "index.json")
        << R"({"scenes": ["Start", "Second", "Broken", "Missing", "NotJson"]})";
    std::ofstream(content / "scenes" / "Start.json") << R"({"objects": [
        {"name": "Menu", "components": [{"type": "LoadLevel", "sceneLoading": "Loading", "scenLoad": "Loading",
                                         "destroyUI": ["Buttons"], "statusText": "Status"}]},
        {"name": "Buttons"},
        {"name": "Status", "components": [{"type": "Text"}]},
        {"name": "Warn", "tag": "TextWarn", "components": [{"type": "Text"}]},
        {"name": "Loading",
         "components": [{"type": "SceneLoading", "loadingIMG": "Loading/Bar", "progressText": "Loading/Percent"}],
         "children": [{"name": "Bar", "components": [{"type": "Scrollbar"}]},
                      {"name": "Percent", "components": [{"type": "Text"}]}]}]})";
    std::ofstream(content / "scenes" / "Second.json") << R"({"objects": [
        {"name": "Floor", "transform": {"scale": [20, 1, 20]}, "components": [{"type": "BoxCollider"}]}]})";
    std::ofstream(content / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})";
    std::ofstream(content / "scenes" / "NotJson.json") << "{\"objects\": [";
}

struct Game {
    TempDir data, content;
    std::unique_ptr<GameContext> context;
    std::unique_ptr<LevelWorld> world;
    std::unique_ptr<SceneChanger> changes;

    Game() {
        writeContent(content.path());
        AppOptions options;
        options.headless = true;
        options.dataDir = data.path().string();
        options.contentDir = content.path().string();
        context = GameContext::create(options);
        world = context->loadLevel("Start", kScreen, nullptr);
        world->begin();
        changes = std::make_unique<SceneChanger>(*context, nullptr, true);
        frame();
    }
    ~Game() {
        changes.reset();
        world.reset();
    }
    // One frame of the running scene and the load's step after it; true when the new scene took over.
    bool frame() {
        world->scene().frame(1.f / 60.f);
        if (auto next = changes->afterFrame(world->scene(), kScreen)) {
            changes->switchTo(world, std::move(next));
            return true;
        }
        return false;
    }
    Scene& scene() { return world->scene(); }
    LoadLevel& menu() { return *scene().findComponent<LoadLevel>(true); }
    GameObject& object(const char* path) { return *scene().findPath(path); }
    std::string text(const char* path) { return object(path).getComponent<Text>()->text; }
    std::shared_ptr<const SceneLoad> load() const { return context->switcher().currentLoad(); }
};

TEST(BackgroundLoad, ProgressRisesFrameByFrameOnThePanelUntilTheLevelTakesOver) {
    Game game;
    game.menu().LoadLevels(1);
    const auto load = game.load();
    ASSERT_TRUE(load);
    float last = 0;
    int frames = 0;
    for (; frames < kMaxFrames; ++frames) {
        const float before = load->progress();
        EXPECT_GE(before, last) << "frame " << frames;
        last = before;
        if (game.frame()) break;
        EXPECT_EQ(game.scene().name(), "Start") << "the menu runs while the level loads";
        EXPECT_TRUE(game.object("Loading").activeSelf());
        EXPECT_FALSE(game.object("Buttons").activeSelf());
        EXPECT_EQ(game.text("Loading/Percent"), SceneLoading::percentText(before / 0.9f))
            << "frame " << frames;
    }
    EXPECT_EQ(game.scene().name(), "Second");
    EXPECT_GE(frames, 2) << "the load goes in steps over several frames";
    EXPECT_TRUE(load->done());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->progress(), 1);
    EXPECT_GT(last, 0.4f) << "the panel saw the load come along";
    // The mesh was cut once, in the background, and the level's start did not cut it again.
    NavigationSystem& navigation = game.world->navigation();
    EXPECT_TRUE(navigation.hasMesh());
    EXPECT_EQ(navigation.meshChanges(), 1);
}

struct FailingLevel {
    const char* what;
    int number;
    const char* reasonHas;
};
void PrintTo(const FailingLevel& c, std::ostream* os) {
    *os << c.what;
}
class FailedLoad : public ::testing::TestWithParam<FailingLevel> {};

TEST_P(FailedLoad, LeavesTheMenuRunningShownAgainWithTheReason) {
    Game game;
    game.menu().LoadLevels(GetParam().number);
    const auto load = game.load();
    for (int i = 0; i < kMaxFrames && !load->done(); ++i)
        EXPECT_FALSE(game.frame());
    game.frame(); // the panel hears of it in the frame after
    ASSERT_TRUE(load->failed());
    EXPECT_NE(load->reason().find(GetParam().reasonHas), std::string::npos) << load->reason();
    EXPECT_EQ(game.scene().name(), "Start");
    EXPECT_TRUE(game.object("Buttons").activeSelf()) << "the menu is back";
    EXPECT_FALSE(game.object("Loading").activeSelf()) << "the panel is gone";
    EXPECT_EQ(game.text("Status"), load->reason());
    EXPECT_EQ(game.text("Warn"), load->reason());
    EXPECT_EQ(game.changes->failures(), 1);
    // It keeps running, and a second try is taken.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(game.frame());
    game.menu().LoadLevels(1);
    bool switched = false;
    for (int i = 0; i < kMaxFrames && !switched; ++i)
        switched = game.frame();
    EXPECT_EQ(game.scene().name(), "Second");
}

INSTANTIATE_TEST_SUITE_P(App, FailedLoad,
                         ::testing::Values(FailingLevel{"unknownComponent", 2, "NoSuchThing"},
                                           FailingLevel{"missingFile", 3, "Missing.json"},
                                           FailingLevel{"notJson", 4, "NotJson.json"}),
                         [](const auto& info) { return std::string(info.param.what); });

struct SecondRequest {
    const char* what;
    int second;       // build number asked for a frame after the first request
    bool firstFailed; // the first load ended as replaced
};
void PrintTo(const SecondRequest& c, std::ostream* os) {
    *os << c.what;
}
class RequestDuringALoad : public ::testing::TestWithParam<SecondRequest> {};

TEST_P(RequestDuringALoad, TheLastOneWins) {
    Game game;
    game.menu().LoadLevels(1);
    const auto first = game.load();
    EXPECT_FALSE(game.frame());
    game.menu().LoadLevels(GetParam().second);
    const auto second = game.load();
    EXPECT_EQ(first->failed(), GetParam().firstFailed);
    EXPECT_EQ(first == second, !GetParam().firstFailed);
    bool switched = false;
    for (int i = 0; i < kMaxFrames && !switched; ++i) {
        switched = game.frame();
        if (!switched) EXPECT_FALSE(game.object("Buttons").activeSelf()) << "the panel follows the new load";
    }
    EXPECT_TRUE(switched);
    EXPECT_EQ(game.scene().name(), second->scene());
    EXPECT_TRUE(second->done());
    EXPECT_FALSE(second->failed());
    EXPECT_EQ(game.changes->failures(), 0) << "a replaced load is no failure";
}

INSTANTIATE_TEST_SUITE_P(App, RequestDuringALoad,
                         ::testing::Values(SecondRequest{"sameScene", 1, false},
                                           SecondRequest{"anotherScene", 0, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(BackgroundLoad, QuittingDuringALoadStopsItsWorker) {
    for (int framesIn = 0; framesIn < 3; ++framesIn) {
        Game game;
        game.menu().LoadLevels(1);
        for (int i = 0; i < framesIn; ++i)
            game.frame();
        game.changes.reset(); // what a loop's end does: the load goes with its worker
        EXPECT_EQ(game.scene().name(), "Start");
        game.scene().frame(1.f / 60.f);
    }
}

} // namespace
} // namespace grim::test
