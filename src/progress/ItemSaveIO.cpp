#include "progress/ItemSaveIO.h"

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/DataFiles.h"

namespace grim::ItemSaveIO {

std::string FileNameOf(std::string_view name) {
    std::string file(name);
    file += kExtension;
    return file;
}

bool SaveItems(const DataFiles& files, const ItemContainerSaveData& record, std::string_view name,
               std::string* error) {
    return BinaryFileStore::WriteToBinaryFile(files, FileNameOf(name), record, error);
}

BinaryFileStore::ReadResult LoadItems(const DataFiles& files, std::string_view name) {
    return BinaryFileStore::ReadFromBinaryFile(files, FileNameOf(name));
}

bool SetAside(const DataFiles& files, std::string_view name, std::string* movedTo, std::string* error) {
    const auto path = files.pathOf(FileNameOf(name), error);
    if (!path) return false;
    std::filesystem::path moved;
    if (!moveAsideNumbered(*path, kDamagedSuffix, kDamagedCopiesKept, &moved, error)) return false;
    if (movedTo) *movedTo = moved.filename().string();
    return true;
}

} // namespace grim::ItemSaveIO
