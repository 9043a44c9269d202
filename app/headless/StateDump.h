#pragma once
// The end state of a headless run as JSON (grimlight --headless --state-out FILE), for tests and soak runs
// to check what a run did:
//   {"scene": "Level1", "frames": 3600, "gameTime": 60.0, "zombiesKilled": 2,
//    "player": {"path": "Player", "position": [x, y, z], "HP": 87, "died": false} or null,
//    "firearm": {"path": ".../Automat", "reserve": 210, "magazine": 12, "reloading": false} or null,
//    "zombies": [{"path": "Zombie2", "HP": 40.0, "dead": false, "position": [x, y, z]}, ...],
//    "tagged": [{"path": "Player/Camera", "tag": "MainCamera", "active": true}, ...]}
// "firearm" is the drawn one, with its reserve and magazine counters; "tagged" lists every object, switched
// on or off, whose tag is not "Untagged", in hierarchy order; "active" is whether it runs (it and every
// parent switched on). Members of an object come in name order.
#include <filesystem>
#include <string>

#include "platform/Scene.h"
#include "platform/Value.h"

namespace grim {

class StateDump {
public:
    // The state of `scene` after `frames` frames of the run, `zombiesKilled` of its zombies dead.
    static Value of(const Scene& scene, int frames, int zombiesKilled);
    // Writes it atomically (a reader never sees half a file); false with the reason in `error`.
    static bool write(const std::filesystem::path& file, const Value& state, std::string& error);
};

} // namespace grim
