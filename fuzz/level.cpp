// Level files on arbitrary text, with the shipped templates and animator controllers. The first byte picks
// what is done with the rest:
//   even  read into a staging scene (LevelLoader): a file is loaded whole or reports every problem, each
//         naming the file, and then adds nothing;
//   odd   run as a level (LevelWorld: physics, navigation, animation, interface events) for a few frames
//         at a fixed frame time, so what the loader accepts must also survive coming to life.
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/LevelWorld.h"
#include "platform/LevelLoader.h"
#include "platform/Scene.h"

namespace {

using namespace grim;
using fuzz::require;

constexpr std::string_view kLabel = "fuzz.json";
constexpr int kFrames = 8;
constexpr float kFrameTime = 1.0f / 60;

void readIntoScene(std::string_view text) {
    auto& content = fuzz::shipped();
    Scene scene("Fuzz", content.services());
    LevelLoader loader(&content.templates);
    loader.assetCheck = [&content](const std::string& id) { return content.checkAsset(id); };
    std::vector<std::string> errors;
    if (loader.loadText(kLabel, text, scene, errors)) {
        require(errors.empty());
        return;
    }
    require(scene.roots().empty());
    require(errors.size() <= LevelLoader::kMaxErrors + 1); // the last one saying there were too many
    fuzz::requireLabelled(errors, kLabel);
}

void runAsLevel(std::string_view text) {
    auto& content = fuzz::shipped();
    const auto file = fuzz::scratch().put("scenes/fuzz.json", text);
    std::vector<std::string> errors;
    auto world = LevelWorld::load(file, "Fuzz", content.services(), 1, errors);
    if (!world) {
        fuzz::requireLabelled(errors, kLabel);
        return;
    }
    world->begin();
    for (int i = 0; i < kFrames; ++i) world->scene().frame(kFrameTime);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::textOf(data + 1, size - 1);
    if (data[0] % 2 == 0) readIntoScene(text);
    else runAsLevel(text);
    return 0;
}
