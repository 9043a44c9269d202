// Replacing a file whole or not at all (also with many writers at once, a full disk, planted links and
// writers that died), keeping its mode, reading one back, and setting files aside under numbered names.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace grim {
namespace {

namespace fs = std::filesystem;

// Writes in place with a plain stream, so that a test can set up files without the code under
// test. Binary mode keeps the bytes as given, and the stream is flushed and closed on return. An
// existing file is emptied first, and missing folders are not created.
void writePlain(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Reads independently of readWholeFile. A missing file gives an empty string and no error, so
// where existence matters a test has to check it separately.
std::string readPlain(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Temporary files of `file` left in its folder, of any name a writer may have used.
std::vector<std::string> temporariesOf(const fs::path& file) {
    // Matches by prefix: for f.txt both f.txt.tmp and f.txt.tmp.123.4 count. The iterator throws
    // when the parent is not a folder, so callers must make sure that it is one.
    std::vector<std::string> names;
    const std::string prefix = file.filename().string() + ".tmp";
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename());
    return names;
}

// lstat describes a link itself, not what it points to. The mask drops the file type and keeps the
// permission bits with setuid, setgid and sticky; if lstat fails, the zeroed struct gives 0.
unsigned modeOf(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A process id that belonged to a process that has ended.
pid_t endedProcess() {
    // The child leaves through _exit, which skips exit handlers and does not flush stdio buffers
    // copied from the parent. Waiting for it matters: until it is reaped, an ended child still
    // holds its id and would look alive to a signal probe.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Sets the umask for a scope.
class ScopedUmask {
  public:
    // umask returns the mask it replaces, which is what the destructor restores. The mask belongs
    // to the whole process, so threads running during the scope are affected too.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

  private:
    mode_t old_;
};

TEST(AtomicFile, CreatesFoldersAndWritesEveryByte) {
    test::TempDir dir;
    const fs::path file = dir / "a" / "b" / "save.bin";
    // The length is passed because the literal begins with a zero byte; without it the string
    // would be empty. The nine bytes also hold a line ending, which a text-mode write could change
    // on some platforms.
    const std::string bytes("\x00\x01\xff\r\n end", 9);
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, bytes, &error)) << error;
    EXPECT_EQ(readPlain(file), bytes);
    EXPECT_FALSE(fs::exists(dir / "a" / "b" / "save.bin.tmp"));

    std::string back;
    ASSERT_TRUE(readWholeFile(file, back, &error)) << error;
    EXPECT_EQ(back, bytes);
}

// The old text is longer than the new one, so an overwrite in place without truncation would leave
// a tail behind. The last write checks that empty content is a valid write and not taken for a
// failure.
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
    // The limit is in bytes and defaults to none; 0 refuses even the first byte.
    rlim_t fileSizeLimit = RLIM_INFINITY;                // how much the disk takes
};
void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class AtomicFileFailure : public ::testing::TestWithParam<Failure> {};

// Whatever the cause, a failed write must return false, give a reason and leave nothing of its own
// behind. The rows differ in the folder they prepare and in how many bytes can be written.
TEST_P(AtomicFileFailure, ReportsAReasonAndLeavesNoTempFile) {
    test::TempDir dir;
    const fs::path file = GetParam().setUp(dir);
    std::string error;
    {
        // Lives just for the write, so the limit is lifted before the checks and before the test
        // framework writes any output file.
        const test::FileSizeLimit disk(GetParam().fileSizeLimit);
        EXPECT_FALSE(writeFileAtomically(file, "new", &error));
    }
    EXPECT_FALSE(error.empty());
    // += appends to the name without a separator, giving f.txt.tmp and not f.txt/.tmp. The
    // temporary path object is changed, not file.
    EXPECT_FALSE(fs::is_regular_file(fs::path(file) += ".tmp"));
    // In the parentIsAFile row the parent is no folder, and listing it would throw.
    if (fs::is_directory(file.parent_path())) {
        EXPECT_EQ(temporariesOf(file), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileFailure,
                         ::testing::Values(Failure{"parentIsAFile",
                                                   [](const test::TempDir& d) {
                                                       // A plain file stands where a folder is needed, so
                                                       // the folder can be neither created nor entered.
                                                       writePlain(d / "plain", "x");
                                                       return d / "plain" / "f.txt";
                                                   }},
                                           Failure{"targetIsAFolderWithContents",
                                                   [](const test::TempDir& d) {
                                                       // A file cannot be renamed over a folder, and the
                                                       // contents keep the folder from being removed as an
                                                       // empty one. This failure can thus come as late as
                                                       // the final step, with a temporary file already
                                                       // written.
                                                       fs::create_directories(d / "f.txt" / "inside");
                                                       return d / "f.txt";
                                                   }},
                                           Failure{"diskFull",
                                                   [](const test::TempDir& d) {
                                                       // Written before the limit takes effect, so there is
                                                       // an old file to replace.
                                                       writePlain(d / "f.txt", "old");
                                                       return d / "f.txt";
                                                   },
                                                   0},
                                           Failure{"noFileName",
                                                   [](const test::TempDir& d) { return d.path() / ""; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, AFailedWriteLeavesTheOldFile) {
    test::TempDir dir;
    writePlain(dir / "f.txt", "old");
    {
        // Two bytes fit and the rest do not, so the write breaks off partway rather than at the
        // start. The three bytes of the old file must still all be there, which they would not be
        // if the target were opened for writing directly.
        const test::FileSizeLimit fullDisk(2);
        EXPECT_FALSE(writeFileAtomically(dir / "f.txt", "new, longer than the disk takes"));
    }
    EXPECT_EQ(readPlain(dir / "f.txt"), "old");
}

// Something left where earlier builds put their temporary file is no obstacle, and not ours to remove.
TEST(AtomicFile, AFolderAtTheOldTemporaryNameDoesNotBlockAWrite) {
    test::TempDir dir;
    writePlain(dir / "f.txt", "old");
    // The inner folder shows that nothing below the name was removed either, and keeps a simple
    // remove from succeeding.
    fs::create_directories(dir / "f.txt.tmp" / "inside");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(dir / "f.txt", "new", &error)) << error;
    EXPECT_EQ(readPlain(dir / "f.txt"), "new");
    EXPECT_TRUE(fs::is_directory(dir / "f.txt.tmp" / "inside"));
}

// ---- Many writers at once ----

TEST(AtomicFile, ConcurrentWritersAllSucceedAndTheFileIsAlwaysOneWholeWrite) {
    // Writer i adds 100 + 37 * i filler letters to its prefix, from 100 for the first to 4503 for
    // the last.
    constexpr int kWriters = 120;
    test::TempDir dir;
    const fs::path file = dir / "prefs.json";
    std::vector<std::string> contents;
    for (int i = 0; i < kWriters; ++i) // of different lengths, so a mix of two would show
        contents.push_back("writer " + std::to_string(i) + ":" +
                           std::string(100 + 37 * i, static_cast<char>('a' + i % 26)));
    const std::string initial = "before anyone wrote";
    writePlain(file, initial);
    // The reader looks up each content it reads here: anything that is neither the initial text
    // nor a member is a torn or mixed write.
    const std::set<std::string> whole(contents.begin(), contents.end());

    std::atomic<bool> writing{true};
    std::atomic<int> partialReads{0}, reads{0};
    // Reads for as long as the writers run. Each read must succeed, so replacing the file may not
    // leave a moment in which it is missing. A failed ASSERT returns from this lambda and ends the
    // reader, not the test function.
    std::thread reader([&] {
        while (writing) {
            std::string bytes;
            ASSERT_TRUE(readWholeFile(file, bytes));
            if (bytes != initial && !whole.count(bytes)) ++partialReads;
            ++reads;
        }
    });
    std::vector<std::string> errors(kWriters);
    // Each thread writes its own element, so no lock is needed. char is used because vector<bool>
    // packs its elements into shared bits, and neighbouring writers would then race.
    std::vector<char> ok(kWriters, 0);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&, i] { ok[i] = writeFileAtomically(file, contents[i], &errors[i]); });
    for (auto& w : writers)
        w.join();
    // Cleared after the last writer has been joined, so the reader covers the whole run. Joining
    // the reader next makes its counts final before they are checked.
    writing = false;
    reader.join();

    for (int i = 0; i < kWriters; ++i)
        EXPECT_TRUE(ok[i]) << "writer " << i << ": " << errors[i];
    EXPECT_EQ(partialReads, 0) << "of " << reads << " reads";
    // Which writer comes last is open, so any one whole content will do. The initial text is not
    // in the set, so at least one write must have replaced it.
    EXPECT_TRUE(whole.count(readPlain(file)));
    EXPECT_EQ(temporariesOf(file), std::vector<std::string>{});
}

// ---- Modes ----

class KeptMode : public ::testing::TestWithParam<unsigned> {};

// 0400 shows that a read-only file can still be replaced, since a rename needs write permission on
// the folder and not on the file. 0666 shows that the mode is set explicitly: a common umask such
// as 022 would cut it to 0644 if it were just passed at creation.
TEST_P(KeptMode, TheReplacedFileKeepsTheOldFilesMode) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.json";
    writePlain(file, "old");
    ::chmod(file.c_str(), GetParam());
    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(readPlain(file), "new");
    EXPECT_EQ(modeOf(file), GetParam());
}

// The names carry the mode in decimal, so 0600 appears as mode384 and 0644 as mode420.
INSTANTIATE_TEST_SUITE_P(Modes, KeptMode, ::testing::Values(0600u, 0640u, 0644u, 0400u, 0666u),
                         [](const auto& info) { return "mode" + std::to_string(info.param); });

TEST(AtomicFile, ANewFileGetsTheModeAskedForLessTheUmask) {
    test::TempDir dir;
    // Fixes the mask, so the expected modes do not depend on the environment. 0666 less 022 is
    // 0644, while 0600 has no bits for the mask to take.
    const ScopedUmask mask(022);
    ASSERT_TRUE(writeFileAtomically(dir / "plain", "x"));
    ASSERT_TRUE(writeFileAtomically(dir / "private", "x", nullptr, 0600));
    ASSERT_TRUE(writeFileAtomically(dir / "wide", "x", nullptr, 0666));
    EXPECT_EQ(modeOf(dir / "plain"), 0644u);
    EXPECT_EQ(modeOf(dir / "private"), 0600u);
    EXPECT_EQ(modeOf(dir / "wide"), 0644u);
}

// ---- Planted links and dead writers ----

TEST(AtomicFile, ALinkPlantedAtTheTemporaryNameIsNotFollowed) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.json";
    writePlain(dir / "victim", "precious");
    // Asks for the name the next write would try first, so the link stands exactly in its way.
    // Opening that name without refusing links or existing files would write through to the
    // victim.
    const fs::path planted = nextTemporaryPath(file);
    fs::create_symlink(dir / "victim", planted);

    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, "new", &error)) << error;
    EXPECT_EQ(readPlain(dir / "victim"), "precious");
    EXPECT_EQ(readPlain(file), "new");
    // symlink_status does not follow links, so this fails if the planted link itself was renamed
    // onto the target.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(planted)))
        << "a fresh name of a live process is left alone";
}

struct Leftover {
    const char* name;
    // Receives the full path of the target and the id of a process that has ended; rows that need
    // a living writer ignore the id.
    std::function<std::string(const std::string& file, pid_t ended)> plant; // returns the name planted
    bool removed;
};
void PrintTo(const Leftover& c, std::ostream* os) {
    *os << c.name;
}

// Builds the pattern the cleanup recognises: target, .tmp, process id, counter. For f.txt, process
// 123 and counter 3 that is f.txt.tmp.123.3.
std::string tempName(const std::string& file, long pid, int counter) {
    return file + ".tmp." + std::to_string(pid) + "." + std::to_string(counter);
}

class StaleTemporary : public ::testing::TestWithParam<Leftover> {};

// Cleaning up is a side effect of a write to the same target, so the leftover is planted first and
// a normal write follows. The write must succeed whether or not the leftover goes.
TEST_P(StaleTemporary, IsRemovedOnlyWhenItsWriterIsGone) {
    test::TempDir dir;
    const fs::path file = dir / "f.txt";
    const std::string name = GetParam().plant(file.string(), endedProcess());
    // exists on the bare path would follow the planted link to its missing target and report
    // nothing there, so the status of the link itself is asked for, here and after the write.
    ASSERT_TRUE(fs::exists(fs::symlink_status(name)));
    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(!fs::exists(fs::symlink_status(name)), GetParam().removed) << name;
    EXPECT_EQ(readPlain(file), "new");
}

// Backdates the file's modification time by age; the default of zero makes it fresh.
void plantFile(const std::string& name, std::chrono::minutes age = std::chrono::minutes(0)) {
    writePlain(name, "partial");
    fs::last_write_time(name, fs::file_time_type::clock::now() - age);
}

// What decides is the name, whether its process still runs, the age and the kind of entry. An
// ended process's file goes even when fresh, a living one's stays while fresh, and a folder stays
// in either case.
INSTANTIATE_TEST_SUITE_P(Leftovers, StaleTemporary,
                         ::testing::Values(Leftover{"ofAnEndedProcess",
                                                    [](const std::string& f, pid_t ended) {
                                                        const auto n = tempName(f, ended, 3);
                                                        plantFile(n);
                                                        return n;
                                                    },
                                                    true},
                                           Leftover{"aLinkOfAnEndedProcess",
                                                    [](const std::string& f, pid_t ended) {
                                                        const auto n = tempName(f, ended, 4);
                                                        // The link points nowhere, so it can be removed only
                                                        // as a link, without looking at a target.
                                                        fs::create_symlink("/nowhere", n);
                                                        return n;
                                                    },
                                                    true},
                                           Leftover{"ofThisProcessOverAMinuteOld",
                                                    [](const std::string& f, pid_t) {
                                                        const auto n = tempName(f, ::getpid(), 999999);
                                                        // Two minutes is past the one-minute limit, so the
                                                        // file goes although the process in its name is
                                                        // still running.
                                                        plantFile(n, std::chrono::minutes(2));
                                                        return n;
                                                    },
                                                    true},
                                           Leftover{"ofEarlierBuilds",
                                                    [](const std::string& f, pid_t) {
                                                        // This name holds no process id to check, and the
                                                        // file goes although it is fresh.
                                                        plantFile(f + ".tmp");
                                                        return f + ".tmp";
                                                    },
                                                    true},
                                           Leftover{"freshOfThisProcess",
                                                    [](const std::string& f, pid_t) {
                                                        const auto n = tempName(f, ::getpid(), 999999);
                                                        plantFile(n);
                                                        return n;
                                                    },
                                                    false},
                                           Leftover{"freshOfALiveProcess",
                                                    [](const std::string& f, pid_t) {
                                                        // The parent process serves as a living writer other
                                                        // than this one.
                                                        const auto n = tempName(f, ::getppid(), 7);
                                                        plantFile(n);
                                                        return n;
                                                    },
                                                    false},
                                           Leftover{"aFolderOfAnEndedProcess",
                                                    [](const std::string& f, pid_t ended) {
                                                        const auto n = tempName(f, ended, 5);
                                                        // The id in the name has ended, as in the first row;
                                                        // being a folder is what saves it.
                                                        fs::create_directories(n);
                                                        return n;
                                                    },
                                                    false},
                                           Leftover{"notOurPattern",
                                                    [](const std::string& f, pid_t) {
                                                        // Shares the .tmp prefix but has no process id and
                                                        // counter after it, so a test for the prefix alone
                                                        // would wrongly remove it.
                                                        plantFile(f + ".tmp.draft");
                                                        return f + ".tmp.draft";
                                                    },
                                                    false},
                                           Leftover{"anotherFilesTemporary",
                                                    [](const std::string& f, pid_t ended) {
                                                        // The writer has ended, but the name belongs to
                                                        // g.txt, and a write to f.txt cleans up for f.txt
                                                        // alone.
                                                        const auto n = tempName(
                                                            fs::path(f).parent_path() / "g.txt", ended, 1);
                                                        plantFile(n);
                                                        return n;
                                                    },
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadWholeFile, FailsWithAReasonForMissingFilesAndFolders) {
    test::TempDir dir;
    for (const fs::path& path : {dir / "missing", dir.path()}) {
        // Starts filled, so the check for emptiness shows that a failed read clears the caller's
        // buffer and old bytes cannot pass for file contents.
        std::string bytes = "stale", error;
        EXPECT_FALSE(readWholeFile(path, bytes, &error)) << path;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(bytes.empty());
    }
}

struct ReadCase {
    const char* name;
    std::function<fs::path(const test::TempDir&)> setUp; // returns the file to read
    ReadFailure failure;
    bool needsPermissions = false; // permissions do not bind the superuser
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadFailureKind : public ::testing::TestWithParam<ReadCase> {};

// The kind of failure lets a caller tell a file that is not there from one that exists but cannot
// be read. The reason must also contain the full path.
TEST_P(ReadFailureKind, TellsMissingAndNotAFileFromUnreadable) {
    if (GetParam().needsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    test::TempDir dir;
    const fs::path file = GetParam().setUp(dir);
    std::string bytes, error;
    // Starts as None, so a reader that fails without setting the kind does not match any row.
    ReadFailure failure = ReadFailure::None;
    EXPECT_FALSE(readWholeFile(file, bytes, &error, &failure));
    EXPECT_EQ(failure, GetParam().failure) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailureKind,
    ::testing::Values(ReadCase{"missing", [](const test::TempDir& d) { return d / "missing"; },
                               ReadFailure::NotFound},
                      ReadCase{"folder",
                               [](const test::TempDir& d) {
                                   fs::create_directories(d / "f");
                                   return d / "f";
                               },
                               ReadFailure::NotAFile},
                      // Reading the start of a process's own memory fails with an input/output error.
                      ReadCase{"inputOutputError",
                               [](const test::TempDir& d) {
                                   // Address 0 is normally not mapped, so the open succeeds and
                                   // the first read fails. That covers an error after opening,
                                   // which the permission row cannot.
                                   fs::create_symlink("/proc/self/mem", d / "f");
                                   return d / "f";
                               },
                               ReadFailure::Unreadable},
                      ReadCase{"noPermission",
                               [](const test::TempDir& d) {
                                   writePlain(d / "f", "x");
                                   // Takes every permission from the file but not from its folder,
                                   // so the file can still be deleted afterwards.
                                   fs::permissions(d / "f", fs::perms::none);
                                   return d / "f";
                               },
                               ReadFailure::Unreadable, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Setting aside ----

struct AsideCase {
    const char* name;
    // The order of files sets their age, not their number: the first one listed is made the
    // oldest.
    std::vector<const char*> files, folders; // suffixes taken beforehand, oldest file first
    const char* expected;                    // where the file goes; nullptr: it cannot be moved
};
void PrintTo(const AsideCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveAside : public ::testing::TestWithParam<AsideCase> {};

// Each existing copy contains its own suffix, so afterwards its text tells whether it was touched.
// A free number is taken first; with none free the oldest file gives way, and folders are left as
// they are.
TEST_P(MoveAside, TakesTheFirstFreeNumberAndReplacesOnlyTheOldestFile) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.json";
    // Starting an hour back and adding a minute per file gives distinct times, 60 minutes ago for
    // the first and 59 for the second. All of them are older than the file being moved.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    int age = 0;
    for (const char* suffix : GetParam().files) {
        writePlain(dir / ("prefs.json" + std::string(suffix)), suffix);
        fs::last_write_time(dir / ("prefs.json" + std::string(suffix)), past + std::chrono::minutes(age++));
    }
    for (const char* suffix : GetParam().folders)
        fs::create_directories(dir / ("prefs.json" + std::string(suffix)) / "x");
    writePlain(file, "damaged");

    fs::path movedTo;
    std::string error;
    // Five names are allowed: .damaged without a number, then .damaged.1 to .damaged.4.
    const bool moved = moveAsideNumbered(file, ".damaged", 5, &movedTo, &error);
    ASSERT_EQ(moved, GetParam().expected != nullptr) << error;
    // With a folder at each of the five names there is nothing to replace. The file must stay in
    // place with its contents, and the reason must mention the folders.
    if (!moved) {
        EXPECT_EQ(readPlain(file), "damaged");
        EXPECT_NE(error.find("folders"), std::string::npos) << error;
        return;
    }
    EXPECT_EQ(movedTo, dir / ("prefs.json" + std::string(GetParam().expected)));
    EXPECT_EQ(readPlain(movedTo), "damaged");
    EXPECT_FALSE(fs::exists(file));
    for (const char* suffix : GetParam().files) {
        // The copy that was replaced now holds the moved file, so it is left out. expected is not
        // null here, as the case without a move has returned above.
        if (std::string(suffix) != GetParam().expected) {
            EXPECT_EQ(readPlain(dir / ("prefs.json" + std::string(suffix))), suffix) << suffix;
        }
    }
    for (const char* suffix : GetParam().folders)
        EXPECT_TRUE(fs::is_directory(dir / ("prefs.json" + std::string(suffix)) / "x")) << suffix;
}

// With all five names taken by files, .damaged.3 is replaced because it is listed first and so is
// the oldest, though its number is neither lowest nor highest. With folders among them the choice
// is between .damaged.4 and .damaged.2, and again the first listed goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveAside,
    ::testing::Values(AsideCase{"nothingThere", {}, {}, ".damaged"},
                      AsideCase{"anOlderCopyIsKept", {".damaged"}, {}, ".damaged.1"},
                      AsideCase{"aGapIsFilled", {".damaged", ".damaged.2"}, {}, ".damaged.1"},
                      AsideCase{"aFolderIsSkipped", {}, {".damaged"}, ".damaged.1"},
                      AsideCase{"allTakenTheOldestGoes",
                                {".damaged.3", ".damaged", ".damaged.1", ".damaged.4", ".damaged.2"},
                                {},
                                ".damaged.3"},
                      AsideCase{"allTakenFoldersStay",
                                {".damaged.4", ".damaged.2"},
                                {".damaged", ".damaged.1", ".damaged.3"},
                                ".damaged.4"},
                      AsideCase{"allFolders",
                                {},
                                {".damaged", ".damaged.1", ".damaged.2", ".damaged.3", ".damaged.4"},
                                nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace grim
