#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grim {

namespace fs = std::filesystem;

namespace {

// A temporary file younger than this may belong to a write in progress in a live process.
constexpr auto kStaleTemporaryAge = std::chrono::minutes(1);
// Names taken by something else are skipped; this many in a row means something is badly wrong.
constexpr int kTemporaryNameAttempts = 1000;

std::atomic<std::uint64_t> temporaryCounter{0};

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string errnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

std::string temporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp.";
}

fs::path temporaryPath(const fs::path& file, long pid, std::uint64_t counter) {
    fs::path temp = file;
    temp += ".tmp." + std::to_string(pid) + "." + std::to_string(counter);
    return temp;
}

// ---- Stale temporary files -------------------------------------------------------------------------

template <class Number> bool parseNumber(std::string_view text, Number& out) {
    if (text.empty()) return false;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), out);
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

// The writer's process id of "<file>.tmp.<pid>.<counter>", if `name` is one of ours for `file`.
std::optional<long> writerOf(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view rest = name.substr(prefix.size());
    const auto dot = rest.find('.');
    long pid = 0;
    std::uint64_t counter = 0;
    if (dot == std::string_view::npos || !parseNumber(rest.substr(0, dot), pid) ||
        !parseNumber(rest.substr(dot + 1), counter) || pid <= 0)
        return std::nullopt;
    return pid;
}

bool processExists(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool isStale(const struct stat& st) {
    const auto changed = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
    return std::chrono::system_clock::now() - changed > kStaleTemporaryAge;
}

// Removes what dead writers of `file` left behind. Folders are never removed, and nothing is followed.
void removeStaleTemporaries(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string prefix = temporaryPrefix(file);
    const std::string legacy = file.filename().string() + ".tmp";
    const long self = ::getpid();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto writer = writerOf(name, prefix);
        if (!writer && name != legacy) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
        const bool stale = !writer || (*writer != self && !processExists(*writer)) || isStale(st);
        if (stale) ::unlink(it->path().c_str());
    }
}

// ---- Writing ---------------------------------------------------------------------------------------

// Makes the rename itself durable: without this a power cut can forget the new directory entry.
// Best effort: the rename has happened, so a failure here cannot be reported as "old file untouched".
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The permission bits the replacement must have: the old file's, or nothing to change for a new one.
std::optional<mode_t> keptMode(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return std::nullopt;
}

// Creates a temporary file of a name of its own beside `file`; -1 with a reason on failure.
int createTemporary(const fs::path& file, mode_t mode, fs::path& temp, std::string& error) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temp = temporaryPath(file, ::getpid(), temporaryCounter.fetch_add(1));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno == EEXIST || errno == EINTR) continue; // planted, left over, or interrupted: the next name
        error = "cannot create " + temp.string() + ": " + errnoText(errno);
        return -1;
    }
    error = "cannot create a temporary file beside " + file.string() + ": every name tried is taken";
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes all of `bytes` to the open temporary file, with the mode it must end with, flushed to the disk,
// and closes it. On failure the reason is in `error`.
bool fillTemporary(int fd, const fs::path& temp, std::string_view bytes, std::optional<mode_t> mode,
                   std::string& error) {
    bool ok = true;
    if (mode && ::fchmod(fd, *mode) != 0) {
        error = "cannot keep the permissions on " + temp.string() + ": " + errnoText(errno);
        ok = false;
    }
    if (ok && !writeAll(fd, bytes)) {
        error = "cannot write " + temp.string() + ": " + errnoText(errno);
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = "cannot flush " + temp.string() + " to disk: " + errnoText(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = "cannot close " + temp.string() + ": " + errnoText(errno);
        ok = false;
    }
    return ok;
}

// ---- Setting aside ---------------------------------------------------------------------------------

// rename() that fails with EEXIST rather than replace anything.
bool renameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace flag: look first (nothing else sets files aside here).
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

fs::path nextTemporaryPath(const fs::path& file) {
    return temporaryPath(file, ::getpid(), temporaryCounter.load());
}

bool writeFileAtomically(const fs::path& file, std::string_view bytes, std::string* error,
                         unsigned newFileMode) {
    if (file.empty() || !file.has_filename()) {
        setError(error, "no file name given");
        return false;
    }
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            setError(error, "cannot create folder " + folder.string() + ": " + ec.message());
            return false;
        }
    }
    removeStaleTemporaries(file);

    // An old file's mode is set on the temporary file before anything is written; until then it is the
    // owner's alone. A new file is created with the mode asked for, less the umask.
    const std::optional<mode_t> mode = keptMode(file);
    std::string reason;
    fs::path temp;
    const int fd = createTemporary(file, mode ? 0600 : static_cast<mode_t>(newFileMode), temp, reason);
    if (fd < 0) {
        setError(error, reason);
        return false;
    }
    if (!fillTemporary(fd, temp, bytes, mode, reason)) {
        ::unlink(temp.c_str());
        setError(error, reason);
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        setError(error, "cannot replace " + file.string() + ": " + errnoText(code));
        return false;
    }
    syncFolder(folder);
    return true;
}

bool readWholeFile(const fs::path& file, std::string& bytes, std::string* error, ReadFailure* failure,
                   std::uint64_t maxBytes) {
    bytes.clear();
    const auto fail = [&](ReadFailure kind, std::string text) {
        bytes.clear();
        if (failure) *failure = kind;
        setError(error, std::move(text));
        return false;
    };
    if (failure) *failure = ReadFailure::None;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT) return fail(ReadFailure::NotFound, file.string() + " does not exist");
        return fail(ReadFailure::Unreadable, "cannot open " + file.string() + ": " + errnoText(code));
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(ReadFailure::NotAFile, file.string() + (S_ISDIR(st.st_mode) ? " is a folder, not a file"
                                                                                    : " is not a regular file"));
        if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
            return fail(ReadFailure::TooLarge, file.string() + " is " + std::to_string(st.st_size) +
                                                   " bytes, more than the " + std::to_string(maxBytes) +
                                                   " it may take; it was not read");
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
            // A file that grows while it is read stops one buffer past the limit, not at the end of the disk.
            if (bytes.size() > maxBytes)
                return fail(ReadFailure::TooLarge, file.string() + " grew past " + std::to_string(maxBytes) +
                                                       " bytes, the most it may take, while it was read");
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        return fail(ReadFailure::Unreadable, "cannot read " + file.string() + ": " + errnoText(errno));
    }
    return true;
}

bool moveAsideNumbered(const fs::path& file, std::string_view suffix, int keep, fs::path* movedTo,
                       std::string* error) {
    std::vector<fs::path> names;
    for (int i = 0; i < keep; ++i) {
        std::string name = file.string();
        name.append(suffix);
        if (i > 0) name.append(".").append(std::to_string(i));
        names.emplace_back(std::move(name));
    }
    for (const fs::path& name : names) {
        if (renameWithoutReplacing(file, name)) {
            if (movedTo) *movedTo = name;
            return true;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) {
            setError(error,
                     "cannot move " + file.string() + " to " + name.string() + ": " + errnoText(errno));
            return false;
        }
    }
    // Every name is taken: the copy changed longest ago makes room (folders are never replaced).
    const fs::path* oldest = nullptr;
    timespec oldestTime{};
    for (const fs::path& name : names) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (!oldest || st.st_mtim.tv_sec < oldestTime.tv_sec ||
            (st.st_mtim.tv_sec == oldestTime.tv_sec && st.st_mtim.tv_nsec < oldestTime.tv_nsec)) {
            oldest = &name;
            oldestTime = st.st_mtim;
        }
    }
    if (!oldest) {
        setError(error, "cannot move " + file.string() + " aside: all " + std::to_string(keep) +
                            " names for it are taken by folders");
        return false;
    }
    if (::rename(file.c_str(), oldest->c_str()) != 0) {
        setError(error, "cannot move " + file.string() + " to " + oldest->string() + ": " + errnoText(errno));
        return false;
    }
    if (movedTo) *movedTo = *oldest;
    return true;
}

} // namespace grim
