#pragma once
// Reads level files and template files (JSON) into scene objects, driven by the component reflection.
//
// A level file:
//   { "objects": [
//       { "name": "Player", "tag": "Player", "layer": "Player", "active": true,
//         "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//         "components": [ { "type": "GunScript", "roundsPerSecond": 10, "camera": "Player/Camera" } ],
//         "children": [ ... ] },
//       { "template": "prefabs/z5", "name": "Zombie1", "transform": { "position": [4, 0, 9] } },
//       { "template": "prefabs/door", "name": "RedDoor",
//         "set": [ { "object": "Hinge", "type": "door", "id": 2 } ] } ] }
// A template copy's "set" gives fields to components already in the copy ("object" is a path inside the
// copy, "." or left out for its root); references there are paths as everywhere in the file.
// A template file is one object (the same keys) whose references are paths below its own root.
//
// An object reference is the path of an object from the top level ("Player/Camera"); a component reference
// is the path of the object that carries the component. A file with any error adds nothing: each problem
// is reported as "<file>: <object path>: <Type>.<field>: <what is wrong>".
//
// Level data may come from anyone, so what one load builds is bounded (LoadLimits): how deep objects nest,
// counting a template copy as one level more than the entry that places it, so that a chain of templates
// cannot run the reader off the end of its stack; and how many objects it creates, every object of every
// template copy included, counted before each copy is made, so that templates fanning out into copies of
// each other are refused before they fill the memory.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace grim {

class Scene;
class GameObject;
class TemplateLibrary;
class TypeRegistry;

// What one load may still build. A template read for a copy inherits what the load placing it has left.
struct LoadLimits {
    static constexpr int kMaxNesting = 64;
    static constexpr std::size_t kMaxObjects = 200'000;

    int level = 0;                     // the nesting level the file's top object(s) stand at
    std::size_t objects = kMaxObjects; // objects it may still create
};

// A template tree as read: where it is stored and what a copy of it adds to a load.
struct TemplateTree {
    GameObject* root = nullptr; // nullptr when the file has errors or went over its limits
    int nesting = 0;            // levels below its root, a copy inside it counting one more
    std::size_t objects = 0;    // objects a copy of it creates
    std::string overLimits;     // why, when refused only for the level it was read at or the objects it had left
};

class LevelLoader {
public:
    explicit LevelLoader(TemplateLibrary* templates = nullptr);

    // An empty text when `id` names an asset that exists, else why not; by default every id is accepted.
    std::function<std::string(const std::string& id)> assetCheck;

    bool loadFile(const std::filesystem::path& file, Scene& scene, std::vector<std::string>& errors);
    bool loadText(std::string_view label, std::string_view json, Scene& scene, std::vector<std::string>& errors);
    bool loadValue(std::string_view label, const Value& level, Scene& scene, std::vector<std::string>& errors);

    // Reads one template object tree into `storage` within `limits`; no root on errors.
    TemplateTree loadTemplate(std::string_view label, const Value& object, Scene& storage,
                              std::vector<std::string>& errors, const LoadLimits& limits = {});

    static constexpr std::size_t kMaxErrors = 50;
    // Why a load went over its limits.
    static std::string tooDeep();
    static std::string tooManyObjects();

private:
  friend class StagedLevelRead;
  TemplateLibrary* templates_;
};

// A level read into a scene a few top-level entries at a time (a background load makes its objects over
// several frames). The objects wait in a staging scene: finish() binds every reference and moves them all
// into the scene, or, on any error, nothing. `loader` and `level` must outlive it.
class StagedLevelRead {
  public:
    StagedLevelRead(const LevelLoader& loader, std::string label, const Value& level,
                    std::vector<std::string>& errors);
    ~StagedLevelRead();
    StagedLevelRead(const StagedLevelRead&) = delete;
    StagedLevelRead& operator=(const StagedLevelRead&) = delete;

    // Reads up to `entries` more top-level entries; true once every entry is read.
    bool readSome(std::size_t entries);
    bool finish(Scene& scene);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace grim
