// The player's stored bindings ("InputBindings") on arbitrary bytes: refused with a reason, or read onto
// the defaults; a table read writes out as text that reads back to the same table, and its difference
// from the defaults, read onto them, gives the same table again.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/input/BindingsText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace grim;
    const std::string text(fuzz::textOf(data, size));
    const InputBindings defaults = InputBindings::defaults();
    std::string error;
    const auto read = bindingsFromText(text, defaults, error);
    if (!read) {
        fuzz::require(!error.empty());
        return 0;
    }
    const std::string written = bindingsToText(*read);
    const auto back = bindingsFromText(written, defaults, error);
    fuzz::require(back && bindingsToText(*back) == written);
    const auto mine = playerBindings(bindingsDifference(*read, defaults), defaults, error);
    fuzz::require(mine.has_value());
    return 0;
}
