#pragma once
// The two records the game keeps in [MS-NRBF] files, with one-call reading and writing:
// - the saved position ("save.bot"), class "SaveAndLove+StringName";
// - an item container ("Inventory.dat", "Equipment.dat"), class "ItemContainerSaveData" holding an
//   "ItemSlotSaveData[]".
// Writing produces the very bytes a conforming writer produces for the record (class described once,
// later slots by class id, repeated id texts written once and referenced, empty slots as null runs).
// Reading accepts any conforming stream that holds the record, members taken by name, and checks the
// root class and every member's type; class records that leave their member types out are read with the
// game's own layouts of the three classes (see saveRecordClasses). Files are replaced whole (temporary
// file, flush, rename), so an interrupted save leaves the old file or the new one, never a truncated one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Nrbf.h"

namespace grim {

/// The library the game's records belong to (its name is written, never checked on reading).
inline constexpr std::string_view kSaveLibraryName =
    "Grimlight, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSavedPositionClass = "SaveAndLove+StringName";
inline constexpr std::string_view kItemContainerClass = "ItemContainerSaveData";
inline constexpr std::string_view kItemSlotClass = "ItemSlotSaveData";
inline constexpr std::string_view kItemSlotArrayClass = "ItemSlotSaveData[]";

/// Most slots an item container file may hold; a longer array is refused rather than allocated.
inline constexpr std::uint32_t kMaxSavedSlots = 65536;

/// Largest save file that is read, in bytes; a larger one is refused before any of it is read. The
/// biggest record the game writes, an item file of kMaxSavedSlots slots with distinct ids, takes about
/// 2 MiB; the rest is room for long ids.
inline constexpr std::uint64_t kMaxSaveFileBytes = 16u << 20;

/// Most bytes of item id text one item file may decode to, summed over its slots. Each slot gets its own
/// copy of its id, and a stream may refer every slot to one shared text, so without this a file of a
/// megabyte could decode to gigabytes. A file that writes each id out in full never comes near it (it
/// is four times kMaxSaveFileBytes); only sharing can, and such a file is refused (ErrorCode::TooLarge).
inline constexpr std::uint64_t kMaxItemIdTextBytes = 64u << 20;

/// The saved player position. Members keep the names they have in the file.
struct SavedPosition {
    std::optional<std::string> NameSave = "13";
    float x = 0;
    float y = 0;
    float z = 0;
    std::optional<std::string> scene; // never set by the game

    bool operator==(const SavedPosition&) const = default;
};

struct ItemSlotSaveData {
    std::optional<std::string> ItemID; // null is possible in a file, though the game never writes it
    std::int32_t Amount = 0;

    bool operator==(const ItemSlotSaveData&) const = default;
};

struct ItemContainerSaveData {
    std::vector<std::optional<ItemSlotSaveData>> SavedSlots; // one entry per slot; nullopt = empty slot

    bool operator==(const ItemContainerSaveData&) const = default;
};

// ---- bytes

/// The member types of the game's record classes (position, container, slot), as the game writes them:
/// what a reader needs for streams whose class records leave the types out.
std::span<const nrbf::KnownClass> saveRecordClasses();

std::string writeSavedPosition(const SavedPosition& position);
std::optional<SavedPosition> readSavedPosition(std::string_view bytes, nrbf::Error* error = nullptr);

std::string writeItemContainer(const ItemContainerSaveData& container);
std::optional<ItemContainerSaveData> readItemContainer(std::string_view bytes, nrbf::Error* error = nullptr);

// ---- files

/// Reads a save file of at most kMaxSaveFileBytes: a larger one is refused from its size alone, with
/// that size in the reason, and so is one that grows past the limit while it is read.
bool readSaveFile(const std::filesystem::path& file, std::string& bytes, std::string* error = nullptr);

enum class LoadStatus {
    Loaded,
    NoFile, // nothing saved yet: not an error
    Failed, // unreadable, damaged, or another record; `error` says why
};

template <typename Record>
struct LoadResult {
    LoadStatus status = LoadStatus::NoFile;
    Record record{};
    std::string error;
};

/// Replaces `file` whole, creating its folder if needed. False with a reason on failure; the old file
/// then stays as it was.
bool saveSavedPosition(const std::filesystem::path& file, const SavedPosition& position,
                       std::string* error = nullptr);
LoadResult<SavedPosition> loadSavedPosition(const std::filesystem::path& file);

bool saveItemContainer(const std::filesystem::path& file, const ItemContainerSaveData& container,
                       std::string* error = nullptr);
LoadResult<ItemContainerSaveData> loadItemContainer(const std::filesystem::path& file);

} // namespace grim
