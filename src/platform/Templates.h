#pragma once
// Stored object trees ("prefabs/z5" is content/templates/prefabs/z5.json) that the game copies into a
// scene: effects, pick-ups, zombies, wrecks. Each is read once, on first use, into a holding scene that
// never runs; Scene::instantiate copies from there.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LevelLoader.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace grim {

// What asking for a template gave: its tree, or why not.
struct TemplateLoad {
    const TemplateTree* tree = nullptr; // null when refused
    bool overLimits = false;            // refused only for the limits it was asked within
    explicit operator bool() const { return tree != nullptr; }
};

class TemplateLibrary {
public:
    TemplateLibrary(std::filesystem::path folder, Logger& log);

    // The stored tree of template `id`, loaded on first use; nullptr (with a log line) when there is no
    // such template, its file has errors or its tree is over the limits of one load.
    const GameObject* get(std::string_view id);
    // Template `id` for a copy whose root stands at `limits.level` and may create `limits.objects` more:
    // loaded now if need be; refused, with every problem in `errors`, when its file has errors or the copy
    // would go over those limits. A file's errors are remembered; going over the limits is not, since the
    // same template may fit a shallower or smaller place.
    TemplateLoad load(std::string_view id, std::vector<std::string>& errors, const LoadLimits& limits = {});

    // Ids are paths below the templates folder made of letters, digits, '_', '-' and '/': never absolute,
    // never "..", so an id from level data or a save file cannot reach outside the folder.
    static bool validId(std::string_view id);
    const std::filesystem::path& folder() const { return folder_; }

private:
    TemplateLoad withinLimits(const TemplateTree& tree, const LoadLimits& limits, std::vector<std::string>& errors) const;

    std::filesystem::path folder_;
    Logger& log_;
    Scene storage_;
    std::map<std::string, TemplateTree, std::less<>> loaded_;
    std::map<std::string, std::vector<std::string>, std::less<>> failed_;
    std::vector<std::string> loading_; // ids being read now, outermost first, to refuse templates in a loop
};

} // namespace grim
