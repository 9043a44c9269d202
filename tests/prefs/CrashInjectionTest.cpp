// Killing the game at any moment while it saves never leaves a partial file: a child process writes the
// preference file and both kinds of save file in a loop and is killed (SIGKILL) at random moments, and
// after every kill each file reads back whole, as one of the contents that was written.
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/nrbf/SaveRecords.h"
#include "support/TempDir.h"

namespace grim {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 50;

struct Files {
    fs::path prefs, position, inventory;
    explicit Files(const fs::path& dir)
        : prefs(dir / kPreferenceFileName), position(dir / "saves" / "save.bot"),
          inventory(dir / "Inventory.dat") {}
};

// What write number `n` puts in each file. The sizes change with n, so a file cut short or mixed from two
// writes does not read back as any of them.
std::string textFor(int n) {
    return std::string(1 + n % 3000, static_cast<char>('a' + n % 26));
}
ItemContainerSaveData inventoryFor(int n) {
    ItemContainerSaveData c;
    c.SavedSlots.resize(1 + n % 40);
    for (std::size_t i = 0; i < c.SavedSlots.size(); i += 2)
        c.SavedSlots[i] = ItemSlotSaveData{"item" + std::to_string(i), n};
    return c;
}

// The child: writes all three files, again and again, numbering its writes on from what it finds.
// It tells the parent it runs through `ready`, and never ends on its own.
[[noreturn]] void writeUntilKilled(const Files& files, int ready) {
    NullLogger log;
    PreferenceStore store(files.prefs, log);
    int n = store.GetInt("n");
    (void)!::write(ready, "r", 1);
    for (;;) {
        ++n;
        store.SetInt("n", n);
        store.SetString("text", textFor(n));
        store.Save();
        saveSavedPosition(files.position, SavedPosition{"13", static_cast<float>(n), 1, 2, std::nullopt});
        saveItemContainer(files.inventory, inventoryFor(n));
    }
}

// The highest write number seen in each file so far; a file once written must always read back whole.
struct Seen {
    int prefs = 0, position = 0, inventory = 0;
};

void checkFiles(const Files& files, Seen& seen, int kill) {
    SCOPED_TRACE("after kill " + std::to_string(kill));
    if (fs::exists(files.prefs) || seen.prefs > 0) {
        MemoryLogger log;
        const PreferenceStore store(files.prefs, log);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
        const int n = store.GetInt("n");
        EXPECT_GE(n, seen.prefs);
        EXPECT_EQ(store.GetString("text"), textFor(n)) << "the entries of one file come from one write";
        seen.prefs = n;
    }
    if (const auto position = loadSavedPosition(files.position);
        position.status != LoadStatus::NoFile || seen.position > 0) {
        ASSERT_EQ(position.status, LoadStatus::Loaded) << position.error;
        const int n = static_cast<int>(position.record.x);
        EXPECT_GE(n, seen.position);
        EXPECT_EQ(position.record, (SavedPosition{"13", static_cast<float>(n), 1, 2, std::nullopt}));
        seen.position = n;
    }
    if (const auto inventory = loadItemContainer(files.inventory);
        inventory.status != LoadStatus::NoFile || seen.inventory > 0) {
        ASSERT_EQ(inventory.status, LoadStatus::Loaded) << inventory.error;
        ASSERT_FALSE(inventory.record.SavedSlots.empty());
        const int n = inventory.record.SavedSlots.front()->Amount;
        EXPECT_GE(n, seen.inventory);
        EXPECT_EQ(inventory.record, inventoryFor(n));
        seen.inventory = n;
    }
}

TEST(CrashInjection, AKillAtAnyMomentLeavesEveryFileOldOrNewAndWhole) {
    test::TempDir dir;
    const Files files(dir.path());
    std::mt19937 random(20240611); // the same kill moments every run
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    Seen seen;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            writeUntilKilled(files, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
        ::close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        checkFiles(files, seen, kill);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(seen.prefs, 0) << "the writer never got a save done";
    EXPECT_GT(seen.inventory, 0);

    // What the killed writers left half-written is cleared by the next write.
    std::string error;
    ASSERT_TRUE(writeFileAtomically(files.prefs, "{}", &error)) << error;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(std::string(kPreferenceFileName) + ".tmp"),
                  std::string::npos)
            << entry.path();
    EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged"));
}

} // namespace
} // namespace grim
