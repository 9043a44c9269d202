/*
 * Makes a level's world from its file, either in one go or in slices. load() chains read() and
 * build(), and build() itself runs create(), startObjects(), makeObjects() and finishObjects(),
 * the same calls a sliced load makes one by one. create() has to come first, because
 * startObjects() takes the libraries out of the scene's services. The loader and the staged read
 * live in the world only between startObjects() and finishObjects(), which drops both whether or
 * not the level was good.
 */
#include "core/LevelWorld.h"

#include "platform/AtomicFile.h"
#include "platform/DataAssetLibrary.h"
#include "platform/Json.h"
#include "platform/LevelLoader.h"
#include "platform/Templates.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiEvents.h"

namespace grim {

// Defined here, where the included headers complete the types that the class header only
// forward-declares; the unique_ptr members need them complete to delete what they own.
LevelWorld::LevelWorld() = default;
LevelWorld::~LevelWorld() = default;

std::unique_ptr<LevelWorld> LevelWorld::load(const std::filesystem::path& levelFile, const std::string& name,
                                              SceneServices services, std::uint64_t seed,
                                              std::vector<std::string>& errors, Vec2 screenSize) {
    Value level;
    std::string error;
    if (!read(levelFile, level, error)) {
        errors.push_back(error);
        return nullptr;
    }
    return build(levelFile, level, name, services, seed, errors, screenSize);
}

bool LevelWorld::read(const std::filesystem::path& levelFile, Value& level, std::string& error) {
    std::string text, why;
    const std::string label = levelFile.filename().string();
    // An unreadable file is never parsed, since || stops at the first failure, and `why` then
    // holds the reason of the part that failed.
    if (!readWholeFile(levelFile, text, &why) || !parseJson(text, level, why)) {
        error = label + ": " + why;
        return false;
    }
    return true;
}

std::unique_ptr<LevelWorld> LevelWorld::build(const std::filesystem::path& levelFile, const Value& level,
                                              const std::string& name, SceneServices services,
                                              std::uint64_t seed, std::vector<std::string>& errors,
                                              Vec2 screenSize) {
    auto world = create(levelFile, name, services, seed, screenSize);
    world->startObjects(level, errors);
    // Minus one becomes the largest size_t, so a single call covers all the entries and its result
    // needs no check.
    world->makeObjects(static_cast<std::size_t>(-1));
    if (!world->finishObjects()) return nullptr;
    return world;
}

std::unique_ptr<LevelWorld> LevelWorld::create(const std::filesystem::path& levelFile,
                                               const std::string& name, SceneServices services,
                                               std::uint64_t seed, Vec2 screenSize) {
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<LevelWorld> world(new LevelWorld());
    world->file_ = levelFile;
    world->scene_ = std::make_unique<Scene>(name, services, seed);
    Scene& scene = *world->scene_;
    // Two folders up from the file: content/scenes/a.json gives content.
    const std::filesystem::path content = levelFile.parent_path().parent_path();
    // The world owns a library made here and the scene gets only a bare pointer to it. `services`
    // was passed by value, so the caller's own set does not change.
    if (!services.templates) {
        world->ownTemplates_ = std::make_unique<TemplateLibrary>(content / "templates", scene.log());
        scene.services().templates = world->ownTemplates_.get();
    }
    if (!services.animators) {
        world->ownAnimators_ = std::make_unique<AnimatorLibrary>(content / "animators");
        scene.services().animators = world->ownAnimators_.get();
    }
    if (!services.assets) {
        world->ownAssets_ = std::make_unique<DataAssetLibrary>(content);
        scene.services().assets = world->ownAssets_.get();
    }
    // Systems step in the order they are added: physics first (its contacts feed the frame's updates),
    // then the agents walk, then the animators pose what moved, then the interface sees where things are.
    world->physics_ = &scene.addSystem<PhysicsWorld>(scene);
    world->navigation_ = &scene.addSystem<NavigationSystem>(scene);
    scene.addSystem<AnimationSystem>();
    world->ui_ = &scene.addSystem<UiEvents>(scene, screenSize);
    // Filled in before any object exists, as objects are made only after startObjects(), so they
    // can find both systems through the services.
    scene.services().physics = world->physics_;
    scene.services().navigation = world->navigation_;
    return world;
}

void LevelWorld::startObjects(const Value& level, std::vector<std::string>& errors) {
    loader_ = std::make_unique<LevelLoader>(scene_->services().templates);
    // A level naming a missing or broken animator controller or data asset does not load. Each library
    // answers only for its own ids and lets every other id pass.
    AnimatorLibrary* animators = scene_->services().animators;
    DataAssetLibrary* assets = scene_->services().assets;
    // An empty answer means no objection. The data assets are asked only when the animators have
    // none, and the first reason found is the one returned.
    loader_->assetCheck = [animators, assets](const std::string& id) {
        std::string why = animators->checkAsset(id);
        return why.empty() ? assets->checkAsset(id) : why;
    };
    read_ = std::make_unique<StagedLevelRead>(*loader_, file_.filename().string(), level, errors);
}

bool LevelWorld::makeObjects(std::size_t entries) {
    // With no read under way this answers true, so a loop that waits for true still ends;
    // finishObjects() then returns false.
    return !read_ || read_->readSome(entries);
}

bool LevelWorld::finishObjects() {
    const bool ok = read_ && read_->finish(*scene_);
    // The read was built on the loader, so it goes first. With read_ empty, a second
    // finishObjects() returns false and leaves the scene alone.
    read_.reset();
    loader_.reset();
    return ok;
}

void LevelWorld::begin() { scene_->begin(); }

} // namespace grim
