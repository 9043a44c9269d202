// When the front end saves the progress: only when something changed, at most every few seconds of real
// time, at once when asked (exit, focus lost); and a failed save becomes a warning for a few seconds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/ProgressSaver.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

namespace fs = std::filesystem;

// The preference file's identity: a save replaces the file, so a new one means it was written.
ino_t writtenAs(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct SaverRig {
    TempDir dir;
    fs::path file = dir / kPreferenceFileName;
    MemoryLogger log;
    PreferenceStore store{file, log};
    ProgressSaver saver{store, 0};
};

// One moment of a scripted run: what the game does at `time`, and whether the file is written then.
struct Moment {
    double time;
    std::function<void(SaverRig&)> act; // a change to the store, a tick, a save
    bool written;
};

struct Timeline {
    const char* name;
    std::vector<Moment> moments;
};
void PrintTo(const Timeline& c, std::ostream* os) {
    *os << c.name;
}

class SaveTimeline : public ::testing::TestWithParam<Timeline> {};

TEST_P(SaveTimeline, WritesExactlyWhenItShould) {
    SaverRig rig;
    for (const Moment& m : GetParam().moments) {
        const ino_t before = writtenAs(rig.file);
        m.act(rig);
        EXPECT_EQ(writtenAs(rig.file) != before, m.written) << "at " << m.time << " s";
    }
}

const auto change = [](int hp) { return [hp](SaverRig& r) { r.store.SetInt("HP", hp); }; };
const auto tick = [](double t) { return [t](SaverRig& r) { r.saver.tick(t); }; };
const auto saveNow = [](double t) { return [t](SaverRig& r) { EXPECT_TRUE(r.saver.save(t)); }; };

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTimeline,
    ::testing::Values(
        Timeline{"nothingChangedNothingWritten",
                 {{1, tick(1), false}, {6, tick(6), false}, {60, tick(60), false}, {61, saveNow(61), false}}},
        Timeline{"aChangeIsSavedAfterThePeriod",
                 {{1, change(90), false},
                  {4.9, tick(4.9), false},
                  {5, tick(5), true},
                  {6, change(80), false},
                  {9, tick(9), false},
                  {10, tick(10), true},
                  {20, tick(20), false}}},
        Timeline{
            "theSameValueAgainIsNoChange",
            {{1, change(100), false}, {5, tick(5), true}, {6, change(100), false}, {11, tick(11), false}}},
        Timeline{
            "askedToSaveItSavesAtOnce",
            {{1, change(90), false}, {1.5, saveNow(1.5), true}, {5, tick(5), false}, {6, tick(6), false}}},
        Timeline{"aSaveStartsThePeriodAgain",
                 {{1, change(90), false},
                  {4, saveNow(4), true},
                  {4.5, change(80), false},
                  {5, tick(5), false},
                  {9, tick(9), true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressSaver, AFailedSaveIsAWarningForAFewSecondsAndIsTriedAgainLater) {
    SaverRig rig;
    rig.store.SetInt("HP", 90);
    {
        const FileSizeLimit fullDisk(0);
        EXPECT_FALSE(rig.saver.save(10));
        EXPECT_EQ(rig.saver.failures(), 1u);
        const std::string warning = rig.saver.warning(10);
        EXPECT_EQ(warning.rfind("Progress could not be saved: ", 0), 0u) << warning;
        EXPECT_EQ(warning, "Progress could not be saved: " + rig.saver.lastFailure());
        EXPECT_NE(warning.find(rig.file.string()), std::string::npos) << warning;
        EXPECT_FALSE(rig.saver.warning(10 + ProgressSaver::kWarningSeconds - 0.1).empty());
        EXPECT_TRUE(rig.saver.warning(10 + ProgressSaver::kWarningSeconds).empty());

        // The periodic save waits longer after a failure, so a full disk does not fill the log.
        rig.saver.tick(10 + ProgressSaver::kPeriod);
        EXPECT_EQ(rig.saver.failures(), 1u);
    }
    EXPECT_TRUE(rig.store.dirty());
    rig.saver.tick(10 + ProgressSaver::kRetryAfterFailure);
    EXPECT_FALSE(rig.store.dirty());
    EXPECT_TRUE(rig.saver.lastFailure().empty());
    EXPECT_TRUE(rig.saver.warning(10 + ProgressSaver::kRetryAfterFailure).empty());
    EXPECT_EQ(PreferenceStore(rig.file, rig.log).GetInt("HP"), 90);
}

TEST(ProgressSaver, AReadOnlyStoreWithNothingChangedIsNoFailure) {
    TempDir dir;
    const fs::path file = dir / kPreferenceFileName;
    fs::create_symlink("/proc/self/mem", file); // reading it fails with an input/output error
    MemoryLogger log;
    PreferenceStore store(file, log);
    ProgressSaver saver(store, 0);
    EXPECT_TRUE(saver.save(1));
    store.SetInt("HP", 5);
    EXPECT_FALSE(saver.save(2));
    EXPECT_NE(saver.warning(2).find("could not be read"), std::string::npos) << saver.warning(2);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
}

} // namespace
} // namespace grim::test
