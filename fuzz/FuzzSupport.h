#pragma once
// What the fuzz targets share: the check that ends a run on a broken promise, a scratch folder for the
// readers that take files, and the game's shipped templates and animator controllers, which fuzzed level
// and template files refer to, with the items and recipes.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/DataAssetLibrary.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/animation/AnimatorLibrary.h"

namespace grim::fuzz {

// libFuzzer reports an abort as a crash, with the input that caused it.
inline void require(bool condition) {
    if (!condition) std::abort();
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own below TMPDIR (./grim fuzz points it at a folder of the campaign), else
// in /dev/shm where the system has it, so the atomic replacement's flushes cost nothing. Removed when the
// process ends normally; parallel runs each get their own.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        const bool inMemory = !std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec);
        const std::filesystem::path base =
            inMemory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        path_ = base / ("grimlight-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` to `name` inside the folder (creating folders on the way) and gives its path.
    std::filesystem::path put(const std::filesystem::path& name, std::string_view bytes) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        require(writeFileAtomically(file, bytes));
        return file;
    }

private:
    std::filesystem::path path_;
};

inline ScratchFolder& scratch() {
    static ScratchFolder folder;
    return folder;
}

// The content folder the game ships, read once per process.
struct ShippedContent {
    NullLogger log;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    AnimatorLibrary animators{std::filesystem::path(GRIM_CONTENT_DIR) / "animators"};
    DataAssetLibrary assets{std::filesystem::path(GRIM_CONTENT_DIR)};

    // A scene's services with these; the scene makes up the rest.
    SceneServices services() {
        return {.log = &log, .templates = &templates, .animators = &animators, .assets = &assets};
    }
    // The level loader's check of animator controller and data asset ids, as a level's own.
    std::string checkAsset(const std::string& id) {
        std::string why = animators.checkAsset(id);
        return why.empty() ? assets.checkAsset(id) : why;
    }
};

inline ShippedContent& shipped() {
    static ShippedContent content;
    return content;
}

// Every problem a file reader reports names the file it came from.
template <class Lines> void requireLabelled(const Lines& errors, std::string_view label) {
    require(!errors.empty());
    for (const std::string& e : errors)
        require(e.starts_with(label) && e.substr(label.size()).starts_with(": "));
}

} // namespace grim::fuzz
