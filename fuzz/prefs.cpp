// prefs.json on arbitrary bytes: the store reads it (or sets it aside as damaged and starts empty); what it
// holds, saved and read back, must be exactly the same entries, kind and bits alike.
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

// Writes every one of `entries` into `copy` by its kind.
void copyInto(PreferenceStore& copy, const std::map<std::string, Entry>& entries) {
    for (const auto& [key, entry] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&entry)) copy.SetInt(key, *i);
        else if (const auto* f = std::get_if<std::uint32_t>(&entry)) copy.SetFloat(key, std::bit_cast<float>(*f));
        else copy.SetString(key, std::get<std::string>(entry));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh folder each time: the store sets damaged files aside beside the file.
    const std::filesystem::path folder = fuzz::scratch().path() / "prefs";
    std::filesystem::remove_all(folder);
    const auto file = fuzz::scratch().put("prefs/prefs.json", fuzz::textOf(data, size));
    auto& log = fuzz::shipped().log;

    const PreferenceStore read(file, log);
    const auto entries = entriesOf(read);
    fuzz::require(entries.size() == read.size());

    // A store saves only what changed since it read its file, so the entries go through a second store,
    // whose save writes them all, and come back through a third.
    const auto copyFile = folder / "copy.json";
    {
        PreferenceStore copy(copyFile, log);
        copyInto(copy, entries);
        fuzz::require(copy.Save());
    }
    const PreferenceStore reread(copyFile, log);
    fuzz::require(entriesOf(reread) == entries);
    return 0;
}
