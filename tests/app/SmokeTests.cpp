// The real executable, run as a player would: headless runs give their summary or fail clearly, and a
// windowed run under a virtual display (software OpenGL) draws the test level with its interface and
// writes the screenshot it was asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "AppProcess.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

bool onPath(const std::string& program) {
    return runCommand("command -v " + program + " >/dev/null").exitCode == 0;
}

struct HeadlessCase {
    const char* what;
    const char* arguments;
    int exitCode;
    const char* says;
};

void PrintTo(const HeadlessCase& c, std::ostream* os) { *os << c.what; }

class Headless : public ::testing::TestWithParam<HeadlessCase> {};

TEST_P(Headless, RunsOrRefusesWithAReason) {
    const HeadlessCase& c = GetParam();
    TempDir data;
    const CommandResult r = runCommand(std::string(GRIM_APP_EXECUTABLE) + " --headless --data-dir " + quoted(data.path()) + " " +
                             c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    if (c.exitCode == 0) {
        EXPECT_TRUE(std::filesystem::exists(data / "grimlight.log")) << "the log lives in the data folder";
    }
}

INSTANTIATE_TEST_SUITE_P(App, Headless, ::testing::Values(
    HeadlessCase{"sceneByName", "--scene Sandbox --frames 30 --seed 7", 0, "frames           30"},
    HeadlessCase{"sceneByNumber", "--scene 0 --frames 5", 0, "scene            "},
    HeadlessCase{"unknownScene", "--scene NoSuchLevel --frames 5", 1, "no scene \"NoSuchLevel\""},
    HeadlessCase{"numberOutOfList", "--scene 99 --frames 5", 1, "no scene \"99\""},
    HeadlessCase{"badOption", "--frames many", 105, "--frames"},
    HeadlessCase{"safeArea", "--scene Sandbox --frames 2 --safe-area 0,40,0,20.5", 0, "frames           2"},
    HeadlessCase{"safeAreaShort", "--frames 2 --safe-area 1,2", 105, "--safe-area"},
    HeadlessCase{"safeAreaNegative", "--frames 2 --safe-area 1,2,3,-4", 105, "--safe-area"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Windowed, DrawsTheTestLevelAndItsInterfaceIntoAScreenshot) {
    if (!onPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (apt install xvfb xauth): the windowed run needs a virtual display";
    TempDir data;
    const std::filesystem::path shot = data / "shot.png";
    // Leak checks stay on for the game's own code in the headless runs; the display and GL drivers keep
    // allocations of their own until exit, which are not the game's to free.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x720x24' " +
                                std::string(GRIM_APP_EXECUTABLE) + " --windowed --width 1280 --height 720 --scene Sandbox" +
                                " --frames 120 --fixed-frame-time --no-vsync --data-dir " + quoted(data.path()) +
                                " --screenshot " + quoted(shot) + " --screenshot-at 120";
    const CommandResult r = runCommand(command);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("frames per second"), std::string::npos) << r.output;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no screenshot at " << shot << "\n" << r.output;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    std::set<int> colours;
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 3) colours.insert(at(x, y));
    EXPECT_GT(colours.size(), 200u) << "a lit, textured, fogged level shows many colours";

    // Sky above, ground below: the top and the bottom of the picture differ.
    const int sky = at(width / 2, 40), ground = at(width / 2, height - 20);
    EXPECT_NE(sky, ground);
    // The hit points read "100" in white at the top-left corner.
    int bright = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 80; ++x)
            if ((at(x, y) & 0xFF) > 230 && ((at(x, y) >> 8) & 0xFF) > 230 && ((at(x, y) >> 16) & 0xFF) > 230) ++bright;
    EXPECT_GT(bright, 20) << "the heads-up display is drawn over the world";
    stbi_image_free(pixels);
}

TEST(Windowed, TheQualityLevelChangesThePicture) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (apt install xvfb xauth)";
    // The same frame of the same level at Low (half the pixels, small shadow map, two point lights) and High.
    auto shoot = [](int quality, std::vector<unsigned char>& rgb) {
        TempDir data;
        std::ofstream(data / "prefs.json") << R"({"version":1,"entries":{"QualityLevel":{"int":)" << quality << "}}}";
        const std::filesystem::path shot = data / "shot.png";
        const CommandResult r = runCommand("ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 640x360x24' " +
                                           std::string(GRIM_APP_EXECUTABLE) + " --width 640 --height 360 --scene Sandbox" +
                                           " --frames 20 --fixed-frame-time --no-vsync --data-dir " + quoted(data.path()) +
                                           " --screenshot " + quoted(shot));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr) << r.output;
        ASSERT_EQ(width, 640) << "the picture keeps the screen's size; only the world is drawn smaller";
        rgb.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(pixels);
    };
    std::vector<unsigned char> low, high;
    ASSERT_NO_FATAL_FAILURE(shoot(0, low));
    ASSERT_NO_FATAL_FAILURE(shoot(2, high));
    ASSERT_EQ(low.size(), high.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < low.size(); i += 3)
        if (std::abs(low[i] - high[i]) + std::abs(low[i + 1] - high[i + 1]) + std::abs(low[i + 2] - high[i + 2]) > 24) ++differing;
    EXPECT_GT(differing, low.size() / 3 / 100) << "at least one pixel in a hundred differs";
}

// Samples of a wave file OpenAL Soft's file backend wrote (32-bit float, interleaved), or none.
std::vector<float> readWave(const std::filesystem::path& file, int& channels) {
    std::ifstream in(file, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples;
    auto u32 = [&](std::size_t at) { std::uint32_t v; std::memcpy(&v, &d[at], 4); return v; };
    auto u16 = [&](std::size_t at) { std::uint16_t v; std::memcpy(&v, &d[at], 2); return v; };
    int bits = 0;
    for (std::size_t i = 12; i + 8 <= d.size();) {
        const std::string id = d.substr(i, 4);
        const std::uint32_t size = u32(i + 4);
        if (id == "fmt ") channels = u16(i + 10), bits = u16(i + 22);
        if (id == "data" && bits == 32 && i + 8 + size <= d.size()) {
            samples.resize(size / 4);
            std::memcpy(samples.data(), &d[i + 8], samples.size() * 4);
        }
        i += 8 + size;
    }
    return samples;
}

TEST(Windowed, TheCampfireCracklesFromThePlayersRight) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (apt install xvfb xauth)";
    TempDir data;
    // OpenAL Soft can play into a wave file instead of a sound card.
    const std::filesystem::path wave = data / "heard.wav", config = data / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";
    const CommandResult r = runCommand("ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_CONF=" + quoted(config) +
                                       " xvfb-run -a -s '-screen 0 1280x720x24' " + GRIM_APP_EXECUTABLE +
                                       " --scene Sandbox --frames 90 --data-dir " + quoted(data.path()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int channels = 0;
    const std::vector<float> samples = readWave(wave, channels);
    if (samples.empty() || channels != 2) GTEST_SKIP() << "this OpenAL has no wave-file output\n" << r.output;
    double left = 0, right = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) left += std::fabs(samples[i]), right += std::fabs(samples[i + 1]);
    EXPECT_GT(left + right, 1.0) << "the fire's loop is heard";
    // The fire burns 3.5 m to the right of where the player looks.
    EXPECT_GT(right, left * 2);
}

TEST(Windowed, EscapeThenOptionsShowsTheOptionsPage) {
    if (!onPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (apt install xvfb xauth): the windowed run needs a virtual display";
    TempDir data;
    const std::filesystem::path shot = data / "options.png", script = data / "pause.json";
    // Escape pauses; a click on the pause menu's Options button (its middle, from the bottom left) opens
    // the page.
    std::ofstream(script) << R"({"frames": [
        {"frame": 20, "keys": {"Escape": true}}, {"frame": 21, "keys": {"Escape": false}},
        {"frame": 30, "pointer": [{"id": -1, "kind": "down", "x": 640, "y": 394}]},
        {"frame": 31, "pointer": [{"id": -1, "kind": "up", "x": 640, "y": 394}]}]})";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x720x24' " +
                                std::string(GRIM_APP_EXECUTABLE) + " --windowed --width 1280 --height 720 --scene Level1" +
                                " --frames 50 --fixed-frame-time --no-vsync --data-dir " + quoted(data.path()) +
                                " --input " + quoted(script) + " --screenshot " + quoted(shot) + " --screenshot-at 50";
    const CommandResult r = runCommand(command);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no screenshot at " << shot << "\n" << r.output;
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    // Counts pixels of a rectangle (from the top left) whose every channel is at most `dark`, or at least
    // `bright`.
    auto count = [&](int x0, int y0, int x1, int y1, int dark, int bright) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
                const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
                n += dark >= 0 ? hi <= dark : lo >= bright;
            }
        return n;
    };
    // The page's panel is near black and even where no row is: below the left column's last row.
    const int panelArea = (600 - 120) * (590 - 530);
    EXPECT_GT(count(120, 530, 600, 590, 30, -1), panelArea * 95 / 100) << "the options panel covers the level";
    // Its title reads in light letters at the top, and the first row's label below it.
    EXPECT_GT(count(560, 80, 720, 118, -1, 200), 150) << "the title OPTIONS";
    EXPECT_GT(count(108, 198, 220, 222, -1, 200), 60) << "the Resolution row's label";
    stbi_image_free(pixels);
}

TEST(Crash, ABacktraceGoesToTheLog) {
    TempDir data;
    const std::string exe = GRIM_APP_EXECUTABLE;
    const std::string log = (data / "grimlight.log").string();
    // Started, given time to be well inside its frames (its log file appears first, the level takes a
    // small part of a second), then hit where it hurts.
    const CommandResult r = runCommand("ASAN_OPTIONS=detect_leaks=0:handle_segv=0 " + exe +
                                       " --headless --frames 100000000 --data-dir " + quoted(data.path()) +
                                       " >/dev/null 2>&1 & pid=$!; for i in $(seq 100); do [ -e '" + log +
                                       "' ] && break; sleep 0.1; done; sleep 2; kill -SEGV $pid; wait $pid");
    EXPECT_NE(r.exitCode, 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("grimlight crashed: SIGSEGV"), std::string::npos) << text.str();
    // Somewhere in the game's own code (the frame loop, or still loading on a busy machine): its functions
    // are named, mangled inside the grim namespace.
    EXPECT_NE(text.str().find("N4grim"), std::string::npos) << "the backtrace names the game's functions\n" << text.str();
}

} // namespace
} // namespace grim::test
