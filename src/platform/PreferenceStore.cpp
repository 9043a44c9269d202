#include "platform/PreferenceStore.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"

namespace grim {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json; // for writing: keeps "version" first

namespace {

constexpr int kFormatVersion = 1;
// Far beyond any real preference file; a bigger one is not ours and is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

NullLogger nullLog;

// ---- Float encoding --------------------------------------------------------------------------------

ordered_json encodeFloat(float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    if (std::isfinite(f)) {
        // The shortest decimal that reads back as this float keeps the file readable ("0.1", not
        // "0.10000000149011612"); should it not survive the trip through a double, the exact double does.
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, f);
        double shortest = 0;
        if (written.ec == std::errc() &&
            std::from_chars(text, written.ptr, shortest).ec == std::errc() && std::fabs(shortest) <= FLT_MAX &&
            std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == bits)
            return {{"float", shortest}};
        return {{"float", static_cast<double>(f)}};
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", bits);
    return {{"floatBits", hex}};
}

bool decodeFloatBits(const std::string& text, float& out) {
    if (text.size() != 8) return false;
    std::uint32_t bits = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return false;
    out = std::bit_cast<float>(bits);
    return true;
}

// ---- Reading ---------------------------------------------------------------------------------------

// Keys in messages come from a file that may be anything; keep them short.
std::string shown(const std::string& key) {
    constexpr std::size_t kLimit = 40;
    return '"' + (key.size() > kLimit ? key.substr(0, kLimit) + "..." : key) + '"';
}

template <class Entry>
bool decodeEntry(const std::string& key, const json& value, Entry& out, std::string& why) {
    if (!value.is_object() || value.size() != 1) {
        why = "entry " + shown(key) + " is not an object with exactly one of int, float, floatBits, text";
        return false;
    }
    const auto member = value.begin();
    const std::string& kind = member.key();
    const json& v = member.value();
    if (kind == "int") {
        if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<std::int32_t>(v.get<std::uint64_t>());
            return true;
        }
        if (v.is_number_integer() && !v.is_number_unsigned()) {
            const auto n = v.get<std::int64_t>();
            if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
                out = static_cast<std::int32_t>(n);
                return true;
            }
        }
        why = "entry " + shown(key) + ": int is not a 32-bit integer";
        return false;
    }
    if (kind == "float") {
        if (v.is_number()) {
            const auto d = v.get<double>();
            if (std::fabs(d) <= FLT_MAX) {
                out = static_cast<float>(d);
                return true;
            }
        }
        why = "entry " + shown(key) + ": float is not a number in the float range";
        return false;
    }
    if (kind == "floatBits") {
        float f = 0;
        if (v.is_string() && decodeFloatBits(v.get_ref<const std::string&>(), f)) {
            out = f;
            return true;
        }
        why = "entry " + shown(key) + ": floatBits is not 8 hexadecimal digits";
        return false;
    }
    if (kind == "text") {
        if (v.is_string()) {
            out = v.get<std::string>();
            return true;
        }
        why = "entry " + shown(key) + ": text is not a string";
        return false;
    }
    why = "entry " + shown(key) + " has unknown kind " + shown(kind);
    return false;
}

template <class Entries>
bool decodeFile(const std::string& bytes, Entries& entries, std::string& why) {
    json root;
    try {
        root = json::parse(bytes);
    } catch (const json::exception& e) {
        why = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!root.is_object()) {
        why = "the top level is not an object";
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "version" && it.key() != "entries") {
            why = "unknown member " + shown(it.key()) + " at the top level";
            return false;
        }
    }
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != kFormatVersion) {
        why = "version is missing or not " + std::to_string(kFormatVersion);
        return false;
    }
    const auto list = root.find("entries");
    if (list == root.end() || !list->is_object()) {
        why = "entries is missing or not an object";
        return false;
    }
    for (auto it = list->begin(); it != list->end(); ++it) {
        typename Entries::mapped_type entry;
        if (!decodeEntry(it.key(), it.value(), entry, why)) return false;
        entries.emplace(it.key(), std::move(entry));
    }
    return true;
}

} // namespace

// ---- PreferenceStore -------------------------------------------------------------------------------

PreferenceStore::PreferenceStore() : log_(&nullLog) {}

PreferenceStore::PreferenceStore(fs::path file, Logger& log) : file_(std::move(file)), log_(&log) { load(); }

void PreferenceStore::SetInt(const std::string& key, std::int32_t value) { entries_.insert_or_assign(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { entries_.insert_or_assign(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    entries_.insert_or_assign(key, value);
}

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const { return entries_.find(key) != entries_.end(); }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (const auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void PreferenceStore::DeleteAll() { entries_.clear(); }

std::vector<std::string> PreferenceStore::keys() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) result.push_back(entry.first);
    return result;
}

void PreferenceStore::load() {
    try {
        std::error_code ec;
        if (fs::status(file_, ec).type() == fs::file_type::not_found) return; // first run
        if (const auto size = fs::file_size(file_, ec); !ec && size > kMaxFileBytes) {
            setDamagedFileAside("the file is " + std::to_string(size) + " bytes, far too big");
            return;
        }
        std::string bytes, why;
        if (!readWholeFile(file_, bytes, &why)) {
            setDamagedFileAside(why);
            return;
        }
        decltype(entries_) loaded;
        if (!decodeFile(bytes, loaded, why)) {
            setDamagedFileAside(why);
            return;
        }
        entries_ = std::move(loaded);
    } catch (const std::exception& e) {
        entries_.clear();
        setDamagedFileAside(e.what());
    }
}

void PreferenceStore::setDamagedFileAside(const std::string& reason) {
    fs::path aside = file_;
    aside += ".damaged";
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        // An older damaged copy of another kind (a folder, say) can block the rename; make room and retry.
        std::error_code ignored;
        fs::remove(aside, ignored);
        ec.clear();
        fs::rename(file_, aside, ec);
    }
    try {
        if (ec)
            log_->warn("preferences file " + file_.string() + " is damaged (" + reason + "); could not move it to " +
                       aside.string() + " (" + ec.message() + "); starting with empty preferences");
        else
            log_->warn("preferences file " + file_.string() + " is damaged (" + reason + "); moved it to " +
                       aside.string() + " and starting with empty preferences");
    } catch (...) {
        // Out of memory while building the line: the store still starts empty.
    }
}

bool PreferenceStore::Save() {
    if (file_.empty()) return true;
    std::string bytes, why;
    try {
        ordered_json list = ordered_json::object();
        for (const auto& [key, entry] : entries_) {
            if (const auto* i = std::get_if<std::int32_t>(&entry))
                list[key] = {{"int", *i}};
            else if (const auto* f = std::get_if<float>(&entry))
                list[key] = encodeFloat(*f);
            else
                list[key] = {{"text", std::get<std::string>(entry)}};
        }
        ordered_json root = ordered_json::object();
        root["version"] = kFormatVersion;
        root["entries"] = std::move(list);
        try {
            bytes = root.dump(2);
        } catch (const ordered_json::type_error& e) {
            // A key or text that is not UTF-8: save everything else rather than nothing.
            log_->warn("preferences: some key or text is not valid UTF-8 and is saved with replacement "
                       "characters (" + std::string(e.what()) + ")");
            bytes = root.dump(2, ' ', false, ordered_json::error_handler_t::replace);
        }
        bytes += '\n';
    } catch (const std::exception& e) {
        log_->warn("cannot save preferences to " + file_.string() + ": " + e.what());
        return false;
    }
    if (!writeFileAtomically(file_, bytes, &why)) {
        log_->warn("cannot save preferences to " + file_.string() + ": " + why);
        return false;
    }
    return true;
}

} // namespace grim
