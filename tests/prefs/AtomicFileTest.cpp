// Replacing a file whole or not at all, and reading one back.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "support/TempDir.h"

namespace grim {
namespace {

namespace fs = std::filesystem;

void writePlain(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string readPlain(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AtomicFile, CreatesFoldersAndWritesEveryByte) {
    test::TempDir dir;
    const fs::path file = dir / "a" / "b" / "save.bin";
    const std::string bytes("\x00\x01\xff\r\n end", 9);
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, bytes, &error)) << error;
    EXPECT_EQ(readPlain(file), bytes);
    EXPECT_FALSE(fs::exists(dir / "a" / "b" / "save.bin.tmp"));

    std::string back;
    ASSERT_TRUE(readWholeFile(file, back, &error)) << error;
    EXPECT_EQ(back, bytes);
}

TEST(AtomicFile, ReplacesAnExistingFileAndALeftoverTempFile) {
    test::TempDir dir;
    const fs::path file = dir / "f.txt";
    writePlain(file, "old contents, longer than the new ones");
    writePlain(dir / "f.txt.tmp", "partial");
    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(readPlain(file), "new");
    EXPECT_FALSE(fs::exists(dir / "f.txt.tmp"));
    ASSERT_TRUE(writeFileAtomically(file, ""));
    EXPECT_EQ(readPlain(file), "");
}

struct Failure {
    const char* name;
    std::function<fs::path(const test::TempDir&)> setUp; // returns the file to write
};
void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class AtomicFileFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(AtomicFileFailure, ReportsAReasonAndLeavesNoTempFile) {
    test::TempDir dir;
    const fs::path file = GetParam().setUp(dir);
    std::string error;
    EXPECT_FALSE(writeFileAtomically(file, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::is_regular_file(fs::path(file) += ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFailure,
    ::testing::Values(Failure{"parentIsAFile",
                              [](const test::TempDir& d) {
                                  writePlain(d / "plain", "x");
                                  return d / "plain" / "f.txt";
                              }},
                      Failure{"targetIsAFolderWithContents",
                              [](const test::TempDir& d) {
                                  fs::create_directories(d / "f.txt" / "inside");
                                  return d / "f.txt";
                              }},
                      Failure{"tempPathIsAFolderWithContents",
                              [](const test::TempDir& d) {
                                  fs::create_directories(d / "f.txt.tmp" / "inside");
                                  writePlain(d / "f.txt", "old");
                                  return d / "f.txt";
                              }},
                      Failure{"noFileName", [](const test::TempDir& d) { return d.path() / ""; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, AFailedWriteLeavesTheOldFile) {
    test::TempDir dir;
    writePlain(dir / "f.txt", "old");
    fs::create_directories(dir / "f.txt.tmp" / "inside");
    EXPECT_FALSE(writeFileAtomically(dir / "f.txt", "new"));
    EXPECT_EQ(readPlain(dir / "f.txt"), "old");
}

TEST(ReadWholeFile, FailsWithAReasonForMissingFilesAndFolders) {
    test::TempDir dir;
    for (const fs::path& path : {dir / "missing", dir.path()}) {
        std::string bytes = "stale", error;
        EXPECT_FALSE(readWholeFile(path, bytes, &error)) << path;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(bytes.empty());
    }
}

} // namespace
} // namespace grim
