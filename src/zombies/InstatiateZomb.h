#pragma once
// A spawn point: its pose in the level is where the zombie of the template "prefabs/z5" appears. The zombie
// is put on the navigation mesh (the nearest navigable point within kMeshReach; none: no zombie and a log
// line), none comes while the level's ZombieCap is full, and a point the player sees right now waits until
// it is out of view or kSightWaitSeconds have passed, so that zombies rarely pop up in plain view.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class InstatiateZomb : public Component {
    GRIM_COMPONENT(InstatiateZomb, Component)
public:
    static constexpr const char* kTemplate = "prefabs/z5";
    static constexpr float kMeshReach = 3;         // farthest a zombie is moved to reach the mesh
    static constexpr float kSightWaitSeconds = 3;  // longest a point in view holds its zombie back
    static constexpr float kEyeHeight = 1;         // the part of the zombie the player would see first

    // Spawns one zombie now, or as soon as the point is out of the player's view.
    void Insta();
    // Whether the player's view camera ("MainCamera") sees the point now: inside its view, nothing between.
    bool inPlayersView() const;

private:
    Routine spawnOutOfView();
    void spawnNow();
};

} // namespace grim
