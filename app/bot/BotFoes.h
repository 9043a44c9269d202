#pragma once
// The zombies the bot fights: every kind its firearm's shots can kill — the main and second brains and the
// straight chaser. The clip chaser cannot be killed and the simple enemy only by the spread gun's pellets,
// so the bot leaves them be and walks on rather than empty its magazines into them.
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
