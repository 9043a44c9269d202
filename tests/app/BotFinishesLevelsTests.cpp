// The bot plays every level of the campaign to its end: each level the build list names "Level…" is run
// headless from a fresh data folder, with a fixed seed and the fixed frame time, and must end with the end
// panel and at least one star, the player alive, and the bot never standing longer than twenty seconds of
// game time in one spot. Levels added to the list are picked up by themselves.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "platform/SceneCatalog.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

// Nearly seven minutes of game time at 60 frames a second: more than twice what the longest level takes;
// the run ends with the level.
constexpr const char* kBotRun = "--bot --frames 24000 --seed 11";
constexpr double kMostStaySeconds = 20;

std::vector<std::string> campaignLevels() {
    SceneCatalog catalog;
    std::string error;
    std::vector<std::string> levels;
    if (!catalog.load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "index.json", error)) return levels;
    for (const auto& name : catalog.names())
        if (name.rfind("Level", 0) == 0) levels.push_back(name);
    return levels;
}

// The value of the summary line `name` ("name  value"), empty when there is none.
std::string summaryLine(const std::string& output, const std::string& name) {
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + "  ", 0) == 0) {
            const auto value = line.find_first_not_of(' ', name.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    return {};
}

class BotFinishes : public ::testing::TestWithParam<std::string> {};

TEST_P(BotFinishes, TheLevelWithAStarNeverStuckLong) {
    TempDir data;
    const CommandResult run = runCommand(std::string(GRIM_APP_EXECUTABLE) + " --headless --scene " + GetParam() +
                                         " --data-dir " + quoted(data.path()) + " " + kBotRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string finished = summaryLine(run.output, "level finished");
    ASSERT_EQ(finished.rfind("yes", 0), 0u) << "the end panel did not open\n" << run.output;
    EXPECT_EQ(finished.find("0 stars"), std::string::npos) << run.output;
    EXPECT_EQ(summaryLine(run.output, "player died"), "no") << run.output;
    const std::string stay = summaryLine(run.output, "bot longest stay");
    ASSERT_FALSE(stay.empty()) << run.output;
    EXPECT_LE(std::stod(stay), kMostStaySeconds) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Campaign, BotFinishes, ::testing::ValuesIn(campaignLevels()),
                         [](const auto& info) { return info.param; });

TEST(BotCampaign, TheBuildListHasLevels) {
    EXPECT_GE(campaignLevels().size(), 2u) << "no level named Level… in the build list";
}

} // namespace
} // namespace grim::test
