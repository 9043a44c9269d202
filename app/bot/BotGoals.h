#pragma once
// What the bot goes for in a level besides zombies: the things the interaction ray (DoorController) can use.
// Coins and keys in reach of a route are taken, nearest first; doors it can open (closed, and unlocked or
// locked with a key it holds) are opened when nothing nearer is left to take; once nothing more is in reach
// it walks to the finish and uses it, given a coin and a way there. Terminals and breakable boxes are left alone.
//
// A goal is walked to (`standAt`, on the floor in reach of it) and looked at (`lookAt`); the bot taps the
// use key once the centre of its view is on the goal's own collider. Which goal comes next is decided
// again every kRethinkFrames frames and whenever the current one is done or gone, so the routes this
// costs stay few. Deterministic: the scene is walked in hierarchy order and ties keep the earlier goal.
#include <optional>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace grim {

class BotRoute;
class DoorController;
class Navigation;
class Scene;

class BotGoals {
public:
    static constexpr int kRethinkFrames = 60;
    static constexpr float kReach = 1.3f;        // across the floor from the goal, the bot stops this close
    static constexpr float kDoorStandOff = 1.4f; // in front of a door, out of its swing

    enum class Kind { coin, key, door, finish };
    struct Goal {
        Kind kind = Kind::coin;
        ObjectRef object; // what the ray must see (the door's hinge, the coin)
        Vec3 standAt;
        Vec3 lookAt;
    };

    // The goal for this frame, or nothing (the level is done, or nothing is left in reach).
    std::optional<Goal> next(const Scene& scene, const DoorController& hands, Vec3 feet, BotRoute& route,
                             const Navigation& navigation);
    void clear();

private:
    bool stillWanted(const Goal& goal, const DoorController& hands) const;

    std::optional<Goal> current_;
    int framesSinceChoice_ = 0;
};

} // namespace grim
