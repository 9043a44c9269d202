#pragma once
// The spawn step both game managers share. With a player template it places a copy at the spawn point
// (the origin without one). Without one, the level keeps its player in its own file (so its references to
// it hold): the level's object tagged "Player" is the player, moved to the spawn point when one is given.
// Nothing when there is neither: a scene without a player (the main menu), logged as an error only when a
// spawn point was given.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"

namespace grim {

GameObject* spawnPlayer(const Component& manager, const AssetRef& player, const ObjectRef& spawn);

} // namespace grim
