// The main menu as shipped: its buttons ask for the level and for quitting.
#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "platform/Log.h"
#include "platform/SceneDirector.h"
#include "platform/ui/UiEvents.h"

namespace grim::test {
namespace {

class MainMenu : public ::testing::Test {
protected:
    MemoryLogger log;
    RecordingSceneDirector director;
    std::unique_ptr<LevelWorld> world;

    void SetUp() override {
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "MainMenu.json", "MainMenu",
                                 SceneServices{.log = &log, .scenes = &director}, 1, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        world->scene().frame(0.02f);
    }
    void click(Vec2 at) {
        world->ui().pointerDown(UiEvents::kMouse, at);
        world->ui().pointerUp(UiEvents::kMouse, at);
    }
};

TEST_F(MainMenu, PlayAsksForTheLevel) {
    click({640, 400});
    EXPECT_EQ(director.requestedName, "Level1");
    EXPECT_FALSE(director.quitRequested);
}

TEST_F(MainMenu, QuitAsksToQuit) {
    click({640, 300});
    EXPECT_TRUE(director.quitRequested);
    EXPECT_FALSE(director.requestedName.has_value());
}

} // namespace
} // namespace grim::test
