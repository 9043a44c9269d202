#pragma once
// What the bot goes for in a level besides zombies: the things the interaction ray (DoorController) and the
// firearm's look can use. In order of kind, nearest first within a kind (by the length of its route):
//   takes    coins, keys, notes not yet read, and ammunition boxes while the drawn firearm runs low
//   opens    doors it can open (closed, and unlocked or locked with a key it holds), code terminals that
//            do not end the level (until their code is accepted), and item chests (the zombies' drops
//            among them) that hand out what the player needs: something healing while the bag holds
//            none, rounds while the firearm runs low
//   ends     the finish (given a coin) and the terminals that end the level, once nothing else is in reach
// Breakable boxes, stashes and the first-aid boxes nothing in the game collects are left alone.
//
// A goal is walked to (`standAt`, on the floor in reach of it, following the goal when it rolls away) and
// looked at (`lookAt`); the bot taps the
// use key once the centre of its view is on the goal. Which goal comes next is decided again every
// kRethinkFrames frames and whenever the current one is done or gone, so the routes this costs stay few.
// A goal the bot could not get done (it stayed in one spot too long, or used it often and nothing came
// of it) is skipped for kSkipFrames, then tried again. Deterministic: the scene is walked in hierarchy
// order and ties keep the earlier goal.
#include <cstddef>
#include <cstdint>
#include <map>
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
    static constexpr long long kSkipFrames = 1800; // a goal given up is left for this long (30 s)
    static constexpr int kUsesBeforeGivingUp = 6;  // taps on a goal that nothing came of

    enum class Kind { coin, key, note, chest, ammunition, door, terminal, finish };
    static constexpr std::size_t kKinds = 8;
    static const char* nameOf(Kind kind);
    struct Goal {
        Kind kind = Kind::coin;
        ObjectRef object; // what the ray must see (the door's hinge, the coin, the terminal)
        Vec3 standAt;
        Vec3 lookAt;
    };
    // What the player needs besides the level's goals.
    struct Needs {
        bool ammunition = false; // the drawn firearm's reserve runs low
        bool healing = false;    // the bag holds nothing healing
    };

    // The goal for this frame, or nothing (the level is done, or nothing is left in reach).
    std::optional<Goal> next(const Scene& scene, const DoorController& hands, Vec3 feet, BotRoute& route,
                             const Navigation& navigation, const Needs& needs, long long frame);
    // The current goal was used once (the use key tapped on it).
    void used(long long frame);
    // The current goal is left for kSkipFrames; the next call chooses another.
    void giveUp(long long frame);
    const std::optional<Goal>& current() const { return current_; }
    void clear();

private:
    bool stillWanted(const Goal& goal, const DoorController& hands, const Needs& needs, long long frame) const;
    bool skipped(const GameObject& object, long long frame) const;

    std::optional<Goal> current_;
    int framesSinceChoice_ = 0;
    // By object id: taps on goals that stay (notes, chests, terminals), and goals skipped until a frame.
    std::map<std::uint64_t, int> uses_;
    std::map<std::uint64_t, long long> skippedUntil_;
};

} // namespace grim
