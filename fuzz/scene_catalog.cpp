// The scene build list (scenes/index.json) on arbitrary bytes: refused with a reason naming the file, or
// a list whose numbers and names map onto each other and whose level files all lie in the list's folder.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/SceneCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace grim;
    const auto file = fuzz::scratch().put("scenes/index.json", fuzz::textOf(data, size));
    SceneCatalog catalog;
    std::string error;
    if (!catalog.load(file, error)) {
        fuzz::require(error.starts_with("index.json: "));
        return 0;
    }
    fuzz::require(error.empty() && catalog.count() == static_cast<int>(catalog.names().size()));
    for (int number = 0; number < catalog.count(); ++number) {
        const auto name = catalog.nameOf(number);
        fuzz::require(name && SceneCatalog::validName(*name) && catalog.numberOf(*name) == number);
        const auto level = catalog.fileOf(*name);
        fuzz::require(level && level->parent_path() == file.parent_path() && level->stem() == *name);
    }
    fuzz::require(!catalog.nameOf(-1) && !catalog.nameOf(catalog.count()));
    fuzz::require(!catalog.fileOf("../index") && !catalog.fileOf(""));
    return 0;
}
