/*
 * Keeps typed key-value entries in memory and moves them between a sorted map and one JSON file.
 * The file constructor runs load(), which reads the bytes, has decodeFile() check and decode all
 * of them into a separate map, and takes that map over only when it is complete. Setters and
 * deletes change memory and raise generation_ only on a real change; Save() encodes the map,
 * replaces the file and then records the generation it wrote, so equal counters mean nothing to
 * save. A failed load may set readOnlyReason_, and a non-empty reason makes each later Save()
 * refuse.
 */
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

namespace {

constexpr int kFormatVersion = 1;
constexpr const char* kDamagedSuffix = ".damaged";

// The memory-only store points log_ here, so log_ is never null and no call through it needs a
// check.
NullLogger nullLog;

// ---- Writing ---------------------------------------------------------------------------------------
// The file is written as one line straight into a string, entry by entry in key order: linear in the size
// of the store, and stopped as soon as it would pass the size the store reads back.

// Appends `text` as a JSON string. Text that is not UTF-8 is written with replacement characters, and
// `replaced` says so.
void appendString(std::string& out, const std::string& text, bool& replaced) {
    const json value(text);
    try {
        // The strict dump throws type_error on bytes that are not UTF-8. The append happens only
        // after dump() has returned, so `out` holds no half-written string when the handler starts
        // over.
        out += value.dump();
    } catch (const json::type_error&) {
        replaced = true;
        out += value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// 32 characters hold any 32-bit integer (11 at most, "-2147483648"), so the error code is not
// looked at.
template <class Number> void appendNumber(std::string& out, Number n) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, n);
    out.append(text, written.ptr);
}

// A finite double as the shortest text that reads back as it; always with a point or an exponent, so that
// it reads back as a number with a fraction ("-0.0" keeps its sign).
void appendDouble(std::string& out, double d) {
    // The shortest form of a finite double takes at most 24 characters, so it fits. Callers must
    // keep infinities and NaNs out, since their text is no JSON number.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, d);
    out.append(text, written.ptr);
    // to_chars writes 5.0 as "5", which becomes "5.0" here; "0.5" and "1e+20" already read back as
    // fractions and stay as they are.
    if (std::string_view(text, written.ptr - text).find_first_of(".e") == std::string_view::npos) out += ".0";
}

void appendFloat(std::string& out, float f) {
    // Compared as bits because == calls -0.0 and 0.0 equal and would miss a lost sign.
    const auto bits = std::bit_cast<std::uint32_t>(f);
    if (std::isfinite(f)) {
        // The shortest decimal that reads back as this float keeps the file readable ("0.1", not
        // "0.10000000149011612"); should it not survive the trip through a double, the exact double does.
        char text[32];
        // For 0.1f the text is "0.1", and the double 0.1 narrows to the same float, so it
        // survives. The largest float is the other case: its shortest text, 3.4028235e+38, is a
        // double slightly above FLT_MAX, which decodeEntry() would refuse, so the exact double is
        // written. The range test stands before the cast because narrowing an out-of-range double
        // is undefined.
        const auto written = std::to_chars(text, text + sizeof text, f);
        double shortest = 0;
        const bool survives = written.ec == std::errc() &&
                              std::from_chars(text, written.ptr, shortest).ec == std::errc() &&
                              std::fabs(shortest) <= FLT_MAX &&
                              std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == bits;
        out += "{\"float\":";
        appendDouble(out, survives ? shortest : static_cast<double>(f));
        out += '}';
        return;
    }
    // Eight digits and the closing zero. The width keeps leading zeros, because decodeFloatBits()
    // takes exactly eight characters.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", bits);
    out += "{\"floatBits\":\"";
    out += hex;
    out += "\"}";
}

// A template because the variant type is private to PreferenceStore and cannot be named here. On
// false, `out` holds an unfinished text that must be thrown away.
template <class Entries> bool encodeFile(const Entries& entries, std::string& out, bool& replaced) {
    constexpr std::string_view kEnd = "}}\n";
    out = "{\"version\":" + std::to_string(kFormatVersion) + ",\"entries\":{";
    bool first = true;
    for (const auto& [key, entry] : entries) {
        if (!first) out += ',';
        first = false;
        appendString(out, key, replaced);
        out += ':';
        if (const auto* i = std::get_if<std::int32_t>(&entry)) {
            out += "{\"int\":";
            appendNumber(out, *i);
            out += '}';
        } else if (const auto* f = std::get_if<float>(&entry)) {
            appendFloat(out, *f);
        } else {
            out += "{\"text\":";
            appendString(out, std::get<std::string>(entry), replaced);
            out += '}';
        }
        // Counts the closing text too, so a file that passes still fits once kEnd is added.
        // Checking after each entry means the string outgrows the limit by no more than one entry
        // before the work stops.
        if (out.size() + kEnd.size() > kMaxPreferenceFileBytes) return false;
    }
    out += kEnd;
    return true;
}

// The kinds are compared first: int 1 and float 1 are different entries, and the later
// std::get<float>(b) relies on both sides holding the same kind.
bool sameEntry(const auto& a, const auto& b) {
    if (a.index() != b.index()) return false;
    // Floats by their bits: -0.0 is not 0.0, and a NaN written again is no change.
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

bool decodeFloatBits(const std::string& text, float& out) {
    if (text.size() != 8) return false;
    std::uint32_t bits = 0;
    // Eight hex digits fill 32 bits exactly, so overflow cannot occur. The end pointer must be
    // checked as well: "7F80000G" parses without an error but stops before the G.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return false;
    out = std::bit_cast<float>(bits);
    return true;
}

// ---- Reading ---------------------------------------------------------------------------------------

// Keys in messages come from a file that may be anything; keep them short.
std::string shown(const std::string& key) {
    // Counted in bytes: a key of 40 is shown whole, one of 41 is cut to 40 and gets "...".
    constexpr std::size_t kLimit = 40;
    return '"' + (key.size() > kLimit ? key.substr(0, kLimit) + "..." : key) + '"';
}

// Decodes one {"kind":value} object. `out` is assigned only on success; each failure fills `why`
// with a message naming the key. The value is never converted to suit another kind, so a wrong
// type is an error.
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
        // The parser stores non-negative integers as unsigned and negative ones as signed, hence
        // two branches: 5 is taken here, -5 in the next one. 2147483648 fails the limit here and
        // is kept out of the next branch by its unsigned test, so it is refused; 5.0 is no integer
        // and fits neither.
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
            // Checked before the cast, which is undefined for a double outside the float range.
            // Whole numbers pass is_number() too, so {"float":5} loads as 5.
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
        // get_ref throws for a value that is not a string, so the type test has to come first.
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

// Returns false at the first thing wrong, possibly with some entries already added, so the caller
// passes a map it can discard.
template <class Entries>
bool decodeFile(const std::string& bytes, Entries& entries, std::string& why) {
    json root;
    // Only JSON errors are turned into "damaged". Running out of memory passes through to load(),
    // which then leaves the file alone instead of moving it aside.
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
    // encodeFile() writes just these two members, so anything else would be lost at the next save;
    // such a file counts as damaged.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "version" && it.key() != "entries") {
            why = "unknown member " + shown(it.key()) + " at the top level";
            return false;
        }
    }
    const auto version = root.find("version");
    // The type test precedes get(), which would throw on a text version. A version written as 1.0
    // is no integer and is refused.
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
        // The map's mapped_type gives access to the private variant type without naming it.
        typename Entries::mapped_type entry;
        if (!decodeEntry(it.key(), it.value(), entry, why)) return false;
        entries.emplace(it.key(), std::move(entry));
    }
    return true;
}

} // namespace

// ---- PreferenceStore -------------------------------------------------------------------------------

PreferenceStore::PreferenceStore() : log_(&nullLog) {}

// `log` is kept by address and must outlive the store. load() runs in the body, when all members
// have been initialised.
PreferenceStore::PreferenceStore(fs::path file, Logger& log) : file_(std::move(file)), log_(&log) { load(); }

// The count goes up last, after the entry is stored, and not at all for an equal value. It counts
// changes, not differences from the file: going from 5 to 6 and back to 5 adds two and leaves the
// store dirty.
void PreferenceStore::set(const std::string& key, Entry value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(key, std::move(value));
    } else {
        if (sameEntry(it->second, value)) return;
        it->second = std::move(value);
    }
    ++generation_;
}

// In all three setters the argument's type picks the kind of the entry, so a float set over an int
// replaces the kind as well.
void PreferenceStore::SetInt(const std::string& key, std::int32_t value) { set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { set(key, value); }

// get_if yields null for another kind, so there is no conversion: a key last written by SetFloat
// gives the default here, even if it holds 1.0.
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

// Deleting a missing key is no change and causes no later save.
void PreferenceStore::DeleteKey(const std::string& key) {
    if (const auto it = entries_.find(key); it != entries_.end()) {
        entries_.erase(it);
        ++generation_;
    }
}

void PreferenceStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    ++generation_;
}

std::vector<std::string> PreferenceStore::keys() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) result.push_back(entry.first);
    return result;
}

// Neither counter moves here, so the store is clean after loading, and also after a damaged file
// was set aside: no new file is written until something changes.
void PreferenceStore::load() {
    std::string bytes, why;
    ReadFailure failure = ReadFailure::None;
    try {
        if (readWholeFile(file_, bytes, &why, &failure, kMaxPreferenceFileBytes)) {
            // Decoded into a local map so that a bad entry halfway through leaves entries_ empty
            // rather than partly filled.
            decltype(entries_) loaded;
            if (!decodeFile(bytes, loaded, why)) return setDamagedFileAside(why);
            entries_ = std::move(loaded);
            return;
        }
    } catch (const std::exception& e) {
        // Out of memory, say: that says nothing about the file either.
        entries_.clear();
        // Puts an exception on the read-only path, so a file whose contents were never judged is
        // neither moved nor overwritten.
        failure = ReadFailure::Unreadable;
        why = e.what();
    }
    switch (failure) {
    case ReadFailure::NotFound: return; // the first run
    case ReadFailure::NotAFile:
    case ReadFailure::TooLarge: return setDamagedFileAside(why);
    default: return becomeReadOnly(why);
    }
}

// The reason doubles as the read-only flag that Save() tests, so it is stored before the log line,
// whose building may fail.
void PreferenceStore::becomeReadOnly(const std::string& why) {
    readOnlyReason_ = why;
    try {
        log_->warn("cannot read preferences file " + file_.string() + " (" + why +
                   "); starting with default preferences for this run; the file is left as it is and is not "
                   "overwritten");
    } catch (...) {
        // Out of memory while building the line: the store is read-only all the same.
    }
}

void PreferenceStore::setDamagedFileAside(const std::string& reason) {
    fs::path aside;
    std::string why;
    // After a successful move readOnlyReason_ stays empty, so a later Save() may create a fresh
    // file under the old name.
    const bool moved = moveAsideNumbered(file_, kDamagedSuffix, kKeptDamagedFiles, &aside, &why);
    // A damaged file that cannot be moved aside is not overwritten either: this run saves nothing.
    if (!moved) readOnlyReason_ = "it is damaged and could not be moved aside: " + why;
    try {
        if (moved)
            log_->warn("preferences file " + file_.string() + " is damaged (" + reason + "); moved it to " +
                       aside.string() + " and starting with empty preferences");
        else
            log_->warn("preferences file " + file_.string() + " is damaged (" + reason + "); " + why +
                       "; starting with empty preferences, and the file is not overwritten this run");
    } catch (...) {
        // Out of memory while building the line: the store still starts empty.
    }
}

// Returns false in every case, so Save() can return its result directly. The caller's reason is
// filled before logging and is kept even when the log line fails.
bool PreferenceStore::refuseSave(const std::string& why, std::string* reason) {
    if (reason) *reason = why;
    try {
        log_->warn("cannot save preferences to " + file_.string() + ": " + why);
    } catch (...) {
        // Out of memory while building the line: the save failed all the same.
    }
    return false;
}

bool PreferenceStore::Save(std::string* reason) {
    if (file_.empty()) return true;
    // Tested before dirty(), so a read-only store refuses even when nothing has changed.
    if (!readOnlyReason_.empty())
        return refuseSave("the file could not be read when the game started (" + readOnlyReason_ +
                              "), so it is not overwritten",
                          reason);
    if (!dirty()) return true;
    // The count that belongs to the entries about to be encoded. It reaches savedGeneration_ only
    // after the write succeeded, so any earlier return leaves the store dirty and the next Save()
    // tries again.
    const std::uint64_t saving = generation_;
    std::string bytes, why;
    bool replaced = false;
    try {
        // The whole text is built in memory first, so an oversized store or a failed allocation is
        // refused before the old file is touched.
        if (!encodeFile(entries_, bytes, replaced))
            return refuseSave("the preferences would take more than the " +
                                  std::to_string(kMaxPreferenceFileBytes) +
                                  " bytes the game reads back; the previous file is kept",
                              reason);
    } catch (const std::exception& e) {
        return refuseSave(e.what(), reason);
    }
    // Not a failure: the save goes on. Memory keeps the original bytes, while the next load will
    // see the replacement characters.
    if (replaced)
        log_->warn(
            "preferences: some key or text is not valid UTF-8 and is saved with replacement characters");
    if (!writeFileAtomically(file_, bytes, &why, kPreferenceFileMode)) return refuseSave(why, reason);
    savedGeneration_ = saving;
    return true;
}

} // namespace grim
