#pragma once
// The plain key-value preference store: integers, floats and texts in one file of the data folder.
// Writes go to memory; Save() replaces the file atomically (the front end decides when: ProgressSaver).
// The store counts its changes, so a save is only needed when something really changed: writing the value
// an entry already holds changes nothing.
//
// Starting up, the file may be:
// - missing: the store starts empty, quietly;
// - damaged (not ours, cut short, of the wrong shape, too big, or a folder): it is moved aside to the
//   first free name of "<file>.damaged", "<file>.damaged.1", ... "<file>.damaged.4" (when all five are
//   taken, the copy changed longest ago is replaced; a folder of such a name is skipped, never replaced),
//   and the store starts empty, with a log line;
// - unreadable (no permission, an input/output error): that says nothing about its contents, so it is left
//   where it is, the store starts with defaults in memory, and it is read-only for this run: changes live
//   in memory, Save() refuses (with a log line and the reason) and the file is never overwritten.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/Log.h"

namespace grim {

// The preference file's name in the data folder.
constexpr const char* kPreferenceFileName = "prefs.json";
// The largest preference file the store reads back; Save() refuses to write a bigger one.
constexpr std::size_t kMaxPreferenceFileBytes = 16u << 20;
// How many damaged files are kept aside.
constexpr int kKeptDamagedFiles = 5;
// A new preference file is the player's own: readable by its owner only (an existing file keeps its mode).
constexpr unsigned kPreferenceFileMode = 0600;

// File format, one line, entries in key order:
//   {"version":1,"entries":{"key":{"int":5},"k2":{"float":0.5},"k3":{"text":"x"}}}
// Finite floats are the shortest decimal that reads back as the same float (so -0.0 and every bit
// survive); infinities and NaNs, which JSON numbers cannot hold, are written as {"floatBits":"7F800000"},
// the bit pattern in hex.
// Loading is all or nothing: one entry of the wrong shape or type marks the whole file damaged.
class PreferenceStore {
public:
    // A store that lives in memory only and never touches the disk (tests, benchmarks).
    PreferenceStore();
    // A store backed by `file`; reads it now if it exists. Never throws: a damaged file is moved aside and
    // an unreadable one makes the store read-only (see above); either way the store starts empty.
    PreferenceStore(std::filesystem::path file, Logger& log);

    // Each creates or replaces the entry; the kind of an entry is the kind last written.
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // The stored value, or the default when the key is missing or holds another kind.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;

    // True when an entry of any kind exists.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Forces the store to disk, in time linear in its size. Nothing is written when nothing changed since
    // the file was read or last written. False, with a log line and the reason in `reason`, when the file
    // could not be written, when the store is read-only, or when the file would be bigger than the store
    // reads back; the previous file is then left as it was, and the changes stay to be saved. A
    // memory-only store saves nothing and returns true.
    bool Save(std::string* reason = nullptr);

    // Whether something changed since the file was read or last saved.
    bool dirty() const { return generation_ != savedGeneration_; }
    // Counts every change; a save remembers the count it wrote.
    std::uint64_t generation() const { return generation_; }
    // Why this run may not write the file (it could not be read at start); empty when it may.
    const std::string& readOnlyReason() const { return readOnlyReason_; }

    const std::filesystem::path& file() const { return file_; }
    std::size_t size() const { return entries_.size(); }
    // Every key, in sorted order (the debug inspector, tests).
    std::vector<std::string> keys() const;

private:
    using Entry = std::variant<std::int32_t, float, std::string>;
    void set(const std::string& key, Entry value);
    void load();
    void setDamagedFileAside(const std::string& reason);
    void becomeReadOnly(const std::string& why);
    bool refuseSave(const std::string& why, std::string* reason);

    std::filesystem::path file_;
    Logger* log_ = nullptr;
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t generation_ = 0;
    std::uint64_t savedGeneration_ = 0;
    std::string readOnlyReason_;
};

} // namespace grim
