#pragma once
// A level ready to run: its scene with the engine systems every level has (physics, navigation, animation,
// the interface's pointer events), loaded from its file. The app, the scenario tests and the benchmarks all
// start levels through this one place, so they run the same world.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Value.h"

namespace grim {

class PhysicsWorld;
class NavigationSystem;
class UiEvents;
class TemplateLibrary;
class AnimatorLibrary;
class DataAssetLibrary;
class LevelLoader;
class StagedLevelRead;

class LevelWorld {
public:
    // The scene named `name` with `services` (physics and navigation are filled in here). Templates,
    // animator controllers and data assets not given in `services` come from the level's content folder
    // (the folder above its scenes folder). The level file is loaded whole or not at all: on failure,
    // nullptr with every problem in `errors`; a level naming a missing or broken animator controller or
    // data asset (an item, a recipe) fails so too.
    static std::unique_ptr<LevelWorld> load(const std::filesystem::path& levelFile, const std::string& name,
                                            SceneServices services, std::uint64_t seed,
                                            std::vector<std::string>& errors, Vec2 screenSize = {1280, 720});

    // load() in the two steps a background load takes. read: the file and its JSON, touching nothing but
    // the file (any thread); false with the problem in `error`. build: the scene, its systems and the
    // level's objects from what read gave (main thread: templates, controllers and assets are looked up).
    static bool read(const std::filesystem::path& levelFile, Value& level, std::string& error);
    static std::unique_ptr<LevelWorld> build(const std::filesystem::path& levelFile, const Value& level,
                                             const std::string& name, SceneServices services,
                                             std::uint64_t seed, std::vector<std::string>& errors,
                                             Vec2 screenSize = {1280, 720});
    // build in slices: the scene and its systems without objects, then the objects of `level` (which must
    // outlive the reading) a few top-level entries per makeObjects call, then finishObjects: false (and
    // nothing in the scene) on any error.
    static std::unique_ptr<LevelWorld> create(const std::filesystem::path& levelFile, const std::string& name,
                                              SceneServices services, std::uint64_t seed,
                                              Vec2 screenSize = {1280, 720});
    void startObjects(const Value& level, std::vector<std::string>& errors);
    bool makeObjects(std::size_t entries); // true once every entry is made
    bool finishObjects();
    ~LevelWorld();

    Scene& scene() { return *scene_; }
    PhysicsWorld& physics() { return *physics_; }
    NavigationSystem& navigation() { return *navigation_; }
    UiEvents& ui() { return *ui_; }

    // Brings the level to life (creation steps; the navigation mesh is cut from the level's geometry,
    // unless a cut was installed beforehand: NavigationSystem::gatherStaticGeometry / cut / install).
    void begin();

private:
    LevelWorld();
    // Declared before the scene: the scene's objects may use them until the scene is gone.
    std::unique_ptr<TemplateLibrary> ownTemplates_;
    std::unique_ptr<AnimatorLibrary> ownAnimators_;
    std::unique_ptr<DataAssetLibrary> ownAssets_;
    std::unique_ptr<Scene> scene_;
    std::filesystem::path file_;
    std::unique_ptr<LevelLoader> loader_;   // while the objects are made
    std::unique_ptr<StagedLevelRead> read_; // the same
    PhysicsWorld* physics_ = nullptr;
    NavigationSystem* navigation_ = nullptr;
    UiEvents* ui_ = nullptr;
};

} // namespace grim
