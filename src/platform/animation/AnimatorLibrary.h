#pragma once
// The game's animator controllers ("animators/zombie" is <folder>/zombie.json, the folder being
// content/animators), each parsed once, on first use, and shared by every animator that names it. A
// controller with errors is remembered as broken: it is not read again, and its problems are logged once.
// Owned by whoever runs the game (the app, a test) and reached through SceneServices::animators; a scene
// given none has a library without a folder, which knows only what is added to it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/animation/AnimatorController.h"

namespace grim {

class AnimatorLibrary {
public:
    static constexpr std::string_view kIdPrefix = "animators/";

    explicit AnimatorLibrary(std::filesystem::path folder = {});
    AnimatorLibrary(const AnimatorLibrary&) = delete;
    AnimatorLibrary& operator=(const AnimatorLibrary&) = delete;

    // The controller `id` names, read on first use; nullptr when it is missing or broken, with its
    // problems in `log` the first time.
    const AnimatorController* get(std::string_view id, Logger& log);
    // Reads controller `id` now; false with every problem in `errors`.
    bool load(std::string_view id, std::vector<std::string>& errors);
    // For the level loader's asset check: an empty text when `id` is not a controller id (it names some
    // other kind of asset) or names a controller that reads, else why not, in one line.
    std::string checkAsset(std::string_view id);
    // Adds controller `id` from JSON text instead of its file (tests, tools); false with its problems.
    bool add(std::string_view id, std::string_view json, std::vector<std::string>& errors);

    static bool isControllerId(std::string_view id) { return id.starts_with(kIdPrefix); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    struct Entry {
        std::unique_ptr<AnimatorController> controller; // null when broken
        std::vector<std::string> errors;
        bool reported = false;
    };
    Entry& entry(std::string_view id);
    Entry read(std::string_view id) const;

    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace grim
