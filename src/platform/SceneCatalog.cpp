/*
 * Turns a scene index into an ordered list of names and answers lookups by number or by name from
 * it. Loading checks the whole document first and hands the result to setScenes only at the end,
 * so a failed load leaves the earlier folder and names in place. A path is built from a name only
 * after that name is found in the list.
 */
#include "platform/SceneCatalog.h"

#include <set>

#include "platform/AtomicFile.h"
#include "platform/Json.h"

namespace grim {

bool SceneCatalog::validName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

bool SceneCatalog::load(const std::filesystem::path& indexFile, std::string& error) {
    std::string text, why;
    Value doc;
    const std::string label = indexFile.filename().string();
    if (!readWholeFile(indexFile, text, &why)) {
        error = label + ": " + why;
        return false;
    }
    if (!parseJson(text, doc, why)) {
        error = label + ": " + why;
        return false;
    }
    const Value* scenes = doc.find("scenes");
    if (!scenes || !scenes->isArray()) {
        error = label + ": expected {\"scenes\": [names...]}";
        return false;
    }
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& s : scenes->asArray()) {
        if (!s.isString() || !validName(s.asString())) {
            error = label + ": a scene name must be letters, digits, '_' or '-', got " + s.describe();
            return false;
        }
        // A repeat is refused because numberOf returns the first match, so the second entry could
        // not be found by name.
        if (!seen.insert(s.asString()).second) {
            error = label + ": scene \"" + s.asString() + "\" is listed twice";
            return false;
        }
        names.push_back(s.asString());
    }
    // Scene files sit beside the index: content/scenes/index.json makes MainMenu resolve to
    // content/scenes/MainMenu.json.
    setScenes(indexFile.parent_path(), std::move(names));
    return true;
}

// Takes the names as given; the character and duplicate checks are in load.
void SceneCatalog::setScenes(std::filesystem::path folder, std::vector<std::string> names) {
    folder_ = std::move(folder);
    names_ = std::move(names);
}

std::optional<std::string> SceneCatalog::nameOf(int number) const {
    // Tested before the cast, which would turn -1 into a huge index.
    if (number < 0 || number >= count()) return std::nullopt;
    return names_[static_cast<std::size_t>(number)];
}

std::optional<int> SceneCatalog::numberOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<std::filesystem::path> SceneCatalog::fileOf(std::string_view name) const {
    if (!numberOf(name)) return std::nullopt;
    return folder_ / (std::string(name) + ".json");
}

} // namespace grim
