// Template files on arbitrary text: read as one object tree (with the shipped templates it may place and
// the shipped animator controllers it may name), then copied twice into a running scene, which runs a few
// frames. A tree with errors reports each, naming the file, and leaves the storage scene empty; a tree read
// counts exactly the objects it holds against the loader's limits.
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Json.h"
#include "platform/LevelLoader.h"
#include "platform/Scene.h"

namespace {

std::size_t objectsIn(const grim::GameObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.children()) count += objectsIn(*child);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace grim;
    using fuzz::require;
    constexpr std::string_view kLabel = "fuzz.json";
    Value document;
    std::string why;
    if (!parseJson(fuzz::textOf(data, size), document, why)) return 0;

    auto& content = fuzz::shipped();
    LevelLoader loader(&content.templates);
    loader.assetCheck = [&content](const std::string& id) { return content.checkAsset(id); };
    Scene storage("templates");
    std::vector<std::string> errors;
    const TemplateTree tree = loader.loadTemplate(kLabel, document, storage, errors);
    const GameObject* root = tree.root;
    if (!root) {
        require(storage.roots().empty());
        fuzz::requireLabelled(errors, kLabel);
        return 0;
    }
    require(errors.empty() && storage.roots().size() == 1 && storage.roots().front().get() == root);
    require(tree.objects == objectsIn(*root)); // what the loader counted against its limit is what it built

    Scene scene("Fuzz", content.services());
    scene.begin();
    scene.instantiate(*root, Vec3{1, 0, 2}, Quat{});
    GameObject& second = scene.instantiate(*root, Vec3{-3, 1, 0}, Quat{});
    require(second.childCount() == root->childCount());
    for (int i = 0; i < 4; ++i) scene.frame(1.0f / 60);
    return 0;
}
