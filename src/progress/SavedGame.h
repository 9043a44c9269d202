#pragma once
// The saved game's position file, "saves/save.bot" in the player's data folder (SceneServices::files): one
// SavedPosition record. Writing keeps the previous save as "saves/save.bot.bak" first, so one bad save never
// costs the one before it. Reading refuses, as damaged, a file that holds no position record and one whose
// position is not finite (a NaN or an infinity would put the player nowhere); a damaged file is set aside
// under "saves/save.bot.damaged" (then ".damaged.1" ... ".damaged.4", never over anything).
#include <string>
#include <string_view>

#include "platform/nrbf/SaveRecords.h"

namespace grim {

class DataFiles;

namespace SavedGame {

inline constexpr std::string_view kFile = "saves/save.bot";
inline constexpr std::string_view kBackupFile = "saves/save.bot.bak";
inline constexpr std::string_view kDamagedSuffix = ".damaged";
inline constexpr int kDamagedCopiesKept = 5;

enum class Status {
    Loaded,
    NoFile,
    Damaged,    // not a position record, or a position that is not finite
    Unreadable, // could not be read at all (permissions, the disk): says nothing about its contents
};

struct ReadResult {
    Status status = Status::NoFile;
    SavedPosition position;
    std::string error; // why, when Damaged or Unreadable
};

ReadResult Load(const DataFiles& files);

// Copies the current save (when there is a readable one) to kBackupFile, then replaces the save with
// `position`. False with the reason when the save was not written; the old save then stays. A backup
// that could not be made does not stop the save: its reason goes to `backupError`.
bool Save(const DataFiles& files, const SavedPosition& position, std::string* error = nullptr,
          std::string* backupError = nullptr);

// Moves a damaged save aside; the name it got (relative to the "saves" folder) goes to `movedTo`.
bool SetAside(const DataFiles& files, std::string* movedTo = nullptr, std::string* error = nullptr);

// Sets a damaged save aside (SetAside) and returns the log line that says so: the read's reason, where
// the file went or why it could not be moved, then `consequence` (what the game does instead) if given.
std::string SetAsideDamaged(const DataFiles& files, const std::string& readError,
                            std::string_view consequence = {});

// Deletes the save (not its backup). True when there is none afterwards.
bool Delete(const DataFiles& files, std::string* error = nullptr);

bool IsFinite(const SavedPosition& position);

} // namespace SavedGame
} // namespace grim
