#include "progress/SavedGame.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/DataFiles.h"

namespace grim::SavedGame {

bool IsFinite(const SavedPosition& position) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
}

namespace {
// A regular file that failed to read only because of its size is damaged: the game never writes one that
// large. Anything else that fails to read says nothing about what the file holds.
bool tooLarge(const DataFiles& files) {
    const auto path = files.pathOf(kFile);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return false;
    const auto size = std::filesystem::file_size(*path, ec);
    return !ec && size > kMaxSaveFileBytes;
}
} // namespace

ReadResult Load(const DataFiles& files) {
    ReadResult result;
    std::string bytes;
    switch (files.read(kFile, bytes, kMaxSaveFileBytes, &result.error)) {
    case DataFiles::Read::NoFile:
        return result;
    case DataFiles::Read::Failed:
        result.status = tooLarge(files) ? Status::Damaged : Status::Unreadable;
        return result;
    case DataFiles::Read::Loaded:
        break;
    }
    nrbf::Error error;
    auto position = readSavedPosition(bytes, &error);
    if (!position) {
        result.status = Status::Damaged;
        result.error = error.describe();
        return result;
    }
    if (!IsFinite(*position)) {
        result.status = Status::Damaged;
        result.error = "the saved position is not a finite point";
        return result;
    }
    result.status = Status::Loaded;
    result.position = std::move(*position);
    return result;
}

bool Save(const DataFiles& files, const SavedPosition& position, std::string* error,
          std::string* backupError) {
    std::string previous, why;
    if (files.read(kFile, previous, kMaxSaveFileBytes, &why) == DataFiles::Read::Loaded) {
        if (!files.write(kBackupFile, previous, &why) && backupError) *backupError = why;
    }
    return files.write(kFile, writeSavedPosition(position), error);
}

bool SetAside(const DataFiles& files, std::string* movedTo, std::string* error) {
    const auto path = files.pathOf(kFile, error);
    if (!path) return false;
    std::filesystem::path moved;
    if (!moveAsideNumbered(*path, kDamagedSuffix, kDamagedCopiesKept, &moved, error)) return false;
    if (movedTo) *movedTo = moved.filename().string();
    return true;
}

bool Delete(const DataFiles& files, std::string* error) {
    if (!files.exists(kFile)) return true;
    const auto path = files.pathOf(kFile, error);
    if (!path) return false;
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    return true;
}

} // namespace grim::SavedGame
