#pragma once
// Writing and reading one item container record (platform/nrbf/SaveRecords) as a file of the player's
// data folder. Files are replaced whole (DataFiles::write), so a failed or interrupted write leaves the
// old file as it was. A read tells a file that is not there from one that holds no readable record
// (damaged: cut short, another record, too large) and from one that could not be read at all (no
// permission, an input/output error), which says nothing about what it holds.
#include <string>
#include <string_view>

#include "platform/nrbf/SaveRecords.h"

namespace grim {

class DataFiles;

namespace BinaryFileStore {

enum class ReadStatus { Loaded, NoFile, Damaged, Unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::NoFile;
    ItemContainerSaveData record;
    std::string error; // why, when Damaged or Unreadable
};

// Replaces the file `name` with the record. False with the reason; the old file then stays.
bool WriteToBinaryFile(const DataFiles& files, std::string_view name, const ItemContainerSaveData& record,
                       std::string* error = nullptr);
// Reads the record of the file `name` (at most kMaxSaveFileBytes).
ReadResult ReadFromBinaryFile(const DataFiles& files, std::string_view name);

// Whether `name` is a regular file larger than any save the game writes (kMaxSaveFileBytes): a read that
// failed on such a file failed on its size, so the file is damaged rather than unreadable.
bool IsTooLarge(const DataFiles& files, std::string_view name);
// Moves the file `name` aside under "<file><suffix>" (then ".1" ... up to `keep` names, never over
// anything); the name it got goes to `movedTo` (its file name only).
bool SetAside(const DataFiles& files, std::string_view name, std::string_view suffix, int keep,
              std::string* movedTo = nullptr, std::string* error = nullptr);

} // namespace BinaryFileStore
} // namespace grim
