// The difficulty levels: the table of factors and how it rounds, the stored choice (normal when missing or
// out of range), and the main menu's New game, which now asks for the difficulty, stores it and starts the
// first level.
#include <optional>

#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "menu/DifficultyChoice.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneDirector.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"
#include "progress/Difficulty.h"

namespace grim::test {
namespace {

// Checks the difficulty setting from its numbers to the menu that chooses it. Table-driven tests
// pin the scaling of hit points, strikes and ammunition, and the reading of a stored choice. The
// menu tests load the MainMenu scene, feed it pointer or key input and run a frame after each
// input so that the widgets react. A recording director takes the request for a level instead of
// loading it, so a test can see what was asked for and can also make the load fail.
struct TableCase {
    const char* what;
    DifficultyLevel level;
    float hitPointsOf100;
    int strikeOf13, ammunitionOf30, ammunitionOf1;
    // As a friend defined in the class, this is found by GoogleTest through the argument type, and
    // failures print the case name.
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.what; }
};

class DifficultyTable : public ::testing::TestWithParam<TableCase> {};

// Hit points stay fractional, while strikes and ammunition are rounded to whole numbers with a
// floor of one. The floor applies to ammunition only above zero: 0 and negative amounts pass
// through unchanged, because 0 stands for an endless chest.
TEST_P(DifficultyTable, ScalesHitPointsStrikesAndAmmunition) {
    const TableCase& c = GetParam();
    const Difficulty d(c.level);
    EXPECT_FLOAT_EQ(d.hitPoints(100), c.hitPointsOf100);
    EXPECT_EQ(d.strikeDamage(13), c.strikeOf13);
    EXPECT_EQ(d.ammunition(30), c.ammunitionOf30);
    EXPECT_EQ(d.ammunition(1), c.ammunitionOf1) << "rounded, never below one";
    EXPECT_EQ(d.strikeDamage(0.4f), 1) << "a strike always costs something";
    EXPECT_EQ(d.ammunition(0), 0) << "an endless chest stays endless";
    EXPECT_EQ(d.ammunition(-2), -2);
    EXPECT_FLOAT_EQ(d.hitPoints(0), 0) << "a zombie without hit points keeps none";
}

// For strikes the rows correspond to factors of 0.6, 1 and 1.4, and for ammunition to 1.5, 1 and
// 0.6. Ammunition therefore shrinks on hard while hit points and strikes grow.
INSTANTIATE_TEST_SUITE_P(Levels, DifficultyTable,
                         ::testing::ValuesIn(std::vector<TableCase>{
                             {"easy", DifficultyLevel::Easy, 70, 8, 45, 2}, // 7.8 and 1.5 round up
                             {"normal", DifficultyLevel::Normal, 100, 13, 30, 1},
                             {"hard", DifficultyLevel::Hard, 150, 18, 18, 1}}), // 18.2, and 0.6 is one
                         [](const auto& info) { return std::string(info.param.what); });

struct StoredCase {
    const char* what;
    std::optional<int> stored;
    DifficultyLevel read;
};

TEST(DifficultyPreference, NormalUnlessALevelIsStored) {
    for (const StoredCase& c :
         {StoredCase{"missing", std::nullopt, DifficultyLevel::Normal},
          StoredCase{"easy", 0, DifficultyLevel::Easy}, StoredCase{"normal", 1, DifficultyLevel::Normal},
          StoredCase{"hard", 2, DifficultyLevel::Hard}, StoredCase{"below", -1, DifficultyLevel::Normal},
          StoredCase{"above", 3, DifficultyLevel::Normal},
          StoredCase{"far_above", 1 << 30, DifficultyLevel::Normal}}) {
        SCOPED_TRACE(c.what);
        PreferenceStore prefs;
        // The key is spelled out here, so renaming the stored key, which would lose the players'
        // choice, fails this test. A missing case writes nothing at all.
        if (c.stored) prefs.SetInt("Difficulty", *c.stored);
        EXPECT_EQ(Difficulty::read(prefs), c.read);
        EXPECT_EQ(Difficulty(prefs).level(), c.read);
    }
    PreferenceStore prefs;
    Difficulty::store(prefs, DifficultyLevel::Hard);
    EXPECT_EQ(prefs.GetInt("Difficulty", -1), 2) << "the stored number is the level's";
}

// ---- the main menu ---------------------------------------------------------------------------------------

// Where the buttons are on the 1280 x 720 screen (origin bottom-left).
constexpr Vec2 kNewGame{640, 300}, kEasy{640, 430}, kNormal{640, 330}, kHard{640, 230}, kBack{640, 92};

class MenuDifficulty : public ::testing::Test {
  protected:
    MemoryLogger log;
    PreferenceStore prefs;
    RecordingSceneDirector director;
    VirtualInput input;
    // Declared last so that it is destroyed first, while the logger, store, input and director it
    // was given still exist.
    std::unique_ptr<LevelWorld> world;

    void open() {
        std::vector<std::string> errors;
        world = LevelWorld::load(
            std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "MainMenu.json", "MainMenu",
            SceneServices{.log = &log, .prefs = &prefs, .input = &input, .scenes = &director}, 1, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        world->scene().frame(0.02f);
    }
    // Press and release at the same point make one click; the frame afterwards lets the scene act
    // on it.
    void click(Vec2 at) {
        world->ui().pointerDown(UiEvents::kMouse, at);
        world->ui().pointerUp(UiEvents::kMouse, at);
        world->scene().frame(0.02f);
    }
    // The key is down for one frame and up for the next. Without the released frame, two taps of
    // the same key in a row would look like one long press.
    void tapKey(Key key) {
        input.setKey(key, true);
        world->scene().frame(0.02f);
        input.setKey(key, false);
        world->scene().frame(0.02f);
    }
    std::string focused() {
        const Selectable* widget = world->ui().focus().focused();
        return widget ? widget->gameObject().name : "";
    }
    // Finds the page while it is closed as well, but only after open() has loaded the world, since
    // the pointer is dereferenced unchecked.
    GameObject& page() const { return *world->scene().findPath("MenuCanvas/Difficulty"); }
    bool shown(const char* path) const { return world->scene().findPath(path)->activeInHierarchy(); }
};

struct ChoiceCase {
    const char* what;
    Vec2 button;
    int stored;
};

class MenuChoice : public MenuDifficulty, public ::testing::WithParamInterface<ChoiceCase> {};

// The order matters to the player: opening the page must neither request a level nor store
// anything, so leaving it again has no effect. The choice then does both at once.
TEST_P(MenuChoice, NewGameAsksForTheDifficultyThenStoresItAndStartsTheFirstLevel) {
    const ChoiceCase& c = GetParam();
    open();
    EXPECT_FALSE(page().activeSelf());
    click(kNewGame);
    EXPECT_TRUE(page().activeInHierarchy());
    EXPECT_FALSE(director.requestedNumber.has_value()) << "nothing starts before the choice";
    EXPECT_FALSE(prefs.HasKey(prefkeys::kDifficulty));
    click(c.button);
    EXPECT_EQ(director.requestedNumber, std::optional<int>(1));
    EXPECT_EQ(prefs.GetInt(prefkeys::kDifficulty, -1), c.stored);
    EXPECT_TRUE(shown("MenuCanvas/Loading"));
    EXPECT_FALSE(page().activeSelf()) << "the page hides with the menu while the level loads";
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuChoice,
                         ::testing::ValuesIn(std::vector<ChoiceCase>{
                             {"easy", kEasy, 0}, {"normal", kNormal, 1}, {"hard", kHard, 2}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuDifficulty, BackClosesThePageAndKeepsTheStoredChoice) {
    prefs.SetInt(prefkeys::kDifficulty, 2);
    open();
    click(kNewGame);
    ASSERT_TRUE(page().activeInHierarchy());
    click(kBack);
    EXPECT_FALSE(page().activeSelf());
    EXPECT_TRUE(shown("MenuCanvas/NewGame"));
    EXPECT_FALSE(director.requestedNumber.has_value());
    EXPECT_EQ(prefs.GetInt(prefkeys::kDifficulty, -1), 2);
}

struct FocusCase {
    const char* what;
    std::optional<int> stored;
    const char* focusedFirst;
};

class MenuFocus : public MenuDifficulty, public ::testing::WithParamInterface<FocusCase> {};

// The focus follows the stored number when the page opens. A number such as 7, which is no level,
// is treated like no choice at all and leads to Normal.
TEST_P(MenuFocus, TheKeysStartOnTheLastChoice) {
    if (GetParam().stored) prefs.SetInt(prefkeys::kDifficulty, *GetParam().stored);
    open();
    click(kNewGame);
    const auto* group = page().getComponent<FocusGroup>();
    ASSERT_TRUE(group && group->firstSelected);
    EXPECT_EQ(group->firstSelected->gameObject().name, GetParam().focusedFirst);
    ASSERT_TRUE(group->cancelButton);
    EXPECT_EQ(group->cancelButton->gameObject().name, "Back");
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuFocus,
                         ::testing::ValuesIn(std::vector<FocusCase>{{"never_chosen", std::nullopt, "Normal"},
                                                                    {"easy", 0, "Easy"},
                                                                    {"hard", 2, "Hard"},
                                                                    {"out_of_range", 7, "Normal"}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuDifficulty, AFailedLoadBringsBackOnlyWhatShowed) {
    open();
    click(kNewGame);
    click(kHard);
    ASSERT_TRUE(director.load);
    // Fails the load the way a broken level file would. The next frame has to restore what was
    // showing before it began, so the menu must remember that state and cannot simply switch every
    // page on.
    director.load->fail("Level1.json: Door: unknown component type \"Dor\"");
    world->scene().frame(0.02f);
    EXPECT_FALSE(shown("MenuCanvas/Loading"));
    EXPECT_TRUE(page().activeSelf()) << "the page the game was started from";
    EXPECT_TRUE(shown("MenuCanvas/NewGame"));
    EXPECT_FALSE(shown("MenuCanvas/LevelSelect")) << "a page that was closed stays closed";
}

TEST_F(MenuDifficulty, TheKeyboardWorksThePageLikeTheOtherMenus) {
    prefs.SetInt(prefkeys::kDifficulty, 0);
    open();
    tapKey(Key::Down); // the first key focuses the menu's first button
    // The search stops at NewGame or after six more taps, so the test does not depend on how many
    // buttons stand above it and cannot loop forever.
    for (int i = 0; i < 6 && focused() != "NewGame"; ++i)
        tapKey(Key::Down);
    ASSERT_EQ(focused(), "NewGame");
    tapKey(Key::Enter);
    ASSERT_TRUE(page().activeInHierarchy());
    // Enter opened the page without focusing a widget, so the first Down only places the focus and
    // does not step past Easy.
    tapKey(Key::Down);
    EXPECT_EQ(focused(), "Easy") << "the page starts on the last choice";
    tapKey(Key::Down);
    EXPECT_EQ(focused(), "Normal");
    tapKey(Key::Down);
    EXPECT_EQ(focused(), "Hard");
    tapKey(Key::Enter);
    EXPECT_EQ(director.requestedNumber, std::optional<int>(1));
    EXPECT_EQ(prefs.GetInt(prefkeys::kDifficulty, -1), 2);
}

TEST_F(MenuDifficulty, AChoiceOfNoLevelStoresAndStartsNothing) {
    open();
    auto* choice = page().getComponent<DifficultyChoice>();
    ASSERT_NE(choice, nullptr);
    // Levels run from 0 to 2, so 3 and -1 are the nearest numbers outside on either side. The
    // component is called directly because no button would pass them.
    choice->Choose(3);
    choice->Choose(-1);
    EXPECT_FALSE(prefs.HasKey(prefkeys::kDifficulty));
    EXPECT_FALSE(director.requestedNumber.has_value());
    EXPECT_TRUE(log.contains("no difficulty 3"));
}

} // namespace
} // namespace grim::test
