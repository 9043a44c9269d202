// prefs.json on arbitrary bytes: the store reads it (or sets it aside as damaged and starts empty), saves,
// and a second store reading the saved file must hold exactly the same entries, kind and bits alike.
#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "platform/PreferenceStore.h"

namespace {

using namespace grim;
using Entry = std::variant<std::int32_t, std::uint32_t, std::string>; // an int, a float's bits, a text

// The entries as the store's public face shows them: a getter whose answer does not move with its default
// has found the entry's kind.
std::map<std::string, Entry> entriesOf(const PreferenceStore& store) {
    std::map<std::string, Entry> entries;
    for (const std::string& key : store.keys()) {
        if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
            entries.emplace(key, store.GetInt(key));
        } else if (const auto bits = std::bit_cast<std::uint32_t>(store.GetFloat(key, 0.f));
                   bits == std::bit_cast<std::uint32_t>(store.GetFloat(key, 1.f))) {
            entries.emplace(key, bits);
        } else {
            fuzz::require(store.GetString(key, "a") == store.GetString(key, "b"));
            entries.emplace(key, store.GetString(key));
        }
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch().put("prefs.json", fuzz::textOf(data, size));
    auto& log = fuzz::shipped().log;
    std::error_code ec;
    std::filesystem::remove(file.string() + ".damaged", ec);

    PreferenceStore first(file, log);
    const auto entries = entriesOf(first);
    fuzz::require(entries.size() == first.size());
    fuzz::require(first.Save());
    PreferenceStore second(file, log);
    fuzz::require(std::filesystem::exists(file)); // the saved file was not set aside as damaged
    fuzz::require(entriesOf(second) == entries);
    return 0;
}
