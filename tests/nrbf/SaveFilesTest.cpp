// Save files on disk (replaced whole, missing versus damaged), and the grimlight-save tool end to end.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "NrbfTestSupport.h"
#include "platform/nrbf/SaveRecords.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace grim {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::readBytes;

// Writes the bytes straight to the path, past the save functions, so a test can plant a cut or
// mismatched stream. Binary mode keeps the bytes as given on any platform, and the parent folder
// must exist already.
void writePlain(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(SaveFiles, SavesAndLoadsBothRecords) {
    test::TempDir dir;
    // The second slot is empty, so the round trip must bring back a missing item as well as a
    // filled one.
    const ItemContainerSaveData container{{ItemSlotSaveData{"medkit", 3}, std::nullopt}};
    std::string error;
    ASSERT_TRUE(saveItemContainer(dir / "Inventory.dat", container, &error)) << error;
    const auto loaded = loadItemContainer(dir / "Inventory.dat");
    EXPECT_EQ(loaded.status, LoadStatus::Loaded) << loaded.error;
    EXPECT_EQ(loaded.record, container);

    const SavedPosition position{"13", 1.5f, 0.0f, -3.25f, std::nullopt};
    // The test never makes the "saves" folder, so saving must create it.
    ASSERT_TRUE(saveSavedPosition(dir / "saves" / "save.bot", position, &error)) << error;
    // Matching the fixture byte for byte pins the written format itself; a round trip alone would
    // pass if writer and reader shared the same mistake.
    EXPECT_EQ(readBytes(dir / "saves" / "save.bot"), fixture("save_1.5_0_-3.25.bot"));
    EXPECT_EQ(loadSavedPosition(dir / "saves" / "save.bot").record, position);
}

TEST(SaveFiles, TellsAMissingFileFromADamagedOne) {
    test::TempDir dir;
    EXPECT_EQ(loadItemContainer(dir / "Inventory.dat").status, LoadStatus::NoFile);

    // The first 100 bytes of a whole stream: the file exists but breaks off midway, so it must
    // count as Failed and not as NoFile.
    writePlain(dir / "Inventory.dat", fixture("inventory_repeated_id.dat").substr(0, 100));
    const auto damaged = loadItemContainer(dir / "Inventory.dat");
    EXPECT_EQ(damaged.status, LoadStatus::Failed);
    EXPECT_NE(damaged.error.find("Inventory.dat"), std::string::npos) << damaged.error;
    EXPECT_NE(damaged.error.find("(at byte "), std::string::npos) << damaged.error;

    // An undamaged inventory stream under the position's file name: the loader must refuse a
    // record of the wrong kind too.
    writePlain(dir / "save.bot", fixture("inventory_all_null.dat"));
    EXPECT_EQ(loadSavedPosition(dir / "save.bot").status, LoadStatus::Failed);
}

// The old file stays whole when the new one cannot be written.
TEST(SaveFiles, AFailedSaveLeavesThePreviousFile) {
    test::TempDir dir;
    const fs::path file = dir / "Inventory.dat";
    ASSERT_TRUE(saveItemContainer(file, {{ItemSlotSaveData{"old", 1}}}));
    const std::string before = readBytes(file);

    std::string error;
    {
        // The inner block ends this object's life before the checks below, so the limit covers the
        // failing save alone.
        const test::FileSizeLimit fullDisk(0); // the new file cannot be written
        EXPECT_FALSE(saveItemContainer(file, {{ItemSlotSaveData{"new", 2}}}, &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readBytes(file), before);
}

// A file of `size` zero bytes that takes no disk space: only its length is set.
void sparseFile(const fs::path& path, std::uint64_t size) {
    // O_TRUNC drops any earlier content, so after ftruncate the whole length reads as zeros.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // ASSERT macros need a void function and return from this helper only. After a failure here
    // the calling test still runs on, with the failure recorded.
    ASSERT_GE(fd, 0) << path;
    // Two gigabytes is 2147483648, one more than a signed 32-bit offset can hold, so the largest
    // case needs a 64-bit off_t.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0) << path;
    ::close(fd);
}

// One row of the size table. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct SizeCase {
    const char* name;
    std::uint64_t size;
    const char* says; // a piece of the reason the load fails
};

// The limit is 16 × 1024 × 1024 = 16777216 bytes. The expected messages spell the numbers out, so
// a change to kMaxSaveFileBytes means changing these texts as well.
const SizeCase kSizes[] = {
    // Read, then refused for what it holds: all zeros is no record stream.
    {"AtTheLimit", kMaxSaveFileBytes, "format version 0.0"},
    // Refused from the size alone, before a byte is read.
    {"OneBytePastTheLimit", kMaxSaveFileBytes + 1, "is 16777217 bytes, more than the 16777216"},
    {"TwoGigabytes", std::uint64_t{2} << 30, "is 2147483648 bytes, more than the 16777216"},
};

class SaveFileSizes : public testing::TestWithParam<SizeCase> {};

// Status is Failed on both sides of the limit, so the text in `says` is what tells a refusal by
// size from a failure in parsing.
TEST_P(SaveFileSizes, FilesPastTheLimitAreRefusedUnread) {
    test::TempDir dir;
    const fs::path file = dir / "Inventory.dat";
    sparseFile(file, GetParam().size);
    const auto loaded = loadItemContainer(file);
    EXPECT_EQ(loaded.status, LoadStatus::Failed);
    EXPECT_NE(loaded.error.find("Inventory.dat"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(GetParam().says), std::string::npos) << loaded.error;
    EXPECT_EQ(loadSavedPosition(file).status, LoadStatus::Failed);
}

INSTANTIATE_TEST_SUITE_P(Nrbf, SaveFileSizes, testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFiles, AFolderIsNoSaveFile) {
    test::TempDir dir;
    // The path exists but is a directory, so the load must report Failed with its own reason
    // rather than NoFile.
    fs::create_directories(dir / "Inventory.dat");
    const auto loaded = loadItemContainer(dir / "Inventory.dat");
    EXPECT_EQ(loaded.status, LoadStatus::Failed);
    EXPECT_NE(loaded.error.find("is a folder"), std::string::npos) << loaded.error;
}

// ---------------------------------------------------------------------------------------------------
// The command-line tool

struct ToolRun {
    // The tool's exit code, or -1 when it could not be started through the pipe or did not exit
    // normally, for instance when a signal ended it.
    int status;
    std::string output; // standard output and error together
};

// Runs the built tool through the shell, which splits the arguments, so a path belongs in
// quotedPath first. Standard error is joined to standard output because popen reads only the
// latter.
ToolRun runTool(const std::string& arguments) {
    const std::string command = GRIM_BINARY_DIR "/tools/grimlight-save " + arguments + " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reading goes on to the end of the output before pclose, so the tool is not cut off while
    // writing. Appending by count keeps zero bytes as well.
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // pclose gives a wait status, not the exit code: on Linux an exit code of 1 arrives as 256,
    // and WEXITSTATUS turns it back into 1.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes keep spaces and dollar signs from the shell. The path itself must hold no single
// quote, which would end the quoting early.
std::string quotedPath(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(GrimlightSave, WritesTheReferenceStreams) {
    test::TempDir dir;
    // Negative zero, the largest finite float and the smallest normal one. Comparing bytes catches
    // a lost minus sign, which comparing numbers would not, as -0.0 equals 0.0.
    const ToolRun position = runTool("position -0.0 3.4028235e38 1.17549435e-38 " + quotedPath(dir / "save.bot"));
    ASSERT_EQ(position.status, 0) << position.output;
    EXPECT_EQ(readBytes(dir / "save.bot"), fixture("save_extremes.bot"));

    // One id appears three times with different amounts, so the comparison also pins how the
    // stream writes a repeated string.
    const ToolRun inventory = runTool("inventory " + quotedPath(dir / "Inventory.dat") + " bandage:1 bandage:2 - bandage:5");
    ASSERT_EQ(inventory.status, 0) << inventory.output;
    EXPECT_EQ(readBytes(dir / "Inventory.dat"), fixture("inventory_repeated_id.dat"));
}

TEST(GrimlightSave, DumpsRecordsAsJsonAndFailsOnDamage) {
    const std::string fixtures = GRIM_SHARED_DIR "/fixtures/nrbf/";
    const ToolRun position = runTool("dump " + fixtures + "save_1.5_0_-3.25.bot");
    EXPECT_EQ(position.status, 0);
    EXPECT_EQ(position.output, "{\"class\": \"SaveAndLove+StringName\", \"NameSave\": \"13\", \"x\": 1.5, \"y\": 0, "
                               "\"z\": -3.25, \"scene\": null}\n");

    const ToolRun container = runTool("dump " + fixtures + "inventory_unicode_long_empty_null_id.dat");
    EXPECT_EQ(container.status, 0);
    // 2147483647 is the largest 32-bit signed amount. An empty id must print as "" and a missing
    // one as null, so the two stay distinct in the dump.
    EXPECT_NE(container.output.find("\"Amount\": 2147483647}, {\"ItemID\": \"\", \"Amount\": -5}, "
                                    "{\"ItemID\": null, \"Amount\": 1}]}\n"),
              std::string::npos)
        << container.output;

    test::TempDir dir;
    writePlain(dir / "bad.dat", fixture("inventory_all_null.dat").substr(0, 150));
    const ToolRun damaged = runTool("dump " + quotedPath(dir / "bad.dat"));
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.output.find("the input ends inside"), std::string::npos) << damaged.output;

    // The tool must refuse an oversized file just as the loader does, with exit code 1 and the
    // size in its message.
    sparseFile(dir / "huge.dat", std::uint64_t{2} << 30);
    const ToolRun huge = runTool("dump " + quotedPath(dir / "huge.dat"));
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.output.find("is 2147483648 bytes"), std::string::npos) << huge.output;
}

// Streams that leave member types out are dumped with the game's record layouts.
TEST(GrimlightSave, DumpsStreamsWithoutMemberTypes) {
    const std::string fixtures = GRIM_SHARED_DIR "/fixtures/nrbf/";
    const std::pair<const char*, const char*> kDumps[] = {
        {"typesomitted_save_7.25_-1_0.5.bot",
         "{\"class\": \"SaveAndLove+StringName\", \"NameSave\": \"13\", \"x\": 7.25, \"y\": -1, \"z\": 0.5, "
         "\"scene\": null}\n"},
        {"typesomitted_inventory_3_slots.dat",
         "{\"class\": \"ItemContainerSaveData\", \"SavedSlots\": [{\"ItemID\": \"axe\", \"Amount\": 1}, "
         "null, {\"ItemID\": \"flare\", \"Amount\": 4}]}\n"},
    };
    // The whole output is compared, final newline included, so any change to spacing or number
    // format in the dump shows here.
    for (const auto& [file, json] : kDumps) {
        const ToolRun run = runTool("dump " + fixtures + file);
        EXPECT_EQ(run.status, 0) << file;
        EXPECT_EQ(run.output, json);
    }
}

} // namespace
} // namespace grim
