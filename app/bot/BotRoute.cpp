#include "app/bot/BotRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/navigation/Navigation.h"

namespace grim {

namespace {

constexpr int kLookAhead = 24;            // route points tried for a straight walk, nearest first
constexpr int kNearestSearchRings = 3;    // how far a start or goal off the mesh looks for a walkable cell
constexpr float kFloorSearch = 2.5f;      // how far below (or round) the player the floor is looked for
constexpr float kOnMesh = 0.02f;          // a cell centre this close to the mesh (across) is on it

// Far beyond any level: goals farther off (a body flung away, a coordinate out of range) land on the grid's
// edge, so cell numbers and the steps of a straight walk always fit an int.
constexpr float kGridEdge = 1 << 24;   // cells from the origin
constexpr float kMostWalkSteps = 1 << 16; // half cells: a straight line of 16 km

float across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

int cellIndex(float metres) {
    const float cell = std::floor(metres / BotRoute::kCell);
    return static_cast<int>(cell > -kGridEdge ? std::min(cell, kGridEdge) : -kGridEdge); // not a number: the edge
}

} // namespace

BotRoute::Cell BotRoute::cellOf(Vec3 p) { return {cellIndex(p.x), cellIndex(p.z)}; }

Vec3 BotRoute::centreOf(Cell c, float y) { return {(c.x + 0.5f) * kCell, y, (c.z + 0.5f) * kCell}; }

void BotRoute::clear() {
    known_.clear();
    searchedLengths_.clear();
    route_.clear();
    routeAge_ = 0;
}

bool BotRoute::walkable(const Navigation& navigation, int x, int z, float floorY) {
    const auto key = std::make_tuple(x, z, static_cast<int>(std::lround(floorY)));
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    const Vec3 centre = centreOf({x, z}, floorY);
    const auto onMesh = navigation.samplePosition(centre, kCell);
    const bool ok = onMesh && across(*onMesh, centre) < kOnMesh;
    known_.emplace(key, ok);
    return ok;
}

std::optional<BotRoute::Cell> BotRoute::nearestWalkable(const Navigation& navigation, Cell c, float floorY) {
    for (int ring = 0; ring <= kNearestSearchRings; ++ring)
        for (int dz = -ring; dz <= ring; ++dz)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
                if (walkable(navigation, c.x + dx, c.z + dz, floorY)) return Cell{c.x + dx, c.z + dz};
            }
    return std::nullopt;
}

bool BotRoute::straightWalk(const Navigation& navigation, Vec3 a, Vec3 b, float floorY) {
    const float length = across(a, b);
    const float halfCells = std::ceil(length / (kCell * 0.5f));
    const int steps = static_cast<int>(halfCells < kMostWalkSteps ? std::max(1.f, halfCells) : kMostWalkSteps);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const Cell c = cellOf(a + (b - a) * t);
        if (!walkable(navigation, c.x, c.z, floorY)) return false;
    }
    return true;
}

std::vector<Vec3> BotRoute::search(const Navigation& navigation, Cell start, Cell goal, float floorY, int margin,
                                   float mostCells) {
    const int minX = std::min(start.x, goal.x) - margin, minZ = std::min(start.z, goal.z) - margin;
    const int width = std::abs(start.x - goal.x) + 2 * margin + 1;
    const int depth = std::abs(start.z - goal.z) + 2 * margin + 1;
    const auto indexOf = [&](Cell c) { return (c.z - minZ) * width + (c.x - minX); };
    const auto cellAt = [&](int i) { return Cell{minX + i % width, minZ + i / width}; };
    const auto estimate = [&](Cell c) {
        // Octile distance: straight steps cost 1, diagonal ones the square root of 2.
        const int dx = std::abs(c.x - goal.x), dz = std::abs(c.z - goal.z);
        return static_cast<float>(std::max(dx, dz)) + 0.41421356f * static_cast<float>(std::min(dx, dz));
    };

    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
    std::vector<float> cost(cells, std::numeric_limits<float>::infinity());
    std::vector<int> cameFrom(cells, -1);
    std::vector<bool> done(cells, false);
    // Ties go to the earlier entry, so the same level gives the same route every run.
    using Open = std::tuple<float, std::uint64_t, int>;
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    std::uint64_t order = 0;
    cost[indexOf(start)] = 0;
    open.emplace(estimate(start), order++, indexOf(start));

    while (!open.empty()) {
        const auto [estimated, entry, current] = open.top();
        open.pop();
        if (estimated > mostCells) break; // every way left is longer than asked for
        if (done[current]) continue;
        done[current] = true;
        const Cell c = cellAt(current);
        if (c == goal) {
            std::vector<Vec3> route;
            for (int i = current; i >= 0; i = cameFrom[i]) route.push_back(centreOf(cellAt(i), floorY));
            std::reverse(route.begin(), route.end());
            return route;
        }
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const Cell n{c.x + dx, c.z + dz};
                if (n.x < minX || n.z < minZ || n.x >= minX + width || n.z >= minZ + depth) continue;
                if (!walkable(navigation, n.x, n.z, floorY)) continue;
                // A diagonal step only where both cells beside it are open: no cutting round wall ends.
                if (dx != 0 && dz != 0 &&
                    (!walkable(navigation, c.x + dx, c.z, floorY) || !walkable(navigation, c.x, c.z + dz, floorY)))
                    continue;
                const int next = indexOf(n);
                const float step = (dx != 0 && dz != 0) ? 1.41421356f : 1.f;
                if (cost[current] + step < cost[next]) {
                    cost[next] = cost[current] + step;
                    cameFrom[next] = current;
                    open.emplace(cost[next] + estimate(n), order++, next);
                }
            }
    }
    return {};
}

void BotRoute::followMesh(const Navigation& navigation) {
    if (navigation.meshChanges() == meshChanges_) return;
    meshChanges_ = navigation.meshChanges();
    known_.clear();
    searchedLengths_.clear();
    route_.clear();
    routeAge_ = 0;
}

std::optional<BotRoute::Leg> BotRoute::legOnFloor(const Navigation& navigation, Vec3 from, Vec3 goal) {
    followMesh(navigation);
    const auto floor = navigation.samplePosition(from, kFloorSearch);
    if (!floor) return std::nullopt;
    Leg leg{{from.x, floor->y, from.z}, {goal.x, floor->y, goal.z}, floor->y, false};
    leg.straight = straightWalk(navigation, leg.feet, leg.target, leg.floorY);
    return leg;
}

std::vector<Vec3> BotRoute::searchLeg(const Navigation& navigation, const Leg& leg) {
    const auto start = nearestWalkable(navigation, cellOf(leg.feet), leg.floorY);
    const auto end = nearestWalkable(navigation, cellOf(leg.target), leg.floorY);
    if (!start || !end) return {};
    return search(navigation, *start, *end, leg.floorY);
}

std::optional<float> BotRoute::wayLength(const Navigation& navigation, Vec3 from, Vec3 goal) {
    const auto leg = legOnFloor(navigation, from, goal);
    if (!leg) return std::nullopt;
    const Vec3 feet = leg->feet, target = leg->target;
    if (leg->straight) return across(feet, target);
    const auto start = nearestWalkable(navigation, cellOf(feet), leg->floorY);
    const auto end = nearestWalkable(navigation, cellOf(target), leg->floorY);
    if (!start || !end) return std::nullopt;
    // The same two cells give the same route until the mesh changes: asked again every frame (a zombie
    // behind a door, the goals weighed), the search runs once.
    const auto key = std::make_tuple(start->x, start->z, end->x, end->z, static_cast<int>(std::lround(leg->floorY)));
    auto known = searchedLengths_.find(key);
    if (known == searchedLengths_.end()) {
        if (searchedLengths_.size() >= kMostSearchesKept) searchedLengths_.clear();
        const std::vector<Vec3> way = search(navigation, *start, *end, leg->floorY);
        std::optional<float> inner;
        if (!way.empty()) {
            inner = 0.f;
            for (std::size_t i = 1; i < way.size(); ++i) *inner += across(way[i - 1], way[i]);
        }
        known = searchedLengths_.emplace(key, inner).first;
    }
    if (!known->second) return std::nullopt;
    return across(feet, centreOf(*start, leg->floorY)) + *known->second + across(centreOf(*end, leg->floorY), target);
}

bool BotRoute::wayWithin(const Navigation& navigation, Vec3 from, Vec3 goal, float most) {
    const auto leg = legOnFloor(navigation, from, goal);
    if (!leg) return false;
    if (leg->straight) return across(leg->feet, leg->target) <= most;
    const auto start = nearestWalkable(navigation, cellOf(leg->feet), leg->floorY);
    const auto end = nearestWalkable(navigation, cellOf(leg->target), leg->floorY);
    if (!start || !end) return false;
    // A way no longer than `most` stays within that many metres of its start: the box and the search end there.
    const float mostCells = most / kCell;
    const int margin = static_cast<int>(std::ceil(mostCells));
    return !search(navigation, *start, *end, leg->floorY, margin, mostCells).empty();
}

std::optional<Vec3> BotRoute::nextPoint(const Navigation& navigation, Vec3 from, Vec3 goal) {
    const auto leg = legOnFloor(navigation, from, goal);
    if (!leg) return std::nullopt;
    if (leg->straight) return leg->target;
    const Vec3 feet = leg->feet;
    const float floorY = leg->floorY;

    // A goal the last search found no way to is tried again only once the route would be old: a failed
    // search walks its whole box.
    const bool failedLately = route_.empty() && routeAge_ > 0 && routeAge_ <= kReplanFrames &&
                              across(goal, routeGoal_) <= kGoalDrift;
    ++routeAge_;
    if (!failedLately && (route_.empty() || routeAge_ > kReplanFrames || across(goal, routeGoal_) > kGoalDrift)) {
        routeGoal_ = goal;
        routeAge_ = 1;
        route_ = searchLeg(navigation, *leg);
    }
    if (route_.empty()) return std::nullopt;
    // The farthest of the next few route points a straight walk reaches; the ones before it are passed.
    const int tried = std::min(static_cast<int>(route_.size()), kLookAhead);
    for (int i = tried - 1; i > 0; --i)
        if (straightWalk(navigation, feet, route_[i], floorY)) {
            route_.erase(route_.begin(), route_.begin() + i);
            return route_.front();
        }
    return route_.front();
}

} // namespace grim
