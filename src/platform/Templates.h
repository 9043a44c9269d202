#pragma once
// Stored object trees ("prefabs/z5" is content/templates/prefabs/z5.json) that the game copies into a
// scene: effects, pick-ups, zombies, wrecks. Each is read once, on first use, into a holding scene that
// never runs; Scene::instantiate copies from there.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace grim {

class TemplateLibrary {
public:
    TemplateLibrary(std::filesystem::path folder, Logger& log);

    // The stored tree of template `id`, loaded on first use; nullptr (with a log line) when there is no
    // such template or its file has errors.
    const GameObject* get(std::string_view id);
    // Loads template `id` now; false with every problem in `errors`.
    bool load(std::string_view id, std::vector<std::string>& errors);

    // Ids are paths below the templates folder made of letters, digits, '_', '-' and '/': never absolute,
    // never "..", so an id from level data or a save file cannot reach outside the folder.
    static bool validId(std::string_view id);
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    Logger& log_;
    Scene storage_;
    std::map<std::string, GameObject*, std::less<>> loaded_;
    std::map<std::string, std::vector<std::string>, std::less<>> failed_;
    std::set<std::string, std::less<>> loading_; // ids being read now, to refuse a template that contains itself
};

} // namespace grim
