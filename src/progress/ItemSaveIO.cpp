/*
 * Passes item records to and from BinaryFileStore, turning a bare name into a file name on the
 * way, so each call here takes "Inventory", not "Inventory.dat".
 */
#include "progress/ItemSaveIO.h"

#include "platform/DataFiles.h"

namespace grim::ItemSaveIO {

// The extension is added without a check: "Inventory.dat" would become "Inventory.dat.dat".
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
    return BinaryFileStore::SetAside(files, FileNameOf(name), kDamagedSuffix, kDamagedCopiesKept, movedTo,
                                     error);
}

} // namespace grim::ItemSaveIO
