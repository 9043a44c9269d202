#pragma once
// The two coin targets that every coin counter of a level offers (the interaction ray of DoorController
// and the standalone Coins): coins to take, tagged "Coins", and the level's finish, tagged "Finish".
#include <string>

#include "platform/Ref.h"

namespace grim {

class GameObject;

namespace coins {

inline constexpr char kCoinTag[] = "Coins";
inline constexpr char kFinishTag[] = "Finish";
// The fewest coins with which the finish point ends the level. Any count from there on does, so a player
// who collects everything always finishes.
inline constexpr int kToFinish = 1;

// Takes `coin`: one more in `count`, and the coin is removed at the end of the frame.
void take(GameObject& coin, int& count);
// The finish point's use: opens the end panel with enough coins, closes it without.
void useFinish(const ObjectRef& finishPanel, int count);
// "3/10": coins collected of the level's five-star target.
std::string countText(int count, int target);

} // namespace coins
} // namespace grim
