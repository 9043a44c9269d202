// The real executable keeps the player's progress: a headless run saves when it is stopped by SIGTERM or
// SIGINT, after a scene change that failed, and says so (exit status 3) when the final save failed; a
// windowed run saves every few seconds while something changed, and when it is stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppProcess.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A shell line that waits (a few seconds at most) until `file` exists.
std::string waitFor(const fs::path& file, int tenthsOfASecond = 100) {
    return "for i in $(seq " + std::to_string(tenthsOfASecond) + "); do [ -e " + quoted(file) +
           " ] && break; sleep 0.1; done; ";
}

struct StopCase {
    const char* signal;
    int exitCode;
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.signal;
}

class StoppedHeadless : public ::testing::TestWithParam<StopCase> {};

// The signal may come while the level loads or during its frames: either way the run ends at its next
// frame, saves and says it was stopped.
TEST_P(StoppedHeadless, SavesTheProgressAndEndsWithTheSignalsStatus) {
    TempDir data;
    const CommandResult r = runCommand("{ " + std::string(GRIM_APP_EXECUTABLE) +
                                       " --headless --scene Sandbox --frames 100000000 --data-dir " +
                                       quoted(data.path()) + " & pid=$!; " + waitFor(data / "grimlight.log") +
                                       "kill -" + GetParam().signal + " $pid; wait $pid; }");
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.output;
    EXPECT_NE(r.output.find("stopped by"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("progress saved   yes"), std::string::npos) << r.output;
    EXPECT_NE(readText(data / "prefs.json").find("MouseSmoothing"), std::string::npos)
        << "the look sensitivity chosen at start is kept";
}

INSTANTIATE_TEST_SUITE_P(App, StoppedHeadless, ::testing::Values(StopCase{"TERM", 143}, StopCase{"INT", 130}),
                         [](const auto& info) { return std::string(info.param.signal); });

TEST(HeadlessSaving, AFinalSaveThatFailsEndsWithStatus3AndLeavesTheFileAlone) {
    TempDir data;
    // A preference file that cannot be read (an input/output error): the run may not overwrite it.
    fs::create_symlink("/proc/self/mem", data / "prefs.json");
    const CommandResult r =
        runCommand(std::string(GRIM_APP_EXECUTABLE) + " --headless --scene Sandbox --frames 5 --data-dir " +
                   quoted(data.path()));
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("progress saved   no: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("cannot read preferences file"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(data / "prefs.json")));
    EXPECT_EQ(fs::read_symlink(data / "prefs.json"), "/proc/self/mem");
}

// A build list of two scenes: "Start", whose one button loads "Broken", which does not load.
void writeContent(const fs::path& content) {
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "templates");
    fs::create_directories(content / "animators");
    std::ofstream(content / "scenes" / "index.json") << R"({"scenes": ["Start", "Broken"]})";
    std::ofstream(content / "scenes" / "Start.json") << R"({"objects": [
        {"name": "Menu", "components": [{"type": "SceneButtons"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Go", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Menu", "component": "SceneButtons", "method": "LoadScene",
                                            "arg": "Broken"}]}]}]}]})";
    std::ofstream(content / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})";
    std::ofstream(content / "click.json") << R"({"frames": [
        {"frame": 0, "pointer": [{"id": -1, "kind": "down", "x": 640, "y": 360}]},
        {"frame": 1, "pointer": [{"id": -1, "kind": "up", "x": 640, "y": 360}]}]})";
}

TEST(HeadlessSaving, AFailedSceneChangeStillSaves) {
    TempDir data, content;
    writeContent(content.path());
    const CommandResult r =
        runCommand(std::string(GRIM_APP_EXECUTABLE) + " --headless --scene Start --frames 10 --data-dir " +
                   quoted(data.path()) + " --content-dir " + quoted(content.path()) + " --input " +
                   quoted(content / "click.json"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("NoSuchThing"), std::string::npos) << r.output;
    EXPECT_NE(readText(data / "prefs.json").find("MouseSmoothing"), std::string::npos) << r.output;
}

TEST(WindowedSaving, SavesWhileItRunsAndWhenItIsStopped) {
    if (runCommand("command -v xvfb-run >/dev/null").exitCode != 0)
        GTEST_SKIP() << "xvfb-run is not installed (apt install xvfb xauth)";
    TempDir data;
    const fs::path pidFile = data / "game.pid", prefs = data / "prefs.json",
                   seen = data / "seen-while-running";
    // The look sensitivity stored at start is a change: the periodic save writes it within a few seconds,
    // while the game still runs; SIGTERM then ends the game.
    const std::string game =
        "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 " + std::string(GRIM_APP_EXECUTABLE) +
        " --windowed --width 320 --height 240 --scene Sandbox --no-vsync --data-dir " + quoted(data.path());
    std::ofstream(data / "run.sh") << game << " & echo $! > " << quoted(pidFile) << "; wait $!\n";
    const CommandResult r =
        runCommand("{ xvfb-run -a -s '-screen 0 640x480x24' sh " + quoted(data / "run.sh") +
                   " & runner=$!; " + waitFor(pidFile) + waitFor(prefs, 600) + "[ -e " + quoted(prefs) +
                   " ] && kill -0 $(cat " + quoted(pidFile) + ") && touch " + quoted(seen) +
                   "; kill -TERM $(cat " + quoted(pidFile) + "); wait $runner; }");
    EXPECT_EQ(r.exitCode, 143) << r.output;
    EXPECT_TRUE(fs::exists(seen)) << "no save while the game ran\n" << r.output;
    EXPECT_NE(readText(prefs).find("MouseSmoothing"), std::string::npos) << r.output;
}

} // namespace
} // namespace grim::test
