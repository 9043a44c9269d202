// A crashing process leaves its report in the log file: what happened and a backtrace, after the last line
// the game logged, even when the crash is a stack overflow that leaves the handler no stack of its own.
#include <gtest/gtest.h>

#include <string>

#include "AppProcess.h"
#include "platform/AtomicFile.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

struct CrashCase {
    const char* how;
    const char* says;
    const char* inBacktrace; // a function the backtrace must name, or nullptr
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.how; }

class CrashReport : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashReport, LandsInTheLogAfterTheLastLine) {
    const CrashCase& c = GetParam();
    TempDir data;
    const auto logFile = data / "grimlight.log";
    const CommandResult r = runCommand(std::string(GRIM_CRASH_CHILD) + " " + quoted(logFile) + " " + c.how);
    EXPECT_NE(r.exitCode, 0) << r.output;

    std::string log;
    ASSERT_TRUE(readWholeFile(logFile, log)) << r.output;
    const auto started = log.find("crash child started");
    const auto report = log.find(c.says);
    ASSERT_NE(started, std::string::npos) << log;
    ASSERT_NE(report, std::string::npos) << log;
    EXPECT_LT(started, report) << log;
    const auto backtrace = log.find("backtrace:\n", report);
    ASSERT_NE(backtrace, std::string::npos) << log;
    EXPECT_NE(log.find("[0x", backtrace), std::string::npos) << "no frames after the heading\n" << log;
    if (c.inBacktrace) {
        EXPECT_NE(log.find(c.inBacktrace, backtrace), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(App, CrashReport, ::testing::Values(
    CrashCase{"stack-overflow", "grimlight crashed: SIGSEGV (bad memory access) at 0x", "crashChildRecurse"},
    CrashCase{"abort", "grimlight crashed: SIGABRT (aborted)", nullptr},
    CrashCase{"exception", "grimlight stopped on an uncaught exception: nobody catches this", nullptr}),
    [](const auto& info) {
        std::string name = info.param.how;
        std::erase(name, '-');
        return name;
    });

} // namespace
} // namespace grim::test
