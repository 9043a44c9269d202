#pragma once
// Where the item files live: the file of the name N is N + ".dat" in the player's data folder
// (SceneServices::files), so "Inventory" is "Inventory.dat". A damaged file is set aside under
// "<file>.damaged" (then ".damaged.1" ... ".damaged.4", never over anything) before a fresh one is written.
#include <string>
#include <string_view>

#include "progress/BinaryFileStore.h"

namespace grim {

class DataFiles;

namespace ItemSaveIO {

inline constexpr std::string_view kExtension = ".dat";
inline constexpr std::string_view kDamagedSuffix = ".damaged";
inline constexpr int kDamagedCopiesKept = 5;

std::string FileNameOf(std::string_view name);

bool SaveItems(const DataFiles& files, const ItemContainerSaveData& record, std::string_view name,
               std::string* error = nullptr);
BinaryFileStore::ReadResult LoadItems(const DataFiles& files, std::string_view name);
// Moves the file of the name aside; the name it got goes to `movedTo` (relative to the data folder).
bool SetAside(const DataFiles& files, std::string_view name, std::string* movedTo = nullptr,
              std::string* error = nullptr);

} // namespace ItemSaveIO
} // namespace grim
