/*
 * Hands the player template and the spawn point to spawnPlayer when the level starts, and keeps no
 * hold on the result.
 */
#include "menu/GameManager.h"

#include "menu/PlayerSpawn.h"

namespace grim {

GRIM_REGISTER(GameManager) {
    t.field("player", &GameManager::player,
            "the player template copied at the spawn point; none: the level's own Player");
    t.field("spawn", &GameManager::spawn, "where the player starts (position and rotation)");
}

void GameManager::start() {
    spawnPlayer(*this, player, spawn);
}

} // namespace grim
