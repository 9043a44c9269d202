#pragma once
// The bot's way over the floor from where the player stands to a goal, found on the level's navigation
// mesh: the floor is seen as a grid of square cells (kCell wide), a cell is walkable when the mesh covers
// its centre (Navigation::samplePosition), and A* searches the grid, 8-connected, corners not cut. What
// it hands out is the next point to walk straight to: the farthest point of the route that a straight
// line over walkable cells reaches.
//
// Each cell is asked of the mesh once and remembered until the mesh changes (a door that opens or closes
// has its tiles cut again); routes are searched again only when the goal has moved, the route is old or the
// mesh changed. One floor level at a time: cells
// are remembered per metre of floor height. Crates and other loose bodies are not part of the mesh; the
// bot gets round them on its own.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

namespace grim {

class Navigation;

class BotRoute {
public:
    static constexpr float kCell = 0.5f;
    static constexpr int kSearchMargin = 40;    // cells around start and goal the search may use
    static constexpr int kReplanFrames = 45;    // a route is searched again after this many calls
    static constexpr float kGoalDrift = 1.5f;   // ... or once its goal has moved this far
    static constexpr std::size_t kMostSearchesKept = 20000; // way lengths remembered before starting over

    // Where to walk next from `from` (the player's feet on the floor) towards `goal`: the goal itself when
    // the straight way is open, else the farthest reachable point of the route; nothing when the mesh
    // knows no way there (or there is no mesh), and the bot then heads straight for the goal.
    std::optional<Vec3> nextPoint(const Navigation& navigation, Vec3 from, Vec3 goal);

    // How far it is to walk from `from` to `goal` (straight when the floor between is open, else along a
    // searched route), or nothing when the mesh knows no way there.
    std::optional<float> wayLength(const Navigation& navigation, Vec3 from, Vec3 goal);

    // Whether there is a way from `from` to `goal` no longer than `most` metres (a bounded search, cheap
    // when there is none: a zombie behind a wall).
    bool wayWithin(const Navigation& navigation, Vec3 from, Vec3 goal, float most);

    // Forgets the remembered cells and the route (a new level).
    void clear();

    // Whether the mesh covers the centre of the cell at (x, z) on the floor at height `floorY`.
    bool walkable(const Navigation& navigation, int x, int z, float floorY);

private:
    struct Cell {
        int x = 0, z = 0;
        friend bool operator==(Cell a, Cell b) = default;
    };
    static Cell cellOf(Vec3 p);
    static Vec3 centreOf(Cell c, float y);
    std::optional<Cell> nearestWalkable(const Navigation& navigation, Cell c, float floorY);
    bool straightWalk(const Navigation& navigation, Vec3 a, Vec3 b, float floorY);
    // A* from `start` to `goal` within `margin` cells round both, giving up on ways longer than `mostCells`.
    std::vector<Vec3> search(const Navigation& navigation, Cell start, Cell goal, float floorY,
                             int margin = kSearchMargin, float mostCells = std::numeric_limits<float>::infinity());
    // From the player's feet to the goal, both on the floor under the player.
    struct Leg {
        Vec3 feet, target;
        float floorY = 0;
        bool straight = false; // the floor between is open all the way
    };
    std::optional<Leg> legOnFloor(const Navigation& navigation, Vec3 from, Vec3 goal);
    std::vector<Vec3> searchLeg(const Navigation& navigation, const Leg& leg);
    // Forgets the remembered cells and the route when the mesh changed since they were asked.
    void followMesh(const Navigation& navigation);

    struct CellHash {
        std::size_t operator()(const std::tuple<int, int, int>& c) const {
            const auto [x, z, y] = c;
            return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) ^
                                              (static_cast<std::uint64_t>(static_cast<std::uint32_t>(z)) << 6) ^
                                              static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)));
        }
    };
    // (x, z, floor metre) → walkable; asked the most of all (every step of every search), so hashed.
    std::unordered_map<std::tuple<int, int, int>, bool, CellHash> known_;
    // Lengths of the routes searched for wayLength, cell to cell, by (start, goal, floor metre); none where
    // no way was found. Kept with the cells: both hold until the mesh changes.
    std::map<std::tuple<int, int, int, int, int>, std::optional<float>> searchedLengths_;
    std::vector<Vec3> route_;                           // cell centres from the start to the goal
    Vec3 routeGoal_;
    int routeAge_ = 0;
    long long meshChanges_ = 0; // the mesh's change count the remembered cells were asked at
};

} // namespace grim
