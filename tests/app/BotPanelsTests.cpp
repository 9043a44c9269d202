// The panels the bot works on the first level: the exit terminal's keypad gets the terminal's code on its
// keys (also after a wrong entry, which it cancels first), a note panel is closed with its button, and the
// bot's stay in one spot is timed in game seconds.
#include <gtest/gtest.h>

#include "app/bot/BotPanels.h"
#include "app/bot/BotStayWatch.h"
#include "core/LevelWorld.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/VirtualInput.h"
#include "world/DoorController.h"
#include "world/KeypadPanel.h"
#include "world/Terminal.h"

namespace grim::test {
namespace {

// Loads the first level and finds the terminal and the hands in it; both are plain pointers into
// the scene and live no longer than the world. The log, preferences and input are declared before
// the world, so they are destroyed after it, as its services point at them.
class BotPanelsOnLevel1 : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Level1.json", "Level1",
                                 SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 1, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        terminal = world->scene().findComponent<Terminal>();
        hands = world->scene().findComponent<DoorController>();
        ASSERT_TRUE(terminal && terminal->keypadPanel && hands);
    }
    // Frames of the bot working the panels; the outcome of the last.
    BotPanels::Outcome work(int frames) {
        BotPanels::Outcome last = BotPanels::Outcome::none;
        for (int i = 0; i < frames; ++i) {
            // The bot acts before the scene's frame, so its input is there for that frame. The
            // frame number runs on across calls, so one tap can span several calls of this method.
            last = panels.work(world->scene(), hands, input, frame++);
            world->scene().frame(1.f / 60);
        }
        return last;
    }
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    std::unique_ptr<LevelWorld> world;
    Terminal* terminal = nullptr;
    DoorController* hands = nullptr;
    BotPanels panels;
    long long frame = 0;
};

struct Entry {
    const char* what;
    std::vector<int> before; // digits already entered when the bot comes to the keypad
};

// GoogleTest finds this by its name and parameter types and prints the case's name in failures.
void PrintTo(const Entry& e, std::ostream* os) { *os << e.what; }

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class BotTypesTheCode : public BotPanelsOnLevel1, public ::testing::WithParamInterface<Entry> {};

TEST_P(BotTypesTheCode, AndTheTerminalAcceptsIt) {
    terminal->Open();
    // These digits go straight to the terminal and not through the bot, so they do not count as
    // its taps.
    for (int digit : GetParam().before) terminal->aumentarCod(digit);
    world->scene().frame(1.f / 60);
    ASSERT_TRUE(terminal->keypadPanel->isOpen());
    const auto perKey = BotPanels::kTapFrames;
    // Time for three taps more than the code has digits. A code of four digits gets seven and
    // needs at most six.
    work(perKey * (static_cast<int>(terminal->Cod.size()) + 3));
    EXPECT_TRUE(terminal->activate) << "the code " << ::testing::PrintToString(terminal->Cod) << " was not accepted";
    // One tap a digit, one more, and a single cancel however many digits stood there. For a code
    // of four that makes five taps from an empty keypad and six after a wrong entry.
    EXPECT_EQ(panels.taps(), static_cast<long long>(terminal->Cod.size()) + 1 + (GetParam().before.empty() ? 0 : 1))
        << "one tap a key, a wrong entry cancelled once";
    work(120); // the accepted text shows a moment, then the keypad closes
    EXPECT_FALSE(terminal->keypadPanel->isOpen());
    EXPECT_EQ(work(1), BotPanels::Outcome::none);
}

INSTANTIATE_TEST_SUITE_P(BotPanels, BotTypesTheCode, ::testing::Values(
    Entry{"fromAnEmptyKeypad", {}},
    Entry{"afterAWrongDigit", {9}},
    Entry{"afterTooManyDigits", {3, 1, 4, 1}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BotPanelsOnLevel1, ClosesAReadNoteWithItsButton) {
    hands->note->setActive(true);
    world->scene().frame(1.f / 60);
    EXPECT_EQ(work(1), BotPanels::Outcome::working);
    EXPECT_FALSE(hands->note->activeInHierarchy()) << "the close button was not tapped";
    EXPECT_EQ(work(1), BotPanels::Outcome::none);
}

TEST_F(BotPanelsOnLevel1, GivesUpAKeypadWhoseTerminalCannotTakeTheCode) {
    terminal->Cod.assign(Terminal::kMaxDigits + 1, 1); // longer than the keypad takes: never accepted
    terminal->Open();
    world->scene().frame(1.f / 60);
    BotPanels::Outcome last = BotPanels::Outcome::none;
    // Goes a frame at a time to stop at the very frame that gives up; the 400 frames keep a bot
    // that never does so from hanging the test.
    for (int i = 0; i < 400 && last != BotPanels::Outcome::gaveUp; ++i) last = work(1);
    EXPECT_EQ(last, BotPanels::Outcome::gaveUp);
    work(2);
    EXPECT_FALSE(terminal->keypadPanel->isOpen()) << "Escape closes the keypad";
}

// ---- the stay in one spot ---------------------------------------------------------------------------------

struct Walk {
    const char* what;
    std::vector<Vec3> spots; // one a second
    bool playing;
    double longest;
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.what; }

class BotStay : public ::testing::TestWithParam<Walk> {};

TEST_P(BotStay, CountsGameSecondsWithinTheSpot) {
    BotStayWatch watch;
    double now = 0;
    // The clock starts at 0 and moves on after each spot, so four spots span three seconds.
    for (const Vec3 spot : GetParam().spots) watch.watch(spot, now++, GetParam().playing);
    EXPECT_DOUBLE_EQ(watch.longest(), GetParam().longest);
}

// A step of one unit stays within the spot and a step of two leaves it. In the case that moves on,
// the first stay lasts 1 second and the second, from second 2 to 4, lasts 2, so the longest is 2.
INSTANTIATE_TEST_SUITE_P(BotStayWatch, BotStay, ::testing::Values(
    Walk{"standingStill", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, true, 3},
    Walk{"shufflingWithinTheSpot", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}}, true, 3},
    Walk{"walkingOn", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}}, true, 0},
    Walk{"leavingAndStayingElsewhere", {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}}, true, 2},
    Walk{"heightDoesNotCount", {{0, 0, 0}, {0, 3, 0}, {0, 6, 0}}, true, 2},
    Walk{"notWhileTheLevelIsOver", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, false, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(BotStayWatch, PatienceRestartsWithoutForgettingTheStay) {
    BotStayWatch watch;
    for (int s = 0; s <= 10; ++s) watch.watch({0, 0, 0}, s, true);
    watch.restartPatience();
    // The last look before the restart was at second 10, so patience has used 12 - 10 = 2 seconds,
    // while the stay still counts from second 0.
    watch.watch({0, 0, 0}, 12, true);
    EXPECT_DOUBLE_EQ(watch.patienceUsed(), 2);
    EXPECT_DOUBLE_EQ(watch.stayed(), 12);
    EXPECT_DOUBLE_EQ(watch.longest(), 12);
}

} // namespace
} // namespace grim::test
