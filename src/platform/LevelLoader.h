#pragma once
// Reads level files and template files (JSON) into scene objects, driven by the component reflection.
//
// A level file:
//   { "objects": [
//       { "name": "Player", "tag": "Player", "layer": "Player", "active": true,
//         "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//         "components": [ { "type": "GunScript", "roundsPerSecond": 10, "camera": "Player/Camera" } ],
//         "children": [ ... ] },
//       { "template": "prefabs/z5", "name": "Zombie1", "transform": { "position": [4, 0, 9] } } ] }
// A template file is one object (the same keys) whose references are paths below its own root.
//
// An object reference is the path of an object from the top level ("Player/Camera"); a component reference
// is the path of the object that carries the component. A file with any error adds nothing: each problem
// is reported as "<file>: <object path>: <Type>.<field>: <what is wrong>".
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace grim {

class Scene;
class GameObject;
class TemplateLibrary;
class TypeRegistry;

class LevelLoader {
public:
    explicit LevelLoader(TemplateLibrary* templates = nullptr);

    // An empty text when `id` names an asset that exists, else why not; by default every id is accepted.
    std::function<std::string(const std::string& id)> assetCheck;

    bool loadFile(const std::filesystem::path& file, Scene& scene, std::vector<std::string>& errors);
    bool loadText(std::string_view label, std::string_view json, Scene& scene, std::vector<std::string>& errors);
    bool loadValue(std::string_view label, const Value& level, Scene& scene, std::vector<std::string>& errors);

    // Reads one template object tree into `storage`; nullptr on errors.
    GameObject* loadTemplate(std::string_view label, const Value& object, Scene& storage,
                             std::vector<std::string>& errors);

    static constexpr std::size_t kMaxErrors = 50;

private:
    TemplateLibrary* templates_;
};

} // namespace grim
