// The plain preference store on disk: surviving a restart, damaged and unreadable files, interrupted and
// failing saves, the size limit, and knowing when there is anything to save.
#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ProtectedPrefs.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace grim {
namespace {

namespace fs = std::filesystem;

// Comparing bit patterns tells -0.f from 0.f, which == treats as equal.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Replaces what the file held. The stream closes when the function returns, so a store opened
// afterwards sees all the bytes.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A missing file gives an empty string, just as an empty file does, so a test that cares about the
// difference must check for existence too.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Searches all lines logged so far. A fixture's log is shared by the stores a test opens one after
// another, so a match may come from an earlier store.
bool loggedWarning(const MemoryLogger& log, const std::string& fragment) {
    for (const auto& line : log.lines)
        if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

class PreferenceFileTest : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order they are declared.
    test::TempDir dir;
    fs::path file = dir / kPreferenceFileName;
    fs::path damaged = dir / "prefs.json.damaged";
    fs::path temp = dir / "prefs.json.tmp";
    MemoryLogger log;
};

// The values include both zeros, the smallest denormals and the infinities, where a decimal round
// trip easily loses something. NaN is not here because it has a test of its own that does not
// compare bits.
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
// The last text is given with its length, 3 + 1 + 6 = 10 characters; without it the string would
// end at the zero byte and the test would not cover one inside a text.
const std::string kTexts[] = {"", "Level1", "1010011", "quote \" backslash \\ newline \n tab \t", "Привет, зомби",
                              std::string("nul\0inside", 10)};

TEST_F(PreferenceFileTest, EveryKindSurvivesARestart) {
    {
        // The first store lives in its own block, so it is gone before the second one reads the
        // file, as after a real restart.
        PreferenceStore store(file, log);
        for (std::size_t i = 0; i < std::size(kFloats); ++i) store.SetFloat("f" + std::to_string(i), kFloats[i]);
        for (std::size_t i = 0; i < std::size(kInts); ++i) store.SetInt("i" + std::to_string(i), kInts[i]);
        for (std::size_t i = 0; i < std::size(kTexts); ++i) store.SetString("t" + std::to_string(i), kTexts[i]);
        store.SetString("Привет ключ", "x");
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore store(file, log);
    EXPECT_TRUE(log.lines.empty());
    // One entry for each value, 14 + 6 + 6, plus the key that is not ASCII: 27. A key lost or
    // merged with another shows up here.
    EXPECT_EQ(store.size(), std::size(kFloats) + std::size(kInts) + std::size(kTexts) + 1);
    // The fallbacks 7 and "?" occur in none of the tables, so an entry that is missing or of the
    // wrong kind cannot pass as a value read back.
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
        // The wrapper writes through to the store it is given, so it is the store that gets saved.
        // Reading back uses a new wrapper on a new store, which leaves the file as the only link
        // between the two halves.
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
    // NaN is unequal even to itself, so isnan is the check; which NaN comes back is left open.
    EXPECT_TRUE(std::isnan(PreferenceStore(file, log).GetFloat("n")));
}

TEST_F(PreferenceFileTest, TextThatIsNotUtf8IsStillSavedWithEverythingElse) {
    {
        PreferenceStore store(file, log);
        // The bytes 0xFF and 0xFE occur in no valid UTF-8 text. The save must still succeed, with
        // a warning, so that one bad text does not cost the player the other entries.
        store.SetString("bad", "\xff\xfe");
        store.SetInt("good", 5);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(loggedWarning(log, "UTF-8"));
    const PreferenceStore store(file, log);
    EXPECT_EQ(store.GetInt("good"), 5);
    // Only the key is checked, because the text itself need not come back unchanged.
    EXPECT_TRUE(store.HasKey("bad"));
}

// A key holds one entry of one kind. Writing a text over an int replaces it, after which the
// number getters return their fallback and do not convert.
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
    // Used as the name of the generated test, so it must be unique in the list and made of
    // letters, digits and underscores only.
    const char* name;
    std::string bytes;
    const char* reason; // a fragment of the log line
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// The fixture comes from PreferenceFileTest and only the parameter from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class DamagedFile : public PreferenceFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, IsMovedAsideAndTheStoreStartsEmpty) {
    // The first name for a damaged copy is taken beforehand, so the new one has to go to the next
    // name, "prefs.json.damaged.1".
    writeFile(damaged, "an older damaged file");
    writeFile(file, GetParam().bytes);

    PreferenceStore store(file, log);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(damaged), "an older damaged file") << "an older copy is never overwritten";
    EXPECT_EQ(readFile(dir / "prefs.json.damaged.1"), GetParam().bytes);
    // Once the damaged file is out of the way the store may write again, unlike after a file that
    // could not be read.
    EXPECT_TRUE(store.readOnlyReason().empty());
    EXPECT_TRUE(loggedWarning(log, file.string())) << (log.lines.empty() ? "" : log.lines[0].text);
    EXPECT_TRUE(loggedWarning(log, "damaged"));
    EXPECT_TRUE(loggedWarning(log, GetParam().reason)) << (log.lines.empty() ? "" : log.lines[0].text);

    // The game carries on: the next save writes a good file.
    store.SetInt("HP", 100);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file, log).GetInt("HP"), 100);
}

// The cases go from bytes that do not parse, through a wrong outer shape, to single bad entries.
// The number cases sit just past the edge: 2147483648 is INT_MAX + 1, -2147483649 is INT_MIN - 1,
// and 1e39 is above FLT_MAX, about 3.4e38. The garbage bytes carry their length, 11, because they
// start with a zero byte.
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
    // The folder has something in it, which shows that it is moved whole, with its contents, and
    // not deleted.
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
    // This differs from what a save writes and must still be accepted: a line break between
    // entries, a float written as the integer 1, and lower-case hex digits in floatBits.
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
    // Leaves one good file with Money at 10 and keeps its exact bytes, so that the tests can show
    // a failed save did not touch it.
    void SetUp() override {
        PreferenceStore store(file, log);
        store.SetInt("Money", 10);
        ASSERT_TRUE(store.Save());
        saved = readFile(file);
    }
    std::string saved;
};

TEST_F(SavedOnce, ALeftoverPartialTempFileChangesNothing) {
    // The leftover has the name of the temporary file. Loading must ignore it, and the next save
    // must not trip over it or leave it behind.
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
    // Run after the store has loaded and changed, just before the save, so that it is the save
    // that meets the obstacle and not the load.
    std::function<void(const fs::path& file, const fs::path& temp)> block;
    rlim_t fileSizeLimit = RLIM_INFINITY; // how much the disk takes during the save
};
void PrintTo(const BlockedSave& c, std::ostream* os) { *os << c.name; }

class SaveThatCannotWrite : public SavedOnce, public ::testing::WithParamInterface<BlockedSave> {};

TEST_P(SaveThatCannotWrite, FailsWithALogLineAndKeepsThePreviousFile) {
    PreferenceStore store(file, log);
    store.SetInt("Money", 99);
    GetParam().block(file, temp);
    // GTEST_SKIP inside block returns only from that lambda, so the test has to look for the skip
    // itself and stop here.
    if (HasFatalFailure() || IsSkipped()) return;

    std::string reason;
    {
        // The limit is held only around the save; the checks below, and whatever they write,
        // should not run under it.
        const test::FileSizeLimit disk(GetParam().fileSizeLimit);
        EXPECT_FALSE(store.Save(&reason));
    }
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(store.dirty()) << "the changes are still to be saved";
    EXPECT_TRUE(loggedWarning(log, "cannot save preferences to " + file.string() + ": " + reason));
    // Gives the owner write access to the folder again after the readOnlyFolder case. Without it
    // the files inside could not be removed at the end.
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
    // In the fileReplacedByAFolder case there is a folder at this path, so there are no earlier
    // bytes to compare.
    if (fs::is_regular_file(file)) {
        EXPECT_EQ(readFile(file), saved);
        EXPECT_EQ(PreferenceStore(file, log).GetInt("Money"), 10);
    }
    // A failed save has to clear away its own temporary file too, at whichever step it stopped.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// With a limit of 0 not even the first byte fits. With 10 the write breaks off partway, since the
// whole file with Money at 99 is 45 bytes long.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SaveThatCannotWrite,
    ::testing::Values(BlockedSave{"diskFull", [](const fs::path&, const fs::path&) {}, 0},
                      BlockedSave{"diskFullHalfway", [](const fs::path&, const fs::path&) {}, 10},
                      BlockedSave{"fileReplacedByAFolder",
                                  [](const fs::path& file, const fs::path&) {
                                      fs::remove(file);
                                      fs::create_directories(file / "inside");
                                  }},
                      BlockedSave{"readOnlyFolder",
                                  [](const fs::path& file, const fs::path&) {
                                      if (::geteuid() == 0)
                                          GTEST_SKIP() << "permissions do not bind the superuser";
                                      // Without write permission the folder takes no new file and
                                      // no rename, although the existing file could still be
                                      // opened for writing. The save must fail here and not fall
                                      // back to writing in place.
                                      fs::permissions(file.parent_path(),
                                                      fs::perms::owner_read | fs::perms::owner_exec);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFileTest, SaveUnderAFileInsteadOfAFolderFails) {
    // The parent of the store's path is a regular file, so no folder can be made there. The save
    // must report that and leave the blocking file as it was.
    writeFile(dir / "blocker", "a file, not a folder");
    PreferenceStore store(dir / "blocker" / kPreferenceFileName, log);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(loggedWarning(log, "cannot save preferences"));
    EXPECT_EQ(readFile(dir / "blocker"), "a file, not a folder");
}

// ---- The file's shape and size ----

TEST_F(PreferenceFileTest, TheFileIsOneCompactLine) {
    PreferenceStore store(file, log);
    store.SetInt("a", 1);
    // Negative zero has to keep its sign in the text, hence -0.0 in the expected line.
    store.SetFloat("b", -0.f);
    store.SetString("c", "two words");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(readFile(file),
              R"({"version":1,"entries":{"a":{"int":1},"b":{"float":-0.0},"c":{"text":"two words"}}})"
              "\n");
}

// The file's bytes around one text entry of `length` characters: what a save writes besides the text.
std::size_t overheadOfOneText(const fs::path& file, MemoryLogger& log) {
    // Measured from a real save, so it follows the format if that changes. For the present one it
    // is 42 bytes, the final newline included. The saved file stays behind with "t" set to "x",
    // and the size test uses it as its earlier file.
    PreferenceStore store(file, log);
    store.SetString("t", "x");
    EXPECT_TRUE(store.Save());
    return fs::file_size(file) - 1;
}

// A file the game accepted, near the size limit, is still accepted once the game has saved it again.
TEST_F(PreferenceFileTest, AFileNearTheSizeLimitStaysReadableAfterASave) {
    // The text around it takes 59 bytes, so the file is 5 bytes under the limit. The save turns 1
    // into 2, which is no longer, and adds a newline, so it ends 4 bytes under. A save that wrote
    // a looser layout could go past the limit and make the file unreadable.
    const std::string text(kMaxPreferenceFileBytes - 64, 'x');
    writeFile(file, R"({"version":1,"entries":{"Money":{"int":1},"t":{"text":")" + text + "\"}}}");
    {
        PreferenceStore store(file, log);
        ASSERT_EQ(store.GetInt("Money"), 1) << (log.lines.empty() ? "" : log.lines[0].text);
        store.SetInt("Money", 2);
        ASSERT_TRUE(store.Save());
    }
    const PreferenceStore store(file, log);
    EXPECT_EQ(store.GetInt("Money"), 2);
    EXPECT_EQ(store.GetString("t").size(), text.size());
    EXPECT_FALSE(loggedWarning(log, "damaged"));
}

struct SizeCase {
    const char* name;
    long beyondTheLimit; // the file the save would write, in bytes past kMaxPreferenceFileBytes
    // Whether Save should succeed at this size.
    bool saved;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveSize : public PreferenceFileTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SaveSize, AFileTheStoreWouldNotReadBackIsNeverWritten) {
    const std::size_t overhead = overheadOfOneText(file, log);
    // The file left by overheadOfOneText, which a refused save must leave byte for byte as it is.
    const std::string before = readFile(file);
    PreferenceStore store(file, log);
    // Each 'x' takes one byte in the file with no escaping, so the length of the text sets the
    // file size exactly. With 42 bytes of overhead and 1 beyond the limit, the text is 41 bytes
    // shorter than the limit and the file comes out one byte over.
    const std::string text(kMaxPreferenceFileBytes - overhead + GetParam().beyondTheLimit, 'x');
    store.SetString("t", text);

    std::string reason;
    ASSERT_EQ(store.Save(&reason), GetParam().saved) << reason;
    if (GetParam().saved) {
        EXPECT_EQ(fs::file_size(file), kMaxPreferenceFileBytes + GetParam().beyondTheLimit);
        EXPECT_EQ(PreferenceStore(file, log).GetString("t"), text);
        return;
    }
    // The reason must name the limit in bytes, so that the log line tells why the save was
    // refused.
    EXPECT_NE(reason.find(std::to_string(kMaxPreferenceFileBytes)), std::string::npos) << reason;
    EXPECT_TRUE(loggedWarning(log, "cannot save preferences to " + file.string()));
    EXPECT_EQ(readFile(file), before);
    // The refused change is still pending, so a later save tries again.
    EXPECT_TRUE(store.dirty());
    // Smaller again, it saves.
    store.SetString("t", "short");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file, log).GetString("t"), "short");
}

// The limit itself is allowed: a file of exactly that many bytes is saved and read back, and one
// byte more is refused.
INSTANTIATE_TEST_SUITE_P(Sizes, SaveSize,
                         ::testing::Values(SizeCase{"exactlyAtTheLimit", 0, true},
                                           SizeCase{"oneByteOver", 1, false},
                                           SizeCase{"farOver", 1 << 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Knowing when there is something to save ----

struct ChangeCase {
    const char* name;
    std::function<void(PreferenceStore&)> change;
    // Whether the change should count as one; the same flag is expected of dirty() and of a new
    // generation().
    bool dirty;
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class Changes : public PreferenceFileTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(Changes, OnlyARealChangeMakesTheStoreDirty) {
    {
        PreferenceStore store(file, log);
        store.SetInt("HP", 100);
        store.SetFloat("f", 0.f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("scene", "Level1");
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
    }
    // A new store read from the file, so the changes are compared with loaded entries and not with
    // those just set in memory.
    PreferenceStore store(file, log);
    EXPECT_FALSE(store.dirty()) << "just read";
    const auto generation = store.generation();
    GetParam().change(store);
    EXPECT_EQ(store.dirty(), GetParam().dirty);
    // The generation must move exactly when the store becomes dirty, so a caller that watches the
    // number neither misses a change nor sees one where nothing happened.
    EXPECT_EQ(store.generation() != generation, GetParam().dirty);
    // Saving succeeds in the unchanged cases as well, where there is nothing to write.
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
}

// Floats count as the same by their bits and not by ==: writing -0.f over 0.f is a change although
// the two compare equal, and writing the same NaN again is none although NaN never equals itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, Changes,
    ::testing::Values(
        ChangeCase{"sameInt", [](PreferenceStore& s) { s.SetInt("HP", 100); }, false},
        ChangeCase{"otherInt", [](PreferenceStore& s) { s.SetInt("HP", 87); }, true},
        ChangeCase{"sameNumberAnotherKind", [](PreferenceStore& s) { s.SetFloat("HP", 100.f); }, true},
        ChangeCase{"sameFloat", [](PreferenceStore& s) { s.SetFloat("f", 0.f); }, false},
        ChangeCase{"negativeZero", [](PreferenceStore& s) { s.SetFloat("f", -0.f); }, true},
        ChangeCase{"sameNaN",
                   [](PreferenceStore& s) { s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()); },
                   false},
        ChangeCase{"sameText", [](PreferenceStore& s) { s.SetString("scene", "Level1"); }, false},
        ChangeCase{"otherText", [](PreferenceStore& s) { s.SetString("scene", "Level2"); }, true},
        ChangeCase{"newKey", [](PreferenceStore& s) { s.SetInt("new", 0); }, true},
        ChangeCase{"deleteMissingKey", [](PreferenceStore& s) { s.DeleteKey("missing"); }, false},
        ChangeCase{"deleteKey", [](PreferenceStore& s) { s.DeleteKey("HP"); }, true},
        ChangeCase{"deleteAll", [](PreferenceStore& s) { s.DeleteAll(); }, true},
        ChangeCase{"changeAndChangeBack",
                   [](PreferenceStore& s) {
                       // 100 to 5 and back to 100 still leaves the store dirty: each write is
                       // compared with the entry in memory at that moment, not with what was last
                       // saved.
                       s.SetInt("HP", 5);
                       s.SetInt("HP", 100);
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that puts a new file in place of the old one changes the inode number, so an unchanged
// number shows that no replacement took place. It is more dependable than the time stamp, which
// may be too coarse for two quick writes. If stat fails the result is 0.
ino_t inodeOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

TEST_F(PreferenceFileTest, ASaveWithNothingChangedWritesNothing) {
    {
        PreferenceStore fresh(file, log);
        // With no file and no entries, Save reports success but creates nothing.
        EXPECT_TRUE(fresh.Save());
        EXPECT_FALSE(fs::exists(file)) << "nothing to keep yet";
        fresh.SetInt("HP", 100);
        ASSERT_TRUE(fresh.Save());
    }
    const ino_t written = inodeOf(file);
    PreferenceStore store(file, log);
    store.SetInt("HP", 100); // what a component does every frame
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(inodeOf(file), written) << "the file was replaced";
}

TEST_F(PreferenceFileTest, ANewFileIsTheOwnersOnlyAndAnOldOneKeepsItsMode) {
    PreferenceStore store(file, log);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    struct stat st {};
    ::stat(file.c_str(), &st);
    // The mask keeps only the permission bits, since st_mode also holds the file type.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ::chmod(file.c_str(), 0644);
    // The value has to differ from the 1 saved before; with the same one the save would write
    // nothing and the mode would prove nothing.
    store.SetInt("a", 2);
    ASSERT_TRUE(store.Save());
    ::stat(file.c_str(), &st);
    // A replacement file starts with its own mode, so the save must carry over the 0644 set by
    // hand.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// ---- Files that cannot be read ----

struct UnreadableCase {
    const char* name;
    // Puts something at the path that exists but cannot be read. It may skip the test, so the
    // caller checks for that.
    std::function<void(const fs::path& file)> make;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableFile : public PreferenceFileTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Not being able to read a file says nothing about its contents: it stays, and this run never writes it.
TEST_P(UnreadableFile, IsLeftAloneAndTheStoreIsReadOnlyForThisRun) {
    GetParam().make(file);
    if (IsSkipped()) return;
    // symlink_status looks at the link itself and does not follow it, so the check at the end
    // notices a link that was replaced by a regular file.
    const auto before = fs::symlink_status(file).type();

    PreferenceStore store(file, log);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.readOnlyReason().empty());
    EXPECT_TRUE(loggedWarning(log, "cannot read preferences file " + file.string()))
        << (log.lines.empty() ? "" : log.lines[0].text);
    EXPECT_TRUE(loggedWarning(log, "default preferences"));

    store.SetInt("HP", 100); // changes live in memory
    EXPECT_EQ(store.GetInt("HP"), 100);
    std::string reason;
    EXPECT_FALSE(store.Save(&reason));
    EXPECT_NE(reason.find("could not be read"), std::string::npos) << reason;
    EXPECT_TRUE(loggedWarning(log, "cannot save preferences to " + file.string()));

    EXPECT_EQ(fs::symlink_status(file).type(), before);
    // The unreadable file must be the only entry left: no damaged copy, because nothing is known
    // to be wrong with its contents, and no temporary file.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path(), file) << "nothing else is written";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    ::testing::Values(
        // Reading the start of a process's own memory fails with an input/output error.
        UnreadableCase{"inputOutputError",
                       [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); }},
        UnreadableCase{"noPermission",
                       [](const fs::path& file) {
                           // The superuser can read a file whatever its permission bits say, so
                           // this case cannot be set up for that account.
                           if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
                           writeFile(file, R"({"version":1,"entries":{"HP":{"int":5}}})");
                           fs::permissions(file, fs::perms::none);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFileTest, ADamagedFileThatCannotBeSetAsideIsNotOverwritten) {
    // Every name a damaged copy could take is occupied by a folder with something in it, which a
    // plain rename or remove cannot clear away. With no place to put the damaged file, the save
    // has to refuse, or it would destroy the only copy.
    fs::create_directories(damaged / "x");
    for (int i = 1; i < kKeptDamagedFiles; ++i)
        fs::create_directories(dir / ("prefs.json.damaged." + std::to_string(i)) / "x");
    writeFile(file, "not json");

    PreferenceStore store(file, log);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(loggedWarning(log, "damaged"));
    store.SetInt("HP", 100);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(readFile(file), "not json");
}

TEST_F(PreferenceFileTest, DamagedFilesPileUpAsNumberedCopiesUpToAFew) {
    // Two runs more than are kept. With five kept, the runs are 0 to 6, and the copies from runs 0
    // and 1 have to go.
    for (int run = 0; run < kKeptDamagedFiles + 2; ++run) {
        writeFile(file, "damaged " + std::to_string(run));
        // Gives the files clearly separate ages, an hour apart: run 0 is 10 hours old and run 6 is
        // 4. Written within the same moment, they could share a time stamp and leave it open which
        // one is the oldest.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(10 - run));
        PreferenceStore store(file, log);
        EXPECT_EQ(store.size(), 0u);
    }
    // Five kept; the two oldest made room for the two newest.
    std::set<std::string> kept;
    // The first copy has no number and the others end in .1 to .4. They go into a set because a
    // freed name is used again, so the numbers do not follow the age.
    for (int i = 0; i < kKeptDamagedFiles; ++i)
        kept.insert(readFile(dir / ("prefs.json.damaged" + (i ? "." + std::to_string(i) : std::string()))));
    EXPECT_EQ(kept, (std::set<std::string>{"damaged 2", "damaged 3", "damaged 4", "damaged 5", "damaged 6"}));
    // The numbering must stay below the limit, so no copy may end in .5.
    EXPECT_FALSE(fs::exists(dir / ("prefs.json.damaged." + std::to_string(kKeptDamagedFiles))));
}

TEST(MemoryPreferenceStore, SavesNothingAndSucceeds) {
    // Built without a path, the store lives in memory only. Save still returns true, so code that
    // saves need not treat this kind of store differently.
    PreferenceStore store;
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.file().empty());
}

} // namespace
} // namespace grim
