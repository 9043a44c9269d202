// The code terminal's keypad logic: key sequences against a code, the success actions, the last level's
// fireworks and end panel, and the scene load with its progress.
#include "TerminalRig.h"

#include "platform/render/Light.h"
#include "world/CodCerto.h"

namespace grim::test {
namespace {

// ---- key sequences
// ------------------------------------------------------------------------------------------

struct KeyCase {
    const char* what;
    // Copied to the terminal's Cod. Its length counts as well, since accept treats an entry of the
    // wrong length differently from one with a wrong digit.
    std::vector<std::int32_t> code;
    bool deactivator;
    std::vector<std::string> presses;
    std::string display;
    // Also the expected size of cod, because the counter and the list of digits must stay in step.
    int entered; // index after the presses
    bool accepted;
    std::string lastSound;
    int successes; // how many times the success actions ran
};

// Accept fails in two ways. With code 3 1 4, the entry 3 1 5 has the right length, so ERROR shows
// but the three digits stay, and a further 4 makes four asterisks. Accept then finds four digits
// against three and clears the entry to 0. The empty code passes with no digits because both
// lengths are 0.
const KeyCase kKeyCases[] = {
    {"digits show one asterisk each", {3, 1, 4}, false, {"3", "1"}, "**", 2, false, "sounds/key", 0},
    {"right code", {3, 1, 4}, false, {"3", "1", "4", "A"}, "OK", 0, true, "sounds/accept", 1},
    {"wrong digit keeps the entry",
     {3, 1, 4},
     false,
     {"3", "1", "5", "A"},
     "ERROR",
     3,
     false,
     "sounds/error",
     0},
    {"a digit after a wrong code adds to it",
     {3, 1, 4},
     false,
     {"3", "1", "5", "A", "4"},
     "****",
     4,
     false,
     "sounds/key",
     0},
    {"then accept is the wrong length and clears",
     {3, 1, 4},
     false,
     {"3", "1", "5", "A", "4", "A"},
     "ERROR",
     0,
     false,
     "sounds/error",
     0},
    {"too short clears at once", {3, 1, 4}, false, {"3", "1", "A"}, "ERROR", 0, false, "sounds/error", 0},
    {"cancel", {3, 1, 4}, false, {"3", "1", "C"}, "ENTER", 0, false, "sounds/cancel", 0},
    {"cancel after a wrong code, then the right one",
     {3, 1, 4},
     false,
     {"3", "1", "5", "A", "C", "3", "1", "4", "A"},
     "OK",
     0,
     true,
     "sounds/accept",
     1},
    {"an empty code takes accept alone", {}, false, {"A"}, "OK", 0, true, "sounds/accept", 1},
    {"an object that is no key changes nothing",
     {3, 1, 4},
     false,
     {"3", "X"},
     "*",
     1,
     false,
     "sounds/key",
     0},
    {"without the deactivator the code works again",
     {3, 1, 4},
     false,
     {"3", "1", "4", "A", "3", "1", "4", "A"},
     "OK",
     0,
     true,
     "sounds/accept",
     2},
    {"with the deactivator keys after success do nothing",
     {3, 1, 4},
     true,
     {"3", "1", "4", "A", "3", "C", "A"},
     "OK",
     0,
     true,
     "sounds/accept",
     1},
    {"at most sixteen digits",
     {1},
     false,
     std::vector<std::string>(17, "7"),
     std::string(16, '*'),
     16,
     false,
     "sounds/key",
     0},
};

class KeySequences : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, EndInTheExpectedState) {
    const KeyCase& c = GetParam();
    TerminalRig rig;
    // The code and the other settings are put in place before begin, so the terminal starts with
    // them.
    rig.terminal.Cod = c.code;
    rig.terminal.deactivator = c.deactivator;
    // Counts the success actions through the message they send.
    GameObject& counter = rig.scene.createObject("Counter");
    // The two lists are matched by position, so success sends "Liga" to the counter. Its CodCerto
    // answers by switching on the light, which makes each run of the success actions visible.
    rig.terminal.objCer = {&counter};
    rig.terminal.funces = {"Liga"};
    counter.addComponent<CodCerto>();
    Light& light = counter.addComponent<Light>();
    int lit = 0;
    rig.begin();
    EXPECT_EQ(rig.display.text, "ENTER") << "the display starts with textNull";

    for (const std::string& key : c.presses) {
        // The light goes off before every key and the keys are sent one at a time. If it is on
        // afterwards, this very key ran the success actions. For 3 1 4 A 3 1 4 A the count reaches
        // 2; sending the whole list at once could show no more than that it ran at least once.
        light.setEnabled(false);
        rig.press({key});
        lit += light.enabled() ? 1 : 0;
    }
    EXPECT_EQ(rig.display.text, c.display);
    EXPECT_EQ(rig.terminal.index, c.entered);
    EXPECT_EQ(rig.terminal.cod.size(), static_cast<std::size_t>(c.entered));
    EXPECT_EQ(rig.terminal.activate, c.accepted);
    // The last sound also exposes keys that should be ignored. In the case that ends with an
    // object that is no key, it must still be the click of the digit before it.
    EXPECT_EQ(rig.lastSound(), c.lastSound);
    EXPECT_EQ(lit, c.successes);
    // The end panel follows acceptance directly because this rig leaves LevelNINT alone. On the
    // last level it comes later, as a test below shows.
    EXPECT_EQ(rig.finishPanel.activeSelf(), c.accepted);
}

TEST(KeySequences, ASeventeenthDigitPlaysNoClick) {
    TerminalRig rig;
    rig.begin();
    rig.press(std::vector<std::string>(16, "2"));
    // The table above sees only the last sound, which is the same click after 16 or 17 digits.
    // Counting the sounds before and after the extra press shows that the refused digit is silent.
    const std::size_t clicks = rig.sound.oneShots().size();
    rig.press({"2"});
    EXPECT_EQ(rig.sound.oneShots().size(), clicks);
    EXPECT_EQ(rig.terminal.index, Terminal::kMaxDigits);
}

// The case texts become the test names through CaseName, so each needs wording of its own.
INSTANTIATE_TEST_SUITE_P(Terminal, KeySequences, ::testing::ValuesIn(kKeyCases), CaseName());

// ---- success
// ------------------------------------------------------------------------------------------------

TEST(TerminalSuccess, SendsEachTargetItsMessageAndSkipsWhatDoesNotFit) {
    TerminalRig rig;
    GameObject& lamp = rig.scene.createObject("Lamp");
    lamp.addComponent<CodCerto>();
    Light& lampLight = lamp.addComponent<Light>();
    // Both lights start switched off, so a light that is on afterwards proves that the message
    // arrived.
    lampLight.setEnabled(false);
    GameObject& lever = rig.scene.createObject("Lever");
    lever.addComponent<CodCerto>();
    GameObject& deaf = rig.scene.createObject("Deaf");         // no handler of that name
    GameObject& unlisted = rig.scene.createObject("Unlisted"); // no message name for it
    unlisted.addComponent<CodCerto>();
    Light& unlistedLight = unlisted.addComponent<Light>();
    unlistedLight.setEnabled(false);
    // Five targets face four messages. The lamp gets "Liga", the lever "rot", the third object has
    // no handler, the null entry has nothing to receive its message, and the last has no message
    // to go with it. None of these gaps may stop the success actions.
    rig.terminal.objCer = {&lamp, &lever, &deaf, nullptr, &unlisted};
    rig.terminal.funces = {"Liga", "rot", "Liga", "Liga"};
    rig.begin();

    rig.press({"3", "1", "4", "A"});
    EXPECT_TRUE(lampLight.enabled());
    // "rot" turns the lever 90 degrees about x from its unrotated start. The small tolerance
    // allows for rounding when the rotation is turned back into angles.
    const Vec3 turned = lever.transform().eulerAngles();
    EXPECT_NEAR(turned.x, 90, 1e-3);
    EXPECT_NEAR(turned.y, 0, 1e-3);
    EXPECT_NEAR(turned.z, 0, 1e-3);
    EXPECT_FALSE(unlistedLight.enabled());
    EXPECT_TRUE(rig.textComplete.activeSelf());
    EXPECT_EQ(rig.levelNumber.text, "Level 4");
    EXPECT_FALSE(rig.fireworks.activeSelf()) << "fireworks only on the last level";
}

TEST(TerminalSuccess, OnTheLastLevelFireworksComeFirstAndTheEndPanelAfterThem) {
    TerminalRig rig;
    // 10 selects the last level's path, where accepting the code starts the fireworks and switches
    // off the music object while the end panel waits.
    rig.terminal.LevelNINT = 10;
    rig.begin();
    rig.press({"3", "1", "4", "A"});
    EXPECT_TRUE(rig.fireworks.activeSelf());
    EXPECT_FALSE(rig.music.activeSelf());
    EXPECT_FALSE(rig.finishPanel.activeSelf()) << "no end panel while the fireworks go up";

    // 2.9 / 0.02 is 145 frames and the next step adds 10 more, reaching 3.1 s. The two checks
    // enclose the delay: not yet at 2.9 s, done by 3.1 s. press runs no frames itself, so the
    // count starts at the accept key.
    rig.frames(static_cast<int>(2.9f / kFrame));
    EXPECT_FALSE(rig.finishPanel.activeSelf());
    rig.frames(static_cast<int>(0.2f / kFrame));
    EXPECT_TRUE(rig.finishPanel.activeSelf()) << "the player gets the end panel and its way out";
    EXPECT_TRUE(rig.textComplete.activeSelf());
    EXPECT_TRUE(rig.fireworks.activeSelf());
}

// ---- scene load
// ---------------------------------------------------------------------------------------------

struct LoadCase {
    const char* what;
    std::string sceneName;
    int hp;
    // Decides all the expectations below. A load that isn't accepted must leave the screen and the
    // stored value as they were.
    bool loads;
};

const LoadCase kLoadCases[] = {
    {"a listed scene loads", "Level2", 100, true},
    {"not while the player is dead", "Level2", 0, false},
    {"not without a scene name", "", 100, false},
    {"a scene the build list lacks is refused and hides nothing", "Level99", 100, false},
};

class SceneLoads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SceneLoads, ChangeTheScreenOnlyWhenTheLoadIsAccepted) {
    const LoadCase& c = GetParam();
    TerminalRig rig;
    rig.terminal.sceneName = c.sceneName;
    // Set to 1 beforehand so that the reset to 0 by an accepted load can be told apart from a
    // value that was never touched.
    rig.stored.SetInt(prefkeys::kNullScene, 1);
    rig.begin();
    ASSERT_FALSE(rig.loadingPanel.activeSelf()) << "the loading panel hides itself when it starts";
    // The rig stores 100 for a living player; the case's value replaces it after the start, just
    // before the load is asked for.
    rig.stored.SetInt(prefkeys::kHP, c.hp);

    rig.terminal.SceneLoad();
    rig.frames(1);
    // ListedScenes returns false for an unknown name before it records anything, so Level99 leaves
    // this list as empty as a request that was never made. The log check below tells the two
    // apart, as only the refused name is reported.
    EXPECT_EQ(rig.scenes.requested,
              c.loads ? std::vector<std::string>{c.sceneName} : std::vector<std::string>{});
    EXPECT_EQ(rig.loadingPanel.activeSelf(), c.loads);
    EXPECT_EQ(rig.hud.activeSelf(), !c.loads);
    EXPECT_EQ(rig.stored.GetInt(prefkeys::kNullScene), c.loads ? 0 : 1);
    EXPECT_EQ(rig.log.contains("Level99"), c.sceneName == "Level99");
}

INSTANTIATE_TEST_SUITE_P(Terminal, SceneLoads, ::testing::ValuesIn(kLoadCases), CaseName());

TEST(SceneLoads, ShowTheProgressEveryFrame) {
    struct Step {
        float progress;
        float bar;
        const char* text;
    };
    // The bar shows progress divided by 0.9, so 0.9 already counts as full. The percentage is
    // rounded to the nearest whole number: 0.41 / 0.9 is 0.4556, shown as 46% and not cut down to
    // 45%.
    const Step steps[] = {{0, 0, "0%"},
                          {0.3f, 1.f / 3, "33%"},
                          {0.41f, 0.41f / 0.9f, "46%"},
                          {0.45f, 0.5f, "50%"},
                          {0.9f, 1, "100%"}};
    TerminalRig rig;
    rig.begin();
    rig.terminal.SceneLoad();
    for (const Step& s : steps) {
        // load exists because the rig's defaults, a living player and the listed scene Level2, let
        // the request through. The frame afterwards carries the new progress to the bar and the
        // text.
        rig.scenes.load->advance(s.progress);
        rig.frames(1);
        EXPECT_NEAR(rig.bar.size(), s.bar, 1e-5) << s.progress;
        EXPECT_EQ(rig.percent.text, s.text) << s.progress;
    }
}

// A level that fails to load gives the player the level back: panel hidden, the interface shown again and
// the reason on the terminal's display.
TEST(SceneLoads, AFailedLoadGivesTheLevelBack) {
    TerminalRig rig;
    rig.begin();
    rig.terminal.SceneLoad();
    rig.frames(1);
    // Without this check, the panel being hidden at the end could simply mean that it was never
    // shown.
    ASSERT_TRUE(rig.loadingPanel.activeSelf());
    rig.scenes.load->fail("Level2.json: Door: unknown component \"Dor\"");
    rig.frames(1);
    EXPECT_FALSE(rig.loadingPanel.activeSelf());
    EXPECT_TRUE(rig.hud.activeSelf());
    // The reason must reach the display word for word, quotation marks included, as well as the
    // log.
    EXPECT_EQ(rig.display.text, "Level2.json: Door: unknown component \"Dor\"");
    EXPECT_TRUE(rig.log.contains("unknown component"));
}

} // namespace
} // namespace grim::test
