// grimlight: the game's executable. Until the desktop window lands, it runs a scene headless at a fixed
// frame time and prints a summary; the same runner serves tests, benchmarks and soak runs later.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/DataFolder.h"
#include "platform/LevelLoader.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneCatalog.h"
#include "platform/Templates.h"

namespace {

struct Options {
    bool headless = false;
    std::string scene;
    int frames = 600;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir = GRIM_CONTENT_DIR;
};

int run(const Options& options) {
    namespace fs = std::filesystem;
    std::optional<fs::path> dataOverride;
    if (!options.dataDir.empty()) dataOverride = fs::path(options.dataDir);
    const fs::path data = grim::resolveDataFolder(dataOverride);
    std::error_code ec;
    fs::create_directories(data, ec);
    auto log = grim::makeConsoleLogger(data / "grimlight.log");
    log->info("data folder: " + data.string());
    log->info("log file: " + (data / "grimlight.log").string());
    log->info("captures: " + (data / "captures").string());
    if (!options.headless) log->info("there is no game window yet: running the scene headless");

    grim::PreferenceStore prefs(data / grim::kPreferenceFileName, *log);
    grim::TemplateLibrary templates(fs::path(options.contentDir) / "templates", *log);
    grim::SceneCatalog catalog;
    std::string error;
    if (!catalog.load(fs::path(options.contentDir) / "scenes" / "index.json", error)) {
        log->error(error);
        return 1;
    }
    std::string sceneName = options.scene.empty() ? catalog.nameOf(0).value_or("") : options.scene;
    auto file = catalog.fileOf(sceneName);
    if (!file) {
        log->error("there is no scene \"" + sceneName + "\" in the build list");
        return 1;
    }

    grim::SceneServices services;
    services.log = log.get();
    services.prefs = &prefs;
    services.templates = &templates;
    grim::Scene scene(sceneName, services, options.seed);
    grim::LevelLoader loader(&templates);
    std::vector<std::string> errors;
    if (!loader.loadFile(*file, scene, errors)) {
        for (const auto& e : errors) log->error(e);
        return 1;
    }

    constexpr float kFrameTime = 1.f / 60.f;
    auto started = std::chrono::steady_clock::now();
    scene.begin();
    for (int i = 0; i < options.frames; ++i) scene.frame(kFrameTime);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::size_t objects = 0;
    scene.forEachObject([&](grim::GameObject&) { ++objects; });
    std::printf("scene            %s\n", sceneName.c_str());
    std::printf("frames           %d (%.2f s of game time)\n", options.frames, scene.time().time);
    std::printf("objects          %zu\n", objects);
    std::printf("live components  %zu\n", scene.liveComponentCount());
    std::printf("time per frame   %.4f ms\n", options.frames > 0 ? seconds * 1000.0 / options.frames : 0.0);
    prefs.Save();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Grimlight: a first-person zombie survival shooter"};
    Options options;
    app.set_version_flag("--version", std::string("grimlight ") + GRIM_VERSION);
    app.add_flag("--headless", options.headless, "run without a window at a fixed frame time");
    app.add_option("--scene", options.scene, "scene to run (a name from the build list; default: the first)");
    app.add_option("--frames", options.frames, "frames to run headless")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "seed of the random source");
    app.add_option("--data-dir", options.dataDir, "folder for settings, saves and logs (else GRIMLIGHT_DATA_DIR, "
                                                  "$XDG_DATA_HOME/grimlight, ~/.local/share/grimlight)");
    app.add_option("--content-dir", options.contentDir, "folder of the game's content");
    CLI11_PARSE(app, argc, argv);
    return run(options);
}
