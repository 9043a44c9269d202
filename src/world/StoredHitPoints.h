#pragma once
// How the level's panels learn whether the player lives: the player's hit points as stored under the
// protected "HP" (missing or tampered reads as 0, which counts as dead). Keeps one protected store per
// reader, so its memory of the hashed keys lasts from frame to frame.
#include <optional>

#include "core/ProtectedPrefs.h"

namespace grim {

class Component;

class StoredHitPoints {
public:
    int read(const Component& reader);
    bool alive(const Component& reader) { return read(reader) >= 1; }

private:
    std::optional<ProtectedPrefs> store_;
};

} // namespace grim
