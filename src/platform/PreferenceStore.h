#pragma once
// The plain key-value preference store: integers, floats and texts in one file of the data folder.
// Writes go to memory; Save() (and the owner at normal exit) replaces the file atomically.
// A damaged file is moved aside to "<file>.damaged" and the store starts empty, with a log line.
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

// File format: {"version":1,"entries":{"key":{"int":5},"k2":{"float":0.5},"k3":{"text":"x"}}}. Finite floats
// are the shortest decimal that reads back as the same float (so -0.0 and every bit survive); infinities
// and NaNs, which JSON numbers cannot hold, are written as {"floatBits":"7F800000"}, the bit pattern in hex.
// Loading is all or nothing: one entry of the wrong shape or type marks the whole file damaged.
class PreferenceStore {
public:
    // A store that lives in memory only and never touches the disk (tests, benchmarks).
    PreferenceStore();
    // A store backed by `file`; reads it now if it exists. Never throws: a file that cannot be read or
    // understood is moved aside (see above) and the store starts empty.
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

    // Forces the store to disk. False (and a log line) when the file could not be written; the previous
    // file is then left as it was. A memory-only store saves nothing and returns true.
    bool Save();

    const std::filesystem::path& file() const { return file_; }
    std::size_t size() const { return entries_.size(); }
    // Every key, in sorted order (the debug inspector, tests).
    std::vector<std::string> keys() const;

private:
    using Entry = std::variant<std::int32_t, float, std::string>;
    void load();
    void setDamagedFileAside(const std::string& reason);

    std::filesystem::path file_;
    Logger* log_ = nullptr;
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace grim
