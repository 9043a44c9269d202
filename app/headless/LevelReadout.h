#pragma once
// What a headless run reads about the level's goal: the coins taken, the five-star target, whether the end
// panel shows with the player alive (the level is finished) and the rating the coins earn. The summary and
// the bot's stopping point read it here.
#include "platform/Scene.h"

namespace grim {

class Interfase;
class DoorController;

struct LevelReadout {
    const Interfase* panel = nullptr;    // the level panel, when the level has one
    const DoorController* hands = nullptr;
    int coins = 0;
    int target = 0; // coins for five stars
    bool finished = false;
    bool failed = false; // the end panel shows over a dead player (its failure caption)
    int stars = 0;  // what the coins earn, 0 to 5 (rated once finished)

    bool hasGoal() const { return panel != nullptr; }
    static LevelReadout of(const Scene& scene);
    // The same from the level panel already found (none: a level without a goal).
    static LevelReadout of(const Interfase* panel);
};

} // namespace grim
