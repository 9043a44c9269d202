/*
 * Turns item container records into bytes and back, leaving file access to DataFiles and reporting
 * failures by status and text. Reading has two stages: fetching the bytes, where a failure is
 * sorted by IsTooLarge, and decoding them, where a failure means damage. SetAside can then move a
 * file out of the way under a free name.
 */
#include "progress/BinaryFileStore.h"

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/DataFiles.h"

namespace grim::BinaryFileStore {

bool WriteToBinaryFile(const DataFiles& files, std::string_view name, const ItemContainerSaveData& record,
                       std::string* error) {
    return files.write(name, writeItemContainer(record), error);
}

// A regular file that failed to read only because of its size is damaged: the game never writes one
// that large. Anything else that fails (permissions, a folder in its place, the disk) is unreadable.
bool IsTooLarge(const DataFiles& files, std::string_view name) {
    const auto path = files.pathOf(name);
    std::error_code ec;
    // The error code overloads report failure without throwing; a missing path or a folder yields
    // false, which a failed read then reports as Unreadable.
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return false;
    const auto size = std::filesystem::file_size(*path, ec);
    return !ec && size > kMaxSaveFileBytes;
}

bool SetAside(const DataFiles& files, std::string_view name, std::string_view suffix, int keep,
              std::string* movedTo, std::string* error) {
    const auto path = files.pathOf(name, error);
    if (!path) return false;
    std::filesystem::path moved;
    if (!moveAsideNumbered(*path, suffix, keep, &moved, error)) return false;
    if (movedTo) *movedTo = moved.filename().string();
    return true;
}

ReadResult ReadFromBinaryFile(const DataFiles& files, std::string_view name) {
    ReadResult result;
    std::string bytes;
    switch (files.read(name, bytes, kMaxSaveFileBytes, &result.error)) {
    case DataFiles::Read::NoFile:
        // The status is still its default, NoFile.
        return result;
    case DataFiles::Read::Failed:
        result.status = IsTooLarge(files, name) ? ReadStatus::Damaged : ReadStatus::Unreadable;
        return result;
    case DataFiles::Read::Loaded:
        break;
    }
    nrbf::Error error;
    auto record = readItemContainer(bytes, &error);
    // The bytes arrived whole, so a decoding failure is about the content.
    if (!record) {
        result.status = ReadStatus::Damaged;
        result.error = std::string(name) + ": " + error.describe();
        return result;
    }
    result.status = ReadStatus::Loaded;
    result.record = std::move(*record);
    return result;
}

} // namespace grim::BinaryFileStore
