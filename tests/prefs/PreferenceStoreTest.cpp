// The plain preference store on disk: surviving a restart, damaged files, interrupted saves.
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/ProtectedPrefs.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

namespace grim {
namespace {

namespace fs = std::filesystem;

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool loggedWarning(const MemoryLogger& log, const std::string& fragment) {
    for (const auto& line : log.lines)
        if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

class PreferenceFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path file = dir / kPreferenceFileName;
    fs::path damaged = dir / "prefs.json.damaged";
    fs::path temp = dir / "prefs.json.tmp";
    MemoryLogger log;
};

const float kFloats[] = {0.f,
                         -0.f,
                         0.1f,
                         0.5f,
                         -2.5f,
                         1.f / 3.f,
                         16777217.f,
                         FLT_MAX,
                         -FLT_MAX,
                         FLT_MIN,
                         std::numeric_limits<float>::denorm_min(),
                         -std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
const std::int32_t kInts[] = {0, 1, -1, INT_MAX, INT_MIN, 100};
const std::string kTexts[] = {"", "Level1", "1010011", "quote \" backslash \\ newline \n tab \t", "Привет, зомби",
                              std::string("nul\0inside", 10)};

TEST_F(PreferenceFileTest, EveryKindSurvivesARestart) {
    {
        PreferenceStore store(file, log);
        for (std::size_t i = 0; i < std::size(kFloats); ++i) store.SetFloat("f" + std::to_string(i), kFloats[i]);
        for (std::size_t i = 0; i < std::size(kInts); ++i) store.SetInt("i" + std::to_string(i), kInts[i]);
        for (std::size_t i = 0; i < std::size(kTexts); ++i) store.SetString("t" + std::to_string(i), kTexts[i]);
        store.SetString("Привет ключ", "x");
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore store(file, log);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(store.size(), std::size(kFloats) + std::size(kInts) + std::size(kTexts) + 1);
    for (std::size_t i = 0; i < std::size(kFloats); ++i)
        EXPECT_EQ(bits(store.GetFloat("f" + std::to_string(i), 7.f)), bits(kFloats[i])) << kFloats[i];
    for (std::size_t i = 0; i < std::size(kInts); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), kInts[i]);
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        EXPECT_EQ(store.GetString("t" + std::to_string(i), "?"), kTexts[i]);
    EXPECT_EQ(store.GetString("Привет ключ"), "x");
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(PreferenceFileTest, ProtectedCountersSurviveARestart) {
    {
        PreferenceStore store(file, log);
        ProtectedPrefs prefs(store);
        prefs.SetInt("Money", 1234);
        prefs.SetFloat("f", -0.75f);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file, log);
    const ProtectedPrefs prefs(store);
    EXPECT_EQ(prefs.GetInt("Money"), 1234);
    EXPECT_EQ(prefs.GetFloat("f"), -0.75f);
}

TEST_F(PreferenceFileTest, NaNIsSavedAndReadBackAsNaN) {
    {
        PreferenceStore store(file, log);
        store.SetFloat("n", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(std::isnan(PreferenceStore(file, log).GetFloat("n")));
}

TEST_F(PreferenceFileTest, TextThatIsNotUtf8IsStillSavedWithEverythingElse) {
    {
        PreferenceStore store(file, log);
        store.SetString("bad", "\xff\xfe");
        store.SetInt("good", 5);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(loggedWarning(log, "UTF-8"));
    const PreferenceStore store(file, log);
    EXPECT_EQ(store.GetInt("good"), 5);
    EXPECT_TRUE(store.HasKey("bad"));
}

TEST_F(PreferenceFileTest, TheKindIsTheKindLastWritten) {
    PreferenceStore store(file, log);
    store.SetInt("k", 5);
    store.SetString("k", "five");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", -1.f), -1.f);
    EXPECT_EQ(store.GetString("k"), "five");
    EXPECT_EQ(store.size(), 1u);
}

// ---- Damaged files ----

struct DamagedCase {
    const char* name;
    std::string bytes;
    const char* reason; // a fragment of the log line
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public PreferenceFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, IsMovedAsideAndTheStoreStartsEmpty) {
    writeFile(damaged, "an older damaged file");
    writeFile(file, GetParam().bytes);

    PreferenceStore store(file, log);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(damaged), GetParam().bytes);
    EXPECT_TRUE(loggedWarning(log, file.string())) << (log.lines.empty() ? "" : log.lines[0].text);
    EXPECT_TRUE(loggedWarning(log, "damaged"));
    EXPECT_TRUE(loggedWarning(log, GetParam().reason)) << (log.lines.empty() ? "" : log.lines[0].text);

    // The game carries on: the next save writes a good file.
    store.SetInt("HP", 100);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file, log).GetInt("HP"), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(
        DamagedCase{"garbageBytes", std::string("\x00\xff\x13garbage\x80", 11), "not valid JSON"},
        DamagedCase{"emptyFile", "", "not valid JSON"},
        DamagedCase{"cutShort", R"({"version":1,"entries":{"a":{"int":5})", "not valid JSON"},
        DamagedCase{"topLevelArray", "[1,2,3]", "top level"},
        DamagedCase{"unknownTopLevelMember", R"({"version":1,"entries":{},"extra":1})", "extra"},
        DamagedCase{"versionMissing", R"({"entries":{}})", "version"},
        DamagedCase{"laterVersion", R"({"version":2,"entries":{}})", "version"},
        DamagedCase{"entriesNotAnObject", R"({"version":1,"entries":[]})", "entries"},
        DamagedCase{"entryNotAnObject", R"({"version":1,"entries":{"a":5}})", "\"a\""},
        DamagedCase{"entryWithTwoKinds", R"({"version":1,"entries":{"a":{"int":1,"float":2.0}}})", "\"a\""},
        DamagedCase{"unknownKind", R"({"version":1,"entries":{"a":{"bool":true}}})", "bool"},
        DamagedCase{"intAsText", R"({"version":1,"entries":{"a":{"int":"5"}}})", "32-bit"},
        DamagedCase{"intWithFraction", R"({"version":1,"entries":{"a":{"int":1.5}}})", "32-bit"},
        DamagedCase{"intTooBig", R"({"version":1,"entries":{"a":{"int":2147483648}}})", "32-bit"},
        DamagedCase{"intTooSmall", R"({"version":1,"entries":{"a":{"int":-2147483649}}})", "32-bit"},
        DamagedCase{"floatAsText", R"({"version":1,"entries":{"a":{"float":"0.5"}}})", "float"},
        DamagedCase{"floatBeyondFloatRange", R"({"version":1,"entries":{"a":{"float":1e39}}})", "float"},
        DamagedCase{"floatBitsTooShort", R"({"version":1,"entries":{"a":{"floatBits":"7F80"}}})", "floatBits"},
        DamagedCase{"floatBitsNotHex", R"({"version":1,"entries":{"a":{"floatBits":"7F80000G"}}})", "floatBits"},
        DamagedCase{"textAsNumber", R"({"version":1,"entries":{"a":{"text":5}}})", "text"},
        // One bad entry spoils the file even after good ones.
        DamagedCase{"goodThenBad", R"({"version":1,"entries":{"a":{"int":1},"b":{"int":null}}})", "\"b\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFileTest, AFolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directories(file / "inside");
    PreferenceStore store(file, log);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(fs::is_directory(damaged / "inside"));
    EXPECT_TRUE(loggedWarning(log, file.string()));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferenceFileTest, NoFileIsAQuietEmptyStart) {
    const PreferenceStore store(file, log);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(fs::exists(damaged));
}

TEST_F(PreferenceFileTest, AHandWrittenFileIsRead) {
    writeFile(file, R"({"version":1,"entries":{"a":{"int":-5},"b":{"float":1},"c":{"floatBits":"ff800000"},
                       "d":{"text":"Level2"}}})");
    const PreferenceStore store(file, log);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(store.GetInt("a"), -5);
    EXPECT_EQ(store.GetFloat("b"), 1.f);
    EXPECT_EQ(store.GetFloat("c"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("d"), "Level2");
}

// ---- Interrupted and failing saves ----

class SavedOnce : public PreferenceFileTest {
protected:
    void SetUp() override {
        PreferenceStore store(file, log);
        store.SetInt("Money", 10);
        ASSERT_TRUE(store.Save());
        saved = readFile(file);
    }
    std::string saved;
};

TEST_F(SavedOnce, ALeftoverPartialTempFileChangesNothing) {
    writeFile(temp, R"({"version":1,"entries":{"Money":{"in)"); // a save cut off by a power loss
    PreferenceStore store(file, log);
    EXPECT_EQ(store.GetInt("Money"), 10);
    EXPECT_TRUE(log.lines.empty());

    store.SetInt("Money", 20);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(PreferenceStore(file, log).GetInt("Money"), 20);
}

struct BlockedSave {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& temp)> block;
};
void PrintTo(const BlockedSave& c, std::ostream* os) { *os << c.name; }

class SaveThatCannotWrite : public SavedOnce, public ::testing::WithParamInterface<BlockedSave> {};

TEST_P(SaveThatCannotWrite, FailsWithALogLineAndKeepsThePreviousFile) {
    PreferenceStore store(file, log);
    store.SetInt("Money", 99);
    GetParam().block(file, temp);
    if (HasFatalFailure() || IsSkipped()) return;

    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(loggedWarning(log, "cannot save preferences to " + file.string()));
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(readFile(file), saved);
    EXPECT_EQ(PreferenceStore(file, log).GetInt("Money"), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, SaveThatCannotWrite,
    ::testing::Values(
        // Something that is not ours sits where the temporary file goes.
        BlockedSave{"tempPathTakenByAFolder", [](const fs::path&, const fs::path& temp) {
                        fs::create_directories(temp / "not ours");
                    }},
        BlockedSave{"readOnlyFolder",
                    [](const fs::path& file, const fs::path&) {
                        if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
                        fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFileTest, SaveUnderAFileInsteadOfAFolderFails) {
    writeFile(dir / "blocker", "a file, not a folder");
    PreferenceStore store(dir / "blocker" / kPreferenceFileName, log);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(loggedWarning(log, "cannot save preferences"));
    EXPECT_EQ(readFile(dir / "blocker"), "a file, not a folder");
}

TEST(MemoryPreferenceStore, SavesNothingAndSucceeds) {
    PreferenceStore store;
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.file().empty());
}

} // namespace
} // namespace grim
