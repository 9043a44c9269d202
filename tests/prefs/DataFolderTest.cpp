// Where the data folder is, by override, environment and home folder.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/DataFolder.h"
#include "support/TempDir.h"

namespace grim {
namespace {

namespace fs = std::filesystem;

// Sets (or, for nullopt, unsets) an environment variable and puts the old state back at the end.
class ScopedEnv {
public:
    // The old value is copied into a string before apply runs, because the pointer from getenv may
    // no longer hold it once setenv has changed the variable.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        apply(value);
    }
    // When the variable was unset at the start, old_ is still nullopt, so this unsets it again
    // instead of leaving it empty.
    ~ScopedEnv() { apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // An empty string sets the variable to empty, which is a different state from unset. The cases
    // with "" depend on that difference.
    void apply(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct Case {
    const char* name;
    std::optional<fs::path> override;
    std::optional<std::string> gameDir, xdgDataHome, home;
    fs::path expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DataFolderResolution : public ::testing::TestWithParam<Case> {};

TEST_P(DataFolderResolution, FollowsTheOrderOfPrecedence) {
    const Case& c = GetParam();
    // All three variables are set or unset in every case, so nothing from the environment of the
    // person running the tests can decide the result.
    ScopedEnv gameDir("GRIMLIGHT_DATA_DIR", c.gameDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(resolveDataFolder(c.override), c.expected);
}

// Most cases also fill in the sources that rank lower, so the expected path shows which one won:
// with "/g", "/x" and "/h" all given and no override, only "/g" may come out.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolution,
    ::testing::Values(
        Case{"overrideWins", fs::path("/o"), "/g", "/x", "/h", "/o"},
        Case{"thenTheGameVariable", std::nullopt, "/g", "/x", "/h", "/g"},
        Case{"emptyOverrideCountsAsNone", fs::path(), "/g", "/x", "/h", "/g"},
        Case{"thenXdgDataHome", std::nullopt, std::nullopt, "/x", "/h", "/x/grimlight"},
        Case{"emptyGameVariableCountsAsUnset", std::nullopt, "", "/x", "/h", "/x/grimlight"},
        Case{"thenHome", std::nullopt, std::nullopt, std::nullopt, "/h", "/h/.local/share/grimlight"},
        Case{"emptyXdgCountsAsUnset", std::nullopt, std::nullopt, "", "/h", "/h/.local/share/grimlight"},
        Case{"relativeXdgIsIgnored", std::nullopt, std::nullopt, "rel/data", "/h", "/h/.local/share/grimlight"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, WithoutHomeFallsBackToTheAccountsHomeFolder) {
    const passwd* account = ::getpwuid(::getuid());
    if (!account || !account->pw_dir || !*account->pw_dir) GTEST_SKIP() << "this account has no home folder";
    // Copied into a path at once, since getpwuid may reuse its storage on a later call.
    const fs::path accountHome = account->pw_dir;
    ScopedEnv gameDir("GRIMLIGHT_DATA_DIR", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_EQ(resolveDataFolder(), accountHome / ".local" / "share" / "grimlight");
}

TEST(DataFolder, IsCreatedWithItsParentsOrSaysWhyNot) {
    test::TempDir dir;
    std::string error;
    EXPECT_TRUE(createDataFolder(dir / "a" / "b", &error)) << error;
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
    EXPECT_TRUE(createDataFolder(dir / "a" / "b", &error)) << "an existing folder is fine";

    std::ofstream(dir / "file") << "in the way";
    // Two ways to be blocked: the path itself is a regular file, or one of its parents is. The
    // error has to name the path that was asked for.
    for (const fs::path& blocked : {dir / "file", dir / "file" / "below"}) {
        error.clear();
        EXPECT_FALSE(createDataFolder(blocked, &error)) << blocked;
        EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
    }
}

} // namespace
} // namespace grim
