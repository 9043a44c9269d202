#pragma once
// The player's data folder as game code reaches it (SceneServices::files). Files are named by a relative
// name of plain parts joined by "/" ("Inventory.dat", "saves/save.bot"); a name that could leave the folder
// (absolute, "..", ".", empty parts, a backslash or a NUL) is refused, so no text read from level data or a
// save can make the game touch a file outside it. Writes replace the file whole (AtomicFile.h) and create
// the folders on the way; reads are bounded.
//
// The stand-in (no folder) keeps nothing: reads find no file and writes fail with a reason, so a test or a
// tool that gives no folder never touches the disk.
//
// Whoever keeps files of its own (the item files) subscribes to OnSaveRequested: the front end raises it
// before the game goes to the background, loses the focus or quits, since a phone may end the game without
// another word.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Event.h"

namespace grim {

class DataFiles {
  public:
    enum class Read { Loaded, NoFile, Failed };

    DataFiles() = default; // no folder
    explicit DataFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool hasFolder() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

    // Whether `name` is a plain relative name (see above); the reason goes to `error` when it is not.
    static bool isPlainName(std::string_view name, std::string* error = nullptr);
    // The file's path inside the folder; nullopt with the reason for a name that is not plain or when
    // there is no folder.
    std::optional<std::filesystem::path> pathOf(std::string_view name, std::string* error = nullptr) const;

    // Reads the whole file, refusing one over `maxBytes`. NoFile when it does not exist (or there is no
    // folder); Failed with the reason otherwise.
    Read read(std::string_view name, std::string& bytes, std::uint64_t maxBytes,
              std::string* error = nullptr) const;
    // Replaces the file whole. False with the reason; the old file then stays as it was.
    bool write(std::string_view name, std::string_view bytes, std::string* error = nullptr) const;
    bool exists(std::string_view name) const;
    // When the file was last written, in seconds since 1970 (UTC); nullopt when it does not exist.
    std::optional<std::int64_t> modifiedAt(std::string_view name) const;

    Event<> OnSaveRequested;
    // Asks every subscriber to write what it keeps now.
    void requestSave() const { OnSaveRequested.raise(); }

  private:
    std::filesystem::path folder_;
};

} // namespace grim
