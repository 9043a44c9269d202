// The main menu as shipped: Play opens the level select, whose entries show each level's best rating and
// ask for the level, a level opening once the one before it has three stars; Quit asks to quit.
#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneDirector.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"

namespace grim::test {
namespace {

// Loads the MainMenu scene from the content directory into a LevelWorld, clicks it at fixed screen
// points, and reads what the menu asked of the recording director. The world is given pointers to
// the log, the store and the director, so these are declared before it and outlive it. The plain
// tests open the menu in SetUp with an empty store, while the parameterized suite writes a rating
// first and then calls open() itself.
class MainMenu : public ::testing::Test {
protected:
    MemoryLogger log;
    PreferenceStore prefs;
    RecordingSceneDirector director;
    std::unique_ptr<LevelWorld> world;

    void open() {
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "MainMenu.json", "MainMenu",
                                 SceneServices{.log = &log, .prefs = &prefs, .scenes = &director}, 1, errors);
        // The fatal assertion returns before begin() can use a null world. When open() runs from
        // SetUp, gtest skips the test body as well.
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        world->scene().frame(0.02f);
    }
    void SetUp() override { open(); }
    void click(Vec2 at) {
        world->ui().pointerDown(UiEvents::kMouse, at);
        world->ui().pointerUp(UiEvents::kMouse, at);
        // Press and release land on the same point, and the frame after them lets the checks see
        // the scene once it has updated.
        world->scene().frame(0.02f);
    }
    bool levelSelectShown() const { return world->scene().findPath("MenuCanvas/LevelSelect")->activeInHierarchy(); }
    // How many of a level entry's five stars are lit.
    int starsOf(const std::string& level) const {
        int lit = 0;
        // The stars are named Star0 to Star4. One that isn't found adds nothing, and one counts as
        // lit only at an alpha of exactly 1, so a dimmed star stays out of the sum.
        for (int k = 0; k < 5; ++k)
            if (const auto* star = world->scene().findPath("MenuCanvas/LevelSelect/" + level + "/Star" + std::to_string(k)))
                lit += star->getComponent<Image>()->color.a == 1;
        return lit;
    }
    static constexpr Vec2 kPlay{640, 400}, kLevel1{200, 460}, kLevel2{420, 460}, kBack{640, 92};
};

TEST_F(MainMenu, PlayOpensTheLevelSelectWhereTheFirstLevelIsOpen) {
    EXPECT_FALSE(levelSelectShown());
    click(kPlay);
    EXPECT_TRUE(levelSelectShown());
    EXPECT_FALSE(director.requestedName.has_value());
    click(kLevel2);
    EXPECT_FALSE(director.requestedName.has_value()) << "Level2 stays locked without a rating of Level1";
    click(kBack);
    EXPECT_FALSE(levelSelectShown());
    click(kPlay);
    click(kLevel1);
    EXPECT_EQ(director.requestedName, "Level1");
    EXPECT_FALSE(director.quitRequested);
}

struct UnlockCase {
    const char* what;
    int level1Stars;
    bool level2Open;
};

class LevelSelectUnlock : public MainMenu, public ::testing::WithParamInterface<UnlockCase> {
    void SetUp() override {} // opened by the test, once its rating is stored
};

TEST_P(LevelSelectUnlock, TheSecondLevelOpensFromThreeStarsOnTheFirst) {
    prefs.SetInt("S", GetParam().level1Stars);
    open();
    click(kPlay);
    EXPECT_EQ(starsOf("Level1"), std::clamp(GetParam().level1Stars, 0, 5));
    // Nothing is stored for Level2, so its entry shows no lit star even when Level1's rating has
    // unlocked it.
    EXPECT_EQ(starsOf("Level2"), 0);
    click(kLevel2);
    // Comparing the whole optional covers both outcomes: with two stars no request is made, so the
    // left side is false, and with three the request for Level2 makes it true.
    EXPECT_EQ(director.requestedName == std::optional<std::string>("Level2"), GetParam().level2Open);
}

INSTANTIATE_TEST_SUITE_P(Menu, LevelSelectUnlock,
                         ::testing::ValuesIn(std::vector<UnlockCase>{
                             {"unrated", 0, false}, {"two_stars", 2, false}, {"three_stars", 3, true},
                             {"five_stars", 5, true}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MainMenu, QuitAsksToQuit) {
    click({640, 100});
    EXPECT_TRUE(director.quitRequested);
    EXPECT_FALSE(director.requestedName.has_value());
}

} // namespace
} // namespace grim::test
