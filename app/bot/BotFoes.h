#pragma once
// The zombies the bot fights: every kind a shot can kill — the main and second brains, the straight
// chaser and the simple enemy. The clip chaser cannot be killed, so the bot leaves it be and walks on.
#include <vector>

#include "platform/Scene.h"

namespace grim {

class BotFoes {
public:
    // The brains of the foes still standing, in the scene's order.
    static std::vector<Component*> living(const Scene& scene);
    // The living foe whose brain is on `object` or above it (a hit zone's zombie), or nullptr.
    static Component* livingFoeAt(const GameObject& object);
    // Whether this brain's zombie is down (its hit points gone or its fall begun).
    static bool isDown(const Component& brain);
};

} // namespace grim
