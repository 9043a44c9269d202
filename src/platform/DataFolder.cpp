/*
 * Picks the data folder from the first source that gives a usable value and, as a separate step,
 * creates it. Resolving only reads the environment and the account entry, so a caller that wants
 * to store files must call createDataFolder on the result.
 */
#include "platform/DataFolder.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace grim {

namespace fs = std::filesystem;

namespace {

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// $HOME, or the account's home folder when HOME is not set.
std::optional<fs::path> homeFolder() {
    if (const char* home = nonEmptyEnv("HOME")) return fs::path(home);
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir)
        return fs::path(account->pw_dir);
    return std::nullopt;
}

} // namespace

fs::path resolveDataFolder(const std::optional<fs::path>& override) {
    if (override && !override->empty()) return *override;
    if (const char* dir = nonEmptyEnv("GRIMLIGHT_DATA_DIR")) return fs::path(dir);
    // The XDG rules say a relative XDG_DATA_HOME is invalid and is to be ignored.
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "grimlight";
    if (auto home = homeFolder()) return *home / ".local" / "share" / "grimlight";
    return fs::path("grimlight-data");
}

bool createDataFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder is looked at again after creation, since what counts is that a directory is
    // there. If something else holds the path and ec is clear, the message below supplies its own
    // reason.
    if (!ec && fs::is_directory(folder, ec)) return true;
    if (error)
        *error = "cannot create the data folder " + folder.string() + ": " +
                 (ec ? ec.message() : std::string("something else is in the way"));
    return false;
}

} // namespace grim
