/*
 * Reads, writes, sets aside and deletes the single save file, reporting problems as status values
 * and reason texts. Load checks in order that the file can be read, parses as a record and holds a
 * finite point, and only then hands the position out.
 */
#include "progress/SavedGame.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/DataFiles.h"
#include "progress/BinaryFileStore.h"

namespace grim::SavedGame {

bool IsFinite(const SavedPosition& position) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
}

ReadResult Load(const DataFiles& files) {
    ReadResult result;
    std::string bytes;
    switch (files.read(kFile, bytes, kMaxSaveFileBytes, &result.error)) {
    case DataFiles::Read::NoFile:
        return result;
    case DataFiles::Read::Failed:
        // A file over the size limit counts as damaged, which lets the caller set it aside; other
        // read failures say nothing about the contents.
        result.status = BinaryFileStore::IsTooLarge(files, kFile) ? Status::Damaged : Status::Unreadable;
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
    // The backup is taken while the old bytes are still in kFile; with no readable file there is
    // nothing to copy and the save goes on.
    if (files.read(kFile, previous, kMaxSaveFileBytes, &why) == DataFiles::Read::Loaded) {
        if (!files.write(kBackupFile, previous, &why) && backupError) *backupError = why;
    }
    return files.write(kFile, writeSavedPosition(position), error);
}

bool SetAside(const DataFiles& files, std::string* movedTo, std::string* error) {
    return BinaryFileStore::SetAside(files, kFile, kDamagedSuffix, kDamagedCopiesKept, movedTo, error);
}

std::string SetAsideDamaged(const DataFiles& files, const std::string& readError,
                            std::string_view consequence) {
    std::string movedTo, why;
    std::string line = "the saved game is damaged (" + readError;
    const bool moved = SetAside(files, &movedTo, &why);
    // A read error of "bad record" gives "(bad record); it is kept as saves/" and the new name, or
    // "(bad record) and could not be moved aside" with the reason. The joining word before the
    // consequence follows the same choice.
    line += moved ? "); it is kept as saves/" + movedTo : ") and could not be moved aside (" + why + ")";
    if (!consequence.empty()) {
        line += moved ? " and " : "; ";
        line += consequence;
    }
    return line;
}

bool Delete(const DataFiles& files, std::string* error) {
    if (!files.exists(kFile)) return true;
    const auto path = files.pathOf(kFile, error);
    if (!path) return false;
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    // A file that vanished after the exists check sets no error, so it still counts as deleted.
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    return true;
}

} // namespace grim::SavedGame
