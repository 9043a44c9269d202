/*
 * Maps plain relative names to files under one folder and reads, writes or queries them there.
 * Each operation checks the name with isPlainName before it builds a path, and all but read do so
 * through pathOf. Problems come back as return values with optional text, and the file system
 * calls made here use the error_code forms instead of throwing.
 */
#include "platform/DataFiles.h"

#include <chrono>

#include "platform/AtomicFile.h"

namespace grim {

namespace fs = std::filesystem;

bool DataFiles::isPlainName(std::string_view name, std::string* error) {
    auto refuse = [&](const char* why) {
        if (error) *error = "\"" + std::string(name) + "\" is not a file name inside the data folder: " + why;
        return false;
    };
    if (name.empty()) return refuse("it is empty");
    if (name.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
    if (name.find('\\') != std::string_view::npos) return refuse("it holds a backslash");
    if (name.front() == '/') return refuse("it is absolute");
    std::size_t start = 0;
    // The loop runs while start equals the size too, which is what catches a trailing slash. For
    // "a/" the first part ends at 1 and start becomes 2, the size, so the next part is empty and
    // refused. For "a/b" start ends at 4, past the size of 3.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return refuse("it has an empty part");
        if (part == "." || part == "..") return refuse("it has a \".\" or \"..\" part");
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> DataFiles::pathOf(std::string_view name, std::string* error) const {
    if (!isPlainName(name, error)) return std::nullopt;
    if (!hasFolder()) {
        if (error) *error = "there is no data folder to keep \"" + std::string(name) + "\" in";
        return std::nullopt;
    }
    return folder_ / fs::path(std::string(name));
}

DataFiles::Read DataFiles::read(std::string_view name, std::string& bytes, std::uint64_t maxBytes,
                                std::string* error) const {
    // pathOf returns nullopt both for a bad name and for no folder. Here the two must differ,
    // Failed for the first and NoFile for the second, so they are tested one by one.
    if (!isPlainName(name, error)) return Read::Failed;
    if (!hasFolder()) return Read::NoFile;
    ReadFailure failure = ReadFailure::None;
    if (readWholeFile(folder_ / fs::path(std::string(name)), bytes, error, &failure, maxBytes)) return Read::Loaded;
    return failure == ReadFailure::NotFound ? Read::NoFile : Read::Failed;
}

bool DataFiles::write(std::string_view name, std::string_view bytes, std::string* error) const {
    const auto path = pathOf(name, error);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(path->parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot make the folder " + path->parent_path().string() + ": " + ec.message();
        return false;
    }
    return writeFileAtomically(*path, bytes, error);
}

bool DataFiles::exists(std::string_view name) const {
    const auto path = pathOf(name);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

std::optional<std::int64_t> DataFiles::modifiedAt(std::string_view name) const {
    const auto path = pathOf(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(*path, ec);
    if (ec) return std::nullopt;
    // The file clock's epoch is not fixed by the standard, so the time is converted to the system
    // clock before its seconds are counted.
    const auto utc = std::chrono::file_clock::to_sys(written);
    return std::chrono::duration_cast<std::chrono::seconds>(utc.time_since_epoch()).count();
}

} // namespace grim
