#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace grim {

namespace fs = std::filesystem;

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string errnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

// Makes the rename itself durable: without this a power cut can forget the new directory entry.
// Best effort; the file's own contents are already on disk.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes all of `bytes` to `path`, flushed to the disk. On failure the reason is in `error`.
bool writeAndSync(const fs::path& path, std::string_view bytes, std::string& error) {
    std::FILE* out = std::fopen(path.c_str(), "wbe");
    if (!out) {
        error = "cannot create " + path.string() + ": " + errnoText(errno);
        return false;
    }
    bool ok = true;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        error = "cannot write " + path.string() + ": " + errnoText(errno);
        ok = false;
    }
    if (ok && std::fflush(out) != 0) {
        error = "cannot write " + path.string() + ": " + errnoText(errno);
        ok = false;
    }
    if (ok && ::fsync(fileno(out)) != 0) {
        error = "cannot flush " + path.string() + " to disk: " + errnoText(errno);
        ok = false;
    }
    if (std::fclose(out) != 0 && ok) {
        error = "cannot close " + path.string() + ": " + errnoText(errno);
        ok = false;
    }
    return ok;
}

} // namespace

bool writeFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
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

    fs::path temp = file;
    temp += ".tmp";
    // A leftover from an interrupted save (or a stray read-only file) must not stop this one.
    fs::remove(temp, ec);

    std::string reason;
    if (!writeAndSync(temp, bytes, reason)) {
        fs::remove(temp, ec);
        setError(error, reason);
        return false;
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        const int code = errno;
        fs::remove(temp, ec);
        setError(error, "cannot replace " + file.string() + ": " + errnoText(code));
        return false;
    }
    syncFolder(folder);
    return true;
}

bool readWholeFile(const fs::path& file, std::string& bytes, std::string* error) {
    bytes.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        setError(error, file.string() + " does not exist");
        return false;
    }
    if (status.type() == fs::file_type::directory) {
        setError(error, file.string() + " is a folder, not a file");
        return false;
    }
    std::FILE* in = std::fopen(file.c_str(), "rbe");
    if (!in) {
        setError(error, "cannot open " + file.string() + ": " + errnoText(errno));
        return false;
    }
    char buffer[16384];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    const bool failed = std::ferror(in) != 0;
    const int code = errno;
    std::fclose(in);
    if (failed) {
        bytes.clear();
        setError(error, "cannot read " + file.string() + ": " + errnoText(code));
        return false;
    }
    return true;
}

} // namespace grim
