#pragma once
// The build list of scenes: content/scenes/index.json maps numbers to names, {"scenes": ["MainMenu", ...]}
// (the first is number 0). A scene name read from stored data is only ever looked up here, never used
// as a path of its own.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grim {

class SceneCatalog {
public:
    // Reads the list; false with a reason when the file is missing or malformed.
    bool load(const std::filesystem::path& indexFile, std::string& error);
    void setScenes(std::filesystem::path folder, std::vector<std::string> names);

    int count() const { return static_cast<int>(names_.size()); }
    std::optional<std::string> nameOf(int number) const;
    std::optional<int> numberOf(std::string_view name) const;
    // The level file of a listed scene; nothing for a name that is not in the list.
    std::optional<std::filesystem::path> fileOf(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

    // Scene names are letters, digits, '_' and '-'.
    static bool validName(std::string_view name);

private:
    std::filesystem::path folder_;
    std::vector<std::string> names_;
};

} // namespace grim
