// Headless runs that play: the bot finishes the first level (coins, keys, doors, zombies, the exit) with a
// rating and plays the same game again from the same seed; a script of input walks the player and refuses a broken file with a reason; the end state
// goes to a JSON file. The real executable is run, as a soak run would run it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "app/headless/InputScript.h"
#include "platform/Json.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The summary's "name  value" lines by name; the log's lines (they start with a time stamp) left out.
std::map<std::string, std::string> summaryOf(const std::string& output) {
    std::map<std::string, std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '[') continue;
        const auto gap = line.find("  ");
        if (gap == std::string::npos) continue;
        const auto value = line.find_first_not_of(' ', gap);
        lines[line.substr(0, gap)] = value == std::string::npos ? "" : line.substr(value);
    }
    return lines;
}

struct Played {
    CommandResult result;
    std::map<std::string, std::string> summary;
    Value state;
    std::string prefs; // the data folder's preference file afterwards

    // A summary line's value; empty when the summary has no such line.
    std::string line(const std::string& name) const {
        const auto it = summary.find(name);
        return it == summary.end() ? std::string() : it->second;
    }
};

// One headless run of a level in a fresh data folder (holding `storedPrefs` as its preference file, if
// given), its end state read back.
Played playLevel(const std::string& level, const std::string& arguments, const std::string& storedPrefs = {}) {
    TempDir data;
    if (!storedPrefs.empty()) std::ofstream(data / "prefs.json") << storedPrefs;
    const auto stateFile = data / "state.json";
    Played run;
    run.result = runCommand(std::string(GRIM_APP_EXECUTABLE) + " --headless --scene " + level + " --data-dir " + quoted(data.path()) +
                            " --state-out " + quoted(stateFile) + " " + arguments);
    run.summary = summaryOf(run.result.output);
    std::string error;
    if (!parseJson(readText(stateFile), run.state, error)) run.state = Value();
    run.prefs = readText(data / "prefs.json");
    return run;
}

Played playLevel1(const std::string& arguments, const std::string& storedPrefs = {}) {
    return playLevel("Level1", arguments, storedPrefs);
}

// ---- the bot ----------------------------------------------------------------------------------------------

// Up to two minutes of play at 60 frames a second: the bot has to take the coins and keys, open the doors,
// find, aim at and shoot the zombies on its way, and use the exit; the run ends with the level.
constexpr const char* kBotRun = "--bot --frames 7200 --seed 11";

// The first bot run, shared by the tests of one test program (ctest starts one program per test).
const Played& firstBotRun() {
    static const Played run = playLevel1(kBotRun);
    return run;
}

// The second level too: its simple enemies only pellets hurt, so the bot must not empty its magazines
// into them and run dry before the last coins.
TEST(BotOnLevel2, FinishesItWithEveryCoin) {
    const Played run = playLevel("Level2", kBotRun);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_EQ(run.line("coins"), "4/4") << run.result.output;
    EXPECT_EQ(run.line("level finished"), "yes, 5 stars") << run.result.output;
    EXPECT_EQ(run.line("player died"), "no") << run.result.output;
}

TEST(BotOnLevel1, FinishesTheLevelWithARatingKillsZombiesAndSaysHowItWent) {
    const Played& run = firstBotRun();
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_EQ(run.line("player died"), "no") << run.result.output;
    EXPECT_EQ(run.line("coins"), "10/10") << "every coin in sight is taken\n" << run.result.output;
    EXPECT_EQ(run.line("level finished"), "yes, 5 stars") << run.result.output;
    EXPECT_LT(std::stoi(run.line("frames")), 7200) << "the run ends with the level\n" << run.result.output;
    EXPECT_NE(run.prefs.find("\"S\""), std::string::npos) << "the rating is stored\n" << run.prefs;
    for (const char* line : {"time per frame", "zombies killed", "zombies left", "player HP", "ammunition", "player died"})
        EXPECT_FALSE(run.line(line).empty()) << "the summary has no \"" << line << "\" line\n" << run.result.output;
    ASSERT_FALSE(run.line("zombies killed").empty());
    const int killed = std::stoi(run.line("zombies killed"));
    EXPECT_GE(killed, 1) << run.result.output;
    // Six stand in the level; the ambush in the east corridor brings two more.
    EXPECT_EQ(killed + std::stoi(run.line("zombies left")), 8) << "Level1 has eight zombies of the main brain\n"
                                                                << run.result.output;
    ASSERT_TRUE(run.state.isObject()) << run.result.output;
    EXPECT_EQ(run.state.find("zombiesKilled")->asNumber(), killed);

    // Shots were fired from the drawn automatic: fewer rounds than its 240 + 30 are left.
    const Value* firearm = run.state.find("firearm");
    ASSERT_TRUE(firearm && firearm->isObject()) << run.result.output;
    EXPECT_LT(firearm->find("reserve")->asNumber() + firearm->find("magazine")->asNumber(), 270);

    // A fresh data folder has no look sensitivity, and the view would not turn: the run stores 1.
    EXPECT_EQ(run.line("sensitivity").rfind("1 (none was stored", 0), 0u) << run.result.output;
    EXPECT_NE(run.prefs.find("MouseSmoothing"), std::string::npos) << run.prefs;
}

TEST(BotOnLevel1, TheSameSeedPlaysTheSameGame) {
    const Played& first = firstBotRun();
    const Played second = playLevel1(kBotRun);
    ASSERT_EQ(second.result.exitCode, 0) << second.result.output;
    auto a = first.summary, b = second.summary;
    // The one line read off the wall clock.
    a.erase("time per frame");
    b.erase("time per frame");
    EXPECT_EQ(a, b) << "first run:\n" << first.result.output << "\nsecond run:\n" << second.result.output;
    EXPECT_EQ(first.state, second.state) << "the end states differ";
}

// A player who chose a slow look: the bot moves the mouse farther for the same turn.
TEST(BotOnLevel1, TurnsByTheStoredLookSensitivity) {
    const Played run = playLevel1("--bot --frames 900 --seed 11",
                                  R"({"version": 1, "entries": {"MouseSmoothing": {"float": 0.25}}})");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_EQ(run.line("sensitivity"), "0.25 (stored)") << run.result.output;
    ASSERT_FALSE(run.line("zombies killed").empty()) << run.result.output;
    EXPECT_GE(std::stoi(run.line("zombies killed")), 1) << run.result.output;
}

// ---- scripted input ---------------------------------------------------------------------------------------

struct ScriptedWalk {
    const char* what;
    const char* frames; // the script's "frames" list
    float dx, dz;       // the way the player should have gone from where it starts (+z is ahead)
};

void PrintTo(const ScriptedWalk& c, std::ostream* os) { *os << c.what; }

class ScriptedInput : public ::testing::TestWithParam<ScriptedWalk> {};

TEST_P(ScriptedInput, WalksThePlayerTheWayItSays) {
    const ScriptedWalk& c = GetParam();
    TempDir folder;
    const auto script = folder / "walk.json";
    std::ofstream(script) << "{\"frames\": " << c.frames << "}";
    const Played run = playLevel1("--frames 90 --input " + quoted(script));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_EQ(run.line("input script"), "2 of 2 entries replayed");
    const Value* player = run.state.isObject() ? run.state.find("player") : nullptr;
    ASSERT_TRUE(player && player->isObject()) << run.result.output;
    const auto& position = player->find("position")->asArray();
    // The player starts at (0, 1, -3), facing +z.
    const float x = static_cast<float>(position[0].asNumber()), z = static_cast<float>(position[2].asNumber()) + 3;
    EXPECT_GT(x * c.dx + z * c.dz, 1.0f) << "went to (" << x << ", " << z << ")";
    EXPECT_LT(std::abs(x * c.dz - z * c.dx), 0.3f) << "went to (" << x << ", " << z << ")";
}

INSTANTIATE_TEST_SUITE_P(App, ScriptedInput, ::testing::Values(
    ScriptedWalk{"forwardKey", R"([{"frame": 0, "keys": {"W": true}}, {"frame": 60, "keys": {"W": false}}])", 0, 1},
    ScriptedWalk{"backKey", R"([{"frame": 0, "keys": {"S": true}}, {"frame": 60, "keys": {"S": false}}])", 0, -1},
    ScriptedWalk{"rightKey", R"([{"frame": 0, "keys": {"D": true}}, {"frame": 60, "keys": {"D": false}}])", 1, 0},
    ScriptedWalk{"leftKey", R"([{"frame": 0, "keys": {"A": true}}, {"frame": 60, "keys": {"A": false}}])", -1, 0},
    // The on-screen stick sits 180 pixels in from the bottom-left corner; a touch above its middle, once
    // the first frame has set the stick up.
    ScriptedWalk{"stickTouchedAboveItsMiddle",
                 R"([{"frame": 1, "pointer": [{"id": 0, "kind": "down", "x": 180, "y": 260}]},
                     {"frame": 61, "pointer": [{"id": 0, "kind": "up", "x": 180, "y": 260}]}])", 0, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ScriptedInput, ABrokenScriptIsRefusedWithFileEntryAndReason) {
    TempDir folder;
    const auto script = folder / "moves.json";
    std::ofstream(script) << R"({"frames": [{"frame": 0, "keys": {"W": true}}, {"frame": 5, "hold": ["Fire9"]}]})";
    const Played run = playLevel1("--frames 30 --input " + quoted(script));
    EXPECT_EQ(run.result.exitCode, 2) << run.result.output;
    EXPECT_NE(run.result.output.find("moves.json: frames[1]: hold[0]: unknown button \"Fire9\""), std::string::npos)
        << run.result.output;
    EXPECT_FALSE(run.state.isObject()) << "a refused script runs nothing";
}

TEST(StateOut, ListsThePlayerTheFirearmTheZombiesAndEveryTaggedObject) {
    // Past the carrier's 0.25 s draw at level start, so the firearm is out.
    const Played run = playLevel1("--frames 30");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    ASSERT_TRUE(run.state.isObject()) << run.result.output;
    EXPECT_EQ(run.state.find("scene")->asString(), "Level1");
    EXPECT_EQ(run.state.find("frames")->asNumber(), 30);
    const Value& player = *run.state.find("player");
    EXPECT_EQ(player.find("HP")->asNumber(), 100);
    EXPECT_FALSE(player.find("died")->asBool());
    const Value& firearm = *run.state.find("firearm");
    EXPECT_EQ(firearm.find("path")->asString(), "Player/Camera/Weapons/Automat");
    EXPECT_EQ(firearm.find("reserve")->asNumber(), 240);
    EXPECT_EQ(firearm.find("magazine")->asNumber(), 30);

    const auto& zombies = run.state.find("zombies")->asArray();
    ASSERT_EQ(zombies.size(), 6u);
    for (const Value& z : zombies) {
        EXPECT_EQ(z.find("HP")->asNumber(), 100) << z.find("path")->asString();
        EXPECT_FALSE(z.find("dead")->asBool());
    }
    // Tagged objects, switched off ones too; nothing untagged.
    std::map<std::string, std::pair<std::string, bool>> tagged;
    for (const Value& o : run.state.find("tagged")->asArray())
        tagged[o.find("path")->asString()] = {o.find("tag")->asString(), o.find("active")->asBool()};
    EXPECT_EQ(tagged["Player"], std::make_pair(std::string("Player"), true));
    EXPECT_EQ(tagged["Player/Camera/Weapons/Shotgun"], std::make_pair(std::string("Weapon"), false));
    EXPECT_EQ(tagged["SpawnPoint"], std::make_pair(std::string("Spawn"), true));
    EXPECT_FALSE(tagged.count("Level")) << "untagged objects are left out";
}

// ---- the script's format, read in place -------------------------------------------------------------------

struct Malformed {
    const char* what;
    const char* text;
    const char* says;
};

void PrintTo(const Malformed& c, std::ostream* os) { *os << c.what; }

class MalformedScript : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedScript, IsRefusedSayingWhereAndWhat) {
    std::string error;
    const auto script = InputScript::parse(GetParam().text, "s.json", InputBindings::defaults(), error);
    EXPECT_FALSE(script);
    EXPECT_EQ(error, GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(InputScript, MalformedScript, ::testing::Values(
    Malformed{"noFrames", "{}", "s.json: no \"frames\" list"},
    Malformed{"unknownTopMember", R"({"frames": [], "speed": 2})", "s.json: unknown member \"speed\""},
    Malformed{"entryNotAnObject", R"({"frames": [3]})", "s.json: frames[0]: the entry: expected an object, got 3"},
    Malformed{"noFrameNumber", R"({"frames": [{"keys": {}}]})", "s.json: frames[0]: no \"frame\" number"},
    Malformed{"negativeFrame", R"({"frames": [{"frame": -1}]})",
              "s.json: frames[0]: frame: expected a whole number from 0, got -1"},
    Malformed{"framesOutOfOrder", R"({"frames": [{"frame": 4}, {"frame": 4}]})",
              "s.json: frames[1]: frame 4 is not later than the entry before it (frame 4); entries go in increasing frame order"},
    Malformed{"unknownEntryMember", R"({"frames": [{"frame": 0, "jump": true}]})",
              "s.json: frames[0]: unknown member \"jump\""},
    Malformed{"unknownKey", R"({"frames": [{"frame": 0, "keys": {"Q1": true}}]})",
              "s.json: frames[0]: keys: unknown key \"Q1\""},
    Malformed{"keyNotABool", R"({"frames": [{"frame": 0, "keys": {"W": 1}}]})",
              "s.json: frames[0]: keys.W: expected true (down) or false (up), got 1"},
    Malformed{"unknownButton", R"({"frames": [{"frame": 0, "press": ["Jump", "Fly"]}]})",
              "s.json: frames[0]: press[1]: unknown button \"Fly\""},
    Malformed{"buttonsNotAList", R"({"frames": [{"frame": 0, "release": "Fire1"}]})",
              "s.json: frames[0]: release: expected an array, got \"Fire1\""},
    Malformed{"unknownAxis", R"({"frames": [{"frame": 0, "axes": {"Mouse Z": 1}}]})",
              "s.json: frames[0]: axes: unknown axis \"Mouse Z\""},
    Malformed{"axisNotANumber", R"({"frames": [{"frame": 0, "axes": {"Mouse X": "left"}}]})",
              "s.json: frames[0]: axes.Mouse X: expected a number, got \"left\""},
    Malformed{"pointerWithoutPlace", R"({"frames": [{"frame": 0, "pointer": [{"id": 0, "kind": "down"}]}]})",
              "s.json: frames[0]: pointer[0]: needs \"id\", \"kind\", \"x\" and \"y\""},
    Malformed{"unknownPointerKind",
              R"({"frames": [{"frame": 0, "pointer": [{"id": 0, "kind": "tap", "x": 1, "y": 1}]}]})",
              "s.json: frames[0]: pointer[0].kind: expected \"down\", \"move\", \"up\" or \"scroll\", got \"tap\""},
    Malformed{"scrollWithoutWheel",
              R"({"frames": [{"frame": 0, "pointer": [{"id": -1, "kind": "scroll", "x": 1, "y": 1}]}]})",
              "s.json: frames[0]: pointer[0]: a \"scroll\" needs \"wheel\""},
    Malformed{"wheelNotANumber",
              R"({"frames": [{"frame": 0, "pointer": [{"id": -1, "kind": "scroll", "x": 1, "y": 1, "wheel": "up"}]}]})",
              "s.json: frames[0]: pointer[0].wheel: expected a number, got \"up\""},
    Malformed{"pointerBelowTheMouse",
              R"({"frames": [{"frame": 0, "pointer": [{"id": -2, "kind": "up", "x": 1, "y": 1}]}]})",
              "s.json: frames[0]: pointer[0].id: expected a whole number from -1, got -2"}),
    [](const auto& info) { return std::string(info.param.what); });

// A syntax error also says where in the text it is.
TEST(InputScript, ASyntaxErrorNamesItsLine) {
    std::string error;
    EXPECT_FALSE(InputScript::parse("{\"frames\": [\n  {\"frame\": 0,,}]}", "s.json", InputBindings::defaults(), error));
    EXPECT_EQ(error.rfind("s.json: not JSON: line 2", 0), 0u) << error;
}

// What each member does to the input layer, frame by frame.
TEST(InputScript, HoldsTapsReleasesAndAddsAsItSays) {
    std::string error;
    auto script = InputScript::parse(R"({"frames": [
        {"frame": 0, "keys": {"W": true}, "hold": ["Fire1"]},
        {"frame": 1, "press": ["Jump"], "axes": {"Mouse X": 2.5}},
        {"frame": 2, "release": ["Fire1"], "keys": {"W": false}},
        {"frame": 3, "hold": ["Reload"], "release": ["Reload"]}]})",
                                     "s.json", InputBindings::defaults(), error);
    ASSERT_TRUE(script) << error;
    VirtualInput input;
    struct Expected {
        bool forward, fireHeld, fireReleased, jumpPressed, jumpHeld, reloadPressed;
        float mouseX;
    };
    const std::vector<Expected> frames{
        {true, true, false, false, false, false, 0},
        {true, true, false, true, true, false, 2.5f},
        {false, false, true, false, false, false, 0},
        {false, false, false, false, false, true, 0}, // held and let go in one entry: a tap
        {false, false, false, false, false, false, 0},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        script->apply(static_cast<int>(f), input, nullptr);
        input.beginFrame(1.f / 60);
        const Expected& e = frames[f];
        EXPECT_EQ(input.getAxis("Vertical") > 0, e.forward);
        EXPECT_EQ(input.getButton("Fire1"), e.fireHeld);
        EXPECT_EQ(input.getButtonUp("Fire1"), e.fireReleased);
        EXPECT_EQ(input.getButtonDown("Jump"), e.jumpPressed);
        EXPECT_EQ(input.getButton("Jump"), e.jumpHeld);
        EXPECT_EQ(input.getButtonDown("Reload"), e.reloadPressed);
        EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), e.mouseX);
    }
    EXPECT_EQ(script->replayed(), 4u);
}

// Records the wheel's turns that reach it.
class WheelLog : public Component, public PointerHandler {
    GRIM_COMPONENT(WheelLog, Component)
public:
    std::vector<std::pair<Vec2, Vec2>> turns; // where, and by how much
    void onScroll(const PointerEvent& e) override { turns.emplace_back(e.position, e.scrollDelta); }
    bool handlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Scroll; }
};
GRIM_REGISTER(WheelLog) {}

TEST(InputScript, TurnsTheWheelWhereItSays) {
    std::string error;
    auto script = InputScript::parse(R"({"frames": [
        {"frame": 0, "pointer": [{"id": -1, "kind": "scroll", "x": 100, "y": 50, "wheel": -2}]},
        {"frame": 1, "pointer": [{"id": -1, "kind": "scroll", "x": 10, "y": 20, "wheel": 0, "wheelX": 1.5}]}]})",
                                     "s.json", InputBindings::defaults(), error);
    ASSERT_TRUE(script) << error;
    MemoryLogger log;
    Scene scene{"Wheel", SceneServices{&log}};
    UiEvents& ui = scene.addSystem<UiEvents>(scene, Vec2{800, 600});
    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& area = scene.createObject("Area", &canvas);
    auto& rt = area.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    area.addComponent<Image>();
    auto& wheel = area.addComponent<WheelLog>();
    scene.begin();
    VirtualInput input;
    for (int frame = 0; frame < 2; ++frame) script->apply(frame, input, &ui);
    ASSERT_EQ(wheel.turns.size(), 2u);
    EXPECT_EQ(wheel.turns[0], std::make_pair(Vec2{100, 50}, Vec2{0, -2}));
    EXPECT_EQ(wheel.turns[1], std::make_pair(Vec2{10, 20}, Vec2{1.5f, 0}));
}

} // namespace
} // namespace grim::test
