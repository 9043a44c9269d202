// The level panel (timer, coin count, rating of the end panel), the level-select entries that read the
// rating, and the failure watcher.
#include "WorldRig.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/TempDir.h"
#include "world/CoinsMenu.h"
#include "world/ControllerDeath.h"
#include "world/Interfase.h"

namespace grim::test {
namespace {

// Checks how collected coins become stars, a stored rating and an unlocked next level. The
// LevelPanel fixture wires an Interfase to a controller, an end panel and five star images;
// finishWith() sets the coins, opens the end panel and runs a frame, and the tests then read
// images, texts and the preference "S". The level-select tests start from a stored rating and
// follow it through a CoinsMenu to its buttons. The failure test adds a ControllerDeath that
// shares the end panel, so one component opens what the other reacts to.
constexpr float kDim = 0.25f; // the alpha of a star that is not lit

class LevelPanel : public WorldRig, public ::testing::Test {
public:
    Interfase* panel = nullptr;
    GameObject* endPanel = nullptr;
    GameObject* next = nullptr;
    Text* hudCount = nullptr;
    Text* endCount = nullptr;
    Text* timer = nullptr;
    std::vector<Image*> starImages;

    LevelPanel() {
        endPanel = &scene.createObject("EndPanel");
        // The panel starts closed because its being active is what marks the level as finished;
        // opening it is how finishWith() ends the level.
        endPanel->setActive(false);
        next = &scene.createObject("Next", endPanel);
        next->setActive(false);
        endCount = &scene.createObject("Coins", endPanel).addComponent<Text>();
        controller->FinishPanel = endPanel;
        hudCount = &scene.createObject("CoinCount").addComponent<Text>();
        timer = &scene.createObject("Timer").addComponent<Text>();
        panel = &scene.createObject("Level").addComponent<Interfase>();
        panel->cs = controller;
        panel->ButtonNext = next;
        panel->coinsCount = endCount;
        panel->Coints = hudCount;
        panel->timerText = timer;
        for (int k = 0; k < 5; ++k) {
            Image& star = scene.createObject("Star" + std::to_string(k), endPanel).addComponent<Image>();
            // The stars start dim, so one at full alpha must have been lit by the component under
            // test.
            star.color.a = kDim;
            starImages.push_back(&star);
            panel->stars.emplace_back(&star);
        }
    }

    // The end panel opens with `coins` collected.
    void finishWith(int coins) {
        // The coins are set before the panel opens, so the frame that notices the finish already
        // sees the final count.
        controller->coinsInt = coins;
        endPanel->setActive(true);
        frames(1);
    }
    int starsLit() const {
        // A lit star has an alpha of exactly 1 and a dim one stays at kDim, so an exact comparison
        // tells them apart.
        return static_cast<int>(
            std::count_if(starImages.begin(), starImages.end(), [](Image* s) { return s->color.a == 1; }));
    }
    // Reads 0 both for a missing key and for a stored 0; tests that care about the difference ask
    // HasKey() as well.
    int storedRating() const { return prefs.GetInt("S", 0); }
};

// ---- rating
// ------------------------------------------------------------------------------------------------

struct RatingCase {
    // The default targets can be read off the table below: 2, 4, 5, 7 and 10 coins give one to
    // five stars.
    int coins;
    int stars; // also what is stored (0: nothing)
};

class Rating : public LevelPanel, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(Rating, CountsCoinsAgainstTheDefaultTargetsAndMoreNeverGiveFewer) {
    begin();
    finishWith(GetParam().coins);
    EXPECT_EQ(starsLit(), GetParam().stars);
    EXPECT_EQ(storedRating(), GetParam().stars);
    // A finish without stars must not write the key at all, so the presence of the key is checked
    // apart from its value.
    EXPECT_EQ(prefs.HasKey("S"), GetParam().stars > 0);
    EXPECT_EQ(next->activeSelf(), GetParam().stars >= 3) << "the next level is offered from three stars";
    EXPECT_EQ(endCount->text, numberText(GetParam().coins) + "/10");
    EXPECT_TRUE(panel->finnished);
}

// Each target is tried at its value and one coin short of it, such as 4 coins for two stars and 5
// for three, where an off-by-one would show. 11 and 12 coins stay at five stars.
INSTANTIATE_TEST_SUITE_P(LevelPanel, Rating,
                         ::testing::Values(RatingCase{0, 0}, RatingCase{1, 0}, RatingCase{2, 1},
                                           RatingCase{3, 1}, RatingCase{4, 2}, RatingCase{5, 3},
                                           RatingCase{6, 3}, RatingCase{7, 4}, RatingCase{8, 4},
                                           RatingCase{9, 4}, RatingCase{10, 5}, RatingCase{11, 5},
                                           RatingCase{12, 5}),
                         [](const auto& info) { return std::to_string(info.param.coins) + "_coins"; });

struct BestCase {
    const char* what;
    int stored;
    int coins;
    // What "S" must hold afterwards, the higher of the stored and the new rating: 8 coins earn 4
    // stars, so a stored 5 stays while a stored 3 becomes 4.
    int kept;
};

class BestRating : public LevelPanel, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestRating, IsNeverLowered) {
    // Stored before begin(), as if left over from an earlier playthrough.
    prefs.SetInt("S", GetParam().stored);
    begin();
    finishWith(GetParam().coins);
    EXPECT_EQ(storedRating(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(LevelPanel, BestRating,
                         ::testing::Values(BestCase{"five stays against four", 5, 8, 5},
                                           BestCase{"three rises to four", 3, 8, 4},
                                           BestCase{"four stays against three", 4, 5, 4},
                                           BestCase{"two stays against none", 2, 0, 2},
                                           BestCase{"one rises to five", 1, 12, 5}),
                         CaseName());

TEST_F(LevelPanel, TheLastLevelRatesDuringPlayAndNeverOffersANextLevel) {
    // With s at kLastLevel the rating does not wait for the end panel, so the first check below
    // runs while that panel is still closed.
    panel->s = Interfase::kLastLevel;
    begin();
    controller->coinsInt = 7;
    frames(1);
    EXPECT_EQ(starsLit(), 4) << "the stars follow the coins before the end";
    EXPECT_EQ(storedRating(), 4);
    finishWith(10);
    EXPECT_EQ(starsLit(), 5);
    EXPECT_EQ(storedRating(), 5);
    // Five stars would offer the next level anywhere else; here there is none to go to.
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(LevelPanel, ADeadPlayerGetsNoStarsAndNothingIsStored) {
    // Ten coins would be worth five stars, so it is the lack of hit points alone that keeps the
    // stars dim and the key unwritten.
    stored.SetInt(prefkeys::kHP, 0);
    begin();
    finishWith(10);
    EXPECT_EQ(starsLit(), 0);
    EXPECT_FALSE(prefs.HasKey("S"));
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(LevelPanel, TheRatingGoesToDiskWhenItRisesAndOnlyThen) {
    TempDir dir;
    PreferenceStore onDisk(dir / "prefs.json", log);
    // Gives the fresh store live hit points, because a player with none gets no rating and nothing
    // would be written.
    ProtectedPrefs(onDisk).SetInt(prefkeys::kHP, 100);
    // Swapped in before begin(), so the components start on the store whose file the test
    // inspects.
    scene.services().prefs = &onDisk;
    panel->s = Interfase::kLastLevel; // rated every frame
    begin();
    controller->coinsInt = 5;
    frames(1);
    // A second store opened on the same file sees what is on disk, not what onDisk still holds in
    // memory.
    EXPECT_EQ(PreferenceStore(dir / "prefs.json", log).GetInt("S"), 3) << "written and forced to disk";
    // An unrelated change leaves the store dirty. If the panel saved on each frame, the flag would
    // be cleared within the next ten.
    onDisk.SetInt("SomethingElse", 1);
    frames(10);
    EXPECT_TRUE(onDisk.dirty()) << "an unchanged rating forces nothing to disk";
    // 7 coins raise the rating from 3 to 4, and that save also clears the dirty flag left by the
    // unrelated key.
    controller->coinsInt = 7;
    frames(1);
    EXPECT_FALSE(onDisk.dirty());
    EXPECT_EQ(PreferenceStore(dir / "prefs.json", log).GetInt("S"), 4);
}

TEST_F(LevelPanel, TheEndPanelStopsTheGameBehindItAndFreesThePointer) {
    begin();
    finishWith(3);
    EXPECT_EQ(scene.time().timeScale, Interfase::kEndPanelTimeScale);
    EXPECT_TRUE(scene.screen().pointerFree());
    // Closing the panel has to undo both effects, or the game would stay frozen with a loose
    // pointer.
    endPanel->setActive(false);
    frames(1);
    EXPECT_EQ(scene.time().timeScale, 1);
    EXPECT_FALSE(scene.screen().pointerFree());
}

// ---- heads-up display
// --------------------------------------------------------------------------------------

struct TimerCase {
    double seconds;
    std::string reads;
};

// timerReading() is static, so these cases need no scene.
class TimerReading : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerReading, ShowsMinutesAndWholeSeconds) {
    EXPECT_EQ(Interfase::timerReading(GetParam().seconds), GetParam().reads);
}

// Fractions are cut off, not rounded, so 59.99 still reads 0:59. Minutes do not roll over into
// hours: 3661 s is 61 minutes and 1 second. A negative time reads as zero.
INSTANTIATE_TEST_SUITE_P(LevelPanel, TimerReading,
                         ::testing::Values(TimerCase{0, "0:00"}, TimerCase{5.25, "0:05"},
                                           TimerCase{59.99, "0:59"}, TimerCase{60, "1:00"},
                                           TimerCase{75.5, "1:15"}, TimerCase{3661, "61:01"},
                                           TimerCase{-1, "0:00"}));

TEST_F(LevelPanel, TheTimerCountsThisLevelsGameTimeAndStopsWithIt) {
    begin();
    seconds(2.5f);
    EXPECT_EQ(timer->text, "0:02");
    scene.time().timeScale = 0;
    seconds(5);
    EXPECT_EQ(timer->text, "0:02") << "a stopped game stops the clock";
    scene.time().timeScale = 1;
    seconds(1);
    EXPECT_EQ(timer->text, "0:03");
    finishWith(1);
    // The end panel has slowed game time, which would hold the timer by itself. Setting the scale
    // back to 1 shows that the finish stops the clock: two more running seconds would otherwise
    // reach 0:05.
    scene.time().timeScale = 1;
    seconds(2);
    EXPECT_EQ(timer->text, "0:03") << "the timer stops at the end";
}

TEST_F(LevelPanel, TheCoinCountShowsCollectedOfTheFiveStarTarget) {
    // A target other than the default shows that the text takes its second number from
    // coinsTarget.
    panel->coinsTarget = 12;
    begin();
    controller->coinsInt = 3;
    frames(1);
    EXPECT_EQ(hudCount->text, "3/12");
}

// ---- level select
// ------------------------------------------------------------------------------------------

struct MenuCase {
    int stored;
    // The entry's own position in the button list. The button it unlocks is the one after it, so
    // entry 0 unlocks button 1.
    int levelChanger;
    int buttons;
    int starsLit;
    int unlocked; // index of the button made interactable, or -1
};

class LevelSelect : public ::testing::TestWithParam<MenuCase> {};

TEST_P(LevelSelect, ShowsTheStoredRatingAndUnlocksTheNextLevelFromThreeStars) {
    MemoryLogger log;
    PreferenceStore prefs;
    prefs.SetInt("S3", GetParam().stored);
    Scene scene("Menu", SceneServices{.log = &log, .prefs = &prefs});
    std::vector<Button*> buttons;
    for (int i = 0; i < GetParam().buttons; ++i) {
        buttons.push_back(&scene.createObject("Level" + std::to_string(i)).addComponent<Button>());
        // The buttons start locked, so one found interactable afterwards was unlocked by the menu.
        buttons.back()->interactable = false;
    }
    GameObject& entry = scene.createObject("Entry");
    entry.addComponent<Image>().color.a = kDim;
    for (int k = 1; k <= 5; ++k)
        scene.createObject("Star" + std::to_string(k), &entry).addComponent<Image>().color.a = kDim;
    CoinsMenu& menu = entry.addComponent<CoinsMenu>();
    menu.keyName = "S3";
    menu.levelChanger = GetParam().levelChanger;
    for (Button* b : buttons)
        menu.bttns.emplace_back(b);
    scene.begin();
    scene.frame(kFrame);

    // The test never fills stars; the menu gathers the images itself from the entry and its
    // children. The assertion also guards the indexing below.
    ASSERT_EQ(menu.stars.size(), 6u) << "its own image, then five stars";
    int lit = 0;
    for (std::size_t k = 1; k < menu.stars.size(); ++k)
        lit += menu.stars[k]->color.a == 1;
    EXPECT_EQ(lit, GetParam().starsLit);
    EXPECT_EQ(menu.stars[0]->color.a, kDim) << "the entry's own image is no star";
    for (int i = 0; i < GetParam().buttons; ++i)
        EXPECT_EQ(buttons[i]->interactable, i == GetParam().unlocked) << i;
}

// A stored 6 is outside the rating range and lights and unlocks nothing. The last two cases sit on
// the last button, 9 of 10 and 2 of 3, where the next index is past the end and must be left
// alone.
INSTANTIATE_TEST_SUITE_P(LevelPanel, LevelSelect,
                         ::testing::Values(MenuCase{0, 0, 3, 0, -1}, MenuCase{1, 0, 3, 1, -1},
                                           MenuCase{2, 0, 3, 2, -1}, MenuCase{3, 0, 3, 3, 1},
                                           MenuCase{4, 0, 3, 4, 1}, MenuCase{5, 0, 3, 5, 1},
                                           MenuCase{6, 0, 3, 0, -1}, MenuCase{5, 9, 10, 5, -1},
                                           MenuCase{5, 2, 3, 5, -1}),
                         [](const auto& info) {
                             // The stored value alone would not do, since 5 appears three times
                             // and GoogleTest needs distinct names.
                             return "stored_" + std::to_string(info.param.stored) + "_entry_" +
                                    std::to_string(info.param.levelChanger) + "_of_" +
                                    std::to_string(info.param.buttons);
                         });

// ---- failure
// -----------------------------------------------------------------------------------------------

TEST_F(LevelPanel, DeathOpensTheEndPanelWithItsFailureCaptionAndLevelNumber) {
    ControllerDeath& death = scene.createObject("Death").addComponent<ControllerDeath>();
    GameObject& failed = scene.createObject("Failed", endPanel);
    failed.setActive(false);
    Text& levelNum = scene.createObject("LevelNum", endPanel).addComponent<Text>();
    death.FinishPanel = endPanel;
    death.textFaled = failed;
    death.LevelNum = &levelNum;
    death.LevelN = "Level 3";
    begin();
    // The watcher must leave the panel closed while the player has hit points, so a few living
    // frames come first.
    frames(2);
    EXPECT_FALSE(endPanel->activeSelf()) << "alive";
    stored.SetInt(prefkeys::kHP, 0);
    frames(1);
    EXPECT_TRUE(endPanel->activeSelf());
    EXPECT_TRUE(failed.activeSelf());
    EXPECT_EQ(levelNum.text, "Level 3");
    // The watcher opened the panel in the frame before. One more frame lets the Interfase react to
    // it, whichever of the two components updates first.
    frames(1);
    EXPECT_EQ(starsLit(), 0);
    EXPECT_EQ(scene.time().timeScale, 0) << "the game stands still behind the panel";
}

} // namespace
} // namespace grim::test
