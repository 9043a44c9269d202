#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "platform/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace grim {
namespace {

// ---- tuning ---------------------------------------------------------------------------------------------

// How far around a point the agents look for the mesh: setDestination around its target, an agent that is
// switched on or moved by something else around its feet.
constexpr float kDestinationReach = 3;
constexpr float kPlacementReach[3] = {1.5f, 2, 1.5f};
// An object moved by something else by more than this takes its agent along (less is left to the agent,
// so that a body settling under physics does not send it searching anew every frame).
constexpr float kOutsideMoveTolerance = 0.01f;
// With stoppingDistance 0 an agent counts as arrived this close to the end of its path.
constexpr float kArriveTolerance = 0.05f;
// Long frames are walked in steps no longer than this, so that agents do not cut through each other.
constexpr float kMaxCrowdStep = 0.05f;
// The crowd is made for agents at least this wide; a wider one makes it again.
constexpr float kMinCrowdRadius = 1;
constexpr int kFirstCrowdCapacity = 32;
constexpr int kMaxPathCorners = 256;
constexpr int kQueryNodes = 2048;

// Chasing: an agent whose destination keeps moving (a zombie after the player) is sent after it again
// only once the destination has drifted by a share of the distance still to go. Far away a few metres
// do not matter; close up it follows every step. At most this many agents are sent again per frame.
constexpr float kRedirectMinDrift = 0.25f;
constexpr float kRedirectDriftShare = 0.1f;
constexpr int kRedirectsPerFrame = 24;
// A drift this small moves the end of the current path along the surface instead of searching anew.
constexpr float kPathEndShift = 3;

// Crowd steering, in agent radii where it scales with the agent. The collision range is how far an agent
// looks for others and for walls to steer round and keep apart from; it is most of the crowd's cost.
constexpr float kCollisionRangeInRadii = 4;
constexpr float kPathOptimisationRangeInRadii = 30;
constexpr float kSeparationWeight = 2;
constexpr unsigned char kWalkingFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
// Each walker looks for a shortcut past its next corner (a ray along the mesh) every this many frames, in
// turn with the others, rather than every frame.
constexpr unsigned kShortcutEveryFrames = 4;
// Velocity sampling for avoiding each other: the coarse pattern, enough for a shambling horde.
const dtObstacleAvoidanceParams kAvoidance = {
    .velBias = 0.5f, .weightDesVel = 2, .weightCurVel = 0.75f, .weightSide = 0.75f, .weightToi = 2.5f,
    .horizTime = 2.5f, .gridSize = 33, .adaptiveDivs = 5, .adaptiveRings = 2, .adaptiveDepth = 1};

constexpr unsigned short kWalkablePolyFlag = 1;

// The most the one mesh tile is cut from (see NavMeshLimits in the header): Recast keeps grid sizes in int
// and span heights in 13 bits, and a grid this size already takes a good part of a second to voxelise.
constexpr double kMaxGridSide = NavMeshLimits::kMaxCellsAcross;
constexpr double kMaxGridCells = NavMeshLimits::kMaxCells;

// ---- conversions ------------------------------------------------------------------------------------------

std::array<float, 3> detour(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 ours(const float* p) { return {p[0], p[1], p[2]}; }
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vec3 lifted(Vec3 p, float by) { return {p.x, p.y + by, p.z}; }

// Recast's complaints go to the game's log; its timers are not used.
class BuildContext final : public rcContext {
public:
    explicit BuildContext(Logger& log) : rcContext(true), log_(log) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_PROGRESS)
            log_.warn("navigation mesh: " + std::string(msg, static_cast<std::size_t>(len)));
    }

private:
    Logger& log_;
};

template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using Owned = std::unique_ptr<T, Freer<T, Free>>;
using NavMeshPtr = Owned<dtNavMesh, dtFreeNavMesh>;
using QueryPtr = Owned<dtNavMeshQuery, dtFreeNavMeshQuery>;
using CrowdPtr = Owned<dtCrowd, dtFreeCrowd>;

// Voxelises the level, keeps what an agent can stand on and reach, and traces it into one Detour tile.
// Null when nothing walkable comes out (the reason is in the log).
NavMeshPtr cutMesh(const std::vector<float>& verts, const std::vector<int>& tris, const NavMeshSettings& s,
                   rcContext& ctx, NavMeshBuildInfo& info) {
    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = clamp(s.agentMaxSlope, 0, 90);
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
    cfg.maxEdgeLen = std::max(0, static_cast<int>(s.edgeMaxLength / cfg.cs));
    cfg.maxSimplificationError = std::max(0.f, s.edgeMaxError);
    cfg.minRegionArea = std::max(0, static_cast<int>(s.regionMinArea / (cfg.cs * cfg.cs)));
    cfg.mergeRegionArea = std::max(0, static_cast<int>(s.regionMergeArea / (cfg.cs * cfg.cs)));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.detailSampleDistance < 1 ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * std::max(0.f, s.detailSampleMaxError);
    // The bounds of the triangles, not of every vertex: one that only skipped triangles use may be anywhere.
    rcVcopy(cfg.bmin, &verts[tris[0] * 3]);
    rcVcopy(cfg.bmax, &verts[tris[0] * 3]);
    for (int v : tris) {
        rcVmin(cfg.bmin, &verts[v * 3]);
        rcVmax(cfg.bmax, &verts[v * 3]);
    }
    // Counted as rcCalcGridSize does, but in double: a far-flung object must not wrap the count in int
    // around to a small or negative size that passes for a sound one.
    const double across = std::floor((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs + 0.5);
    const double along = std::floor((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs + 0.5);
    const double high = std::ceil((static_cast<double>(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch) + cfg.walkableHeight;
    if (!(across <= kMaxGridSide && along <= kMaxGridSide && across * along <= kMaxGridCells &&
          high <= RC_SPAN_MAX_HEIGHT)) {
        ctx.log(RC_LOG_ERROR,
                "the level spans %.0f x %.0f x %.0f m (%.0f x %.0f cells, %.0f high); one mesh covers at most "
                "%.0f cells a side, %.0f in all and %d high (%.0f x %.0f x %.0f m at these cell sizes)",
                static_cast<double>(cfg.bmax[0]) - cfg.bmin[0], static_cast<double>(cfg.bmax[1]) - cfg.bmin[1],
                static_cast<double>(cfg.bmax[2]) - cfg.bmin[2], across, along, high, kMaxGridSide, kMaxGridCells,
                RC_SPAN_MAX_HEIGHT, kMaxGridSide * cfg.cs, (RC_SPAN_MAX_HEIGHT - cfg.walkableHeight) * cfg.ch,
                kMaxGridSide * cfg.cs);
        return nullptr;
    }
    cfg.width = static_cast<int>(across);
    cfg.height = static_cast<int>(along);
    info.gridWidth = cfg.width;
    info.gridHeight = cfg.height;

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb))
        return nullptr;
    // Low kerbs stay walkable; ledges and spans without headroom do not.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
        return nullptr;
    solid.reset();
    // Keeps the mesh an agent's radius away from walls, so that agents are only checked as points.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *open)) return nullptr;
    if (!rcBuildRegions(&ctx, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return nullptr;
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return nullptr;
    if (polys->npolys == 0) {
        ctx.log(RC_LOG_ERROR, "nothing in the level is walkable");
        return nullptr;
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return nullptr;
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkablePolyFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = polys->verts;
    p.vertCount = polys->nverts;
    p.polys = polys->polys;
    p.polyAreas = polys->areas;
    p.polyFlags = polys->flags;
    p.polyCount = polys->npolys;
    p.nvp = polys->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, polys->bmin);
    rcVcopy(p.bmax, polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        ctx.log(RC_LOG_ERROR, "the surface does not fit one mesh tile (%d vertices, %d polygons)",
                polys->nverts, polys->npolys);
        return nullptr;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    info.polygons = polys->npolys;
    info.vertices = polys->nverts;
    info.detailTriangles = detail->ntris;
    return mesh;
}

// The mesh point nearest to a point in plain distance (Detour's own nearest-polygon search prefers the
// polygon under the point, which is right for feet but not for "the nearest navigable point").
class NearestPoint final : public dtPolyQuery {
public:
    NearestPoint(const dtNavMeshQuery& query, Vec3 point) : query_(query), point_(detour(point)) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_.data(), closest, nullptr))) continue;
            float d = dtVdistSqr(closest, point_.data());
            if (d < bestDistanceSquared) {
                bestDistanceSquared = d;
                best = ours(closest);
            }
        }
    }
    float bestDistanceSquared = std::numeric_limits<float>::infinity();
    Vec3 best;

private:
    const dtNavMeshQuery& query_;
    std::array<float, 3> point_;
};

// Turns `t` towards the horizontal direction of `velocity` by at most degreesPerSecond·dt.
void turnTowards(Transform& t, Vec3 velocity, float degreesPerSecond, float dtSeconds) {
    Vec3 flat{velocity.x, 0, velocity.z};
    if (flat.lengthSquared() < 1e-4f) return;
    Vec3 dir = flat.normalized();
    Quat now = t.rotation();
    if (dot(now * Vec3::forward(), dir) > 0.99999f) return; // already facing it
    Quat want = Quat::lookRotation(dir);
    float angle = angleBetween(now, want);
    float step = std::max(0.f, degreesPerSecond) * dtSeconds;
    t.setRotation(angle <= step ? want : slerp(now, want, step / angle));
}

} // namespace

// ---- the Detour side ------------------------------------------------------------------------------------

struct NavigationSystem::Impl {
    struct MeshPoint {
        Vec3 position;
        dtPolyRef ref;
    };
    // Per crowd slot: where the crowd was last told to go, and how far the end of the path has been
    // slid after a moving destination since the last search.
    struct Steering {
        Vec3 heading;
        float slid = 0;
    };

    NavMeshPtr mesh;
    QueryPtr query;
    CrowdPtr crowd; // after mesh: it goes first
    dtQueryFilter filter;
    int capacity = 0;
    float crowdRadius = 0; // the widest agent the crowd was made for
    std::vector<Steering> steering;
    std::size_t redirectCursor = 0; // where the next frame's redirects start, so that all get their turn
    unsigned frames = 0;
    std::vector<float> corners = std::vector<float>(kMaxPathCorners * 3); // pathCorners' work space

    // The last destination looked up: a horde chasing one target asks for the same point many times a frame.
    struct {
        bool valid = false;
        Vec3 asked;
        std::optional<MeshPoint> found;
    } lastDestination;

    std::optional<MeshPoint> nearest(Vec3 point, const float* halfExtents) const {
        if (!query) return std::nullopt;
        auto p = detour(point);
        float out[3];
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(p.data(), halfExtents, &filter, &ref, out)) || !ref)
            return std::nullopt;
        return MeshPoint{ours(out), ref};
    }
    std::optional<MeshPoint> destinationNear(Vec3 target) {
        if (!lastDestination.valid || !(lastDestination.asked == target)) {
            const float reach[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
            lastDestination = {true, target, nearest(target, reach)};
        }
        return lastDestination.found;
    }
    dtCrowdAgent& agentIn(int slot) { return *crowd->getEditableAgent(slot); }
};

NavigationSystem::NavigationSystem(Scene& scene, NavMeshSettings settings)
    : scene_(scene), settings_(settings), impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(kWalkablePolyFlag);
}

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents_) {
        a->system_ = nullptr;
        a->slot_ = -1;
        a->moving_ = false;
        a->velocity_ = {};
    }
}

// ---- building -------------------------------------------------------------------------------------------

void NavigationSystem::sceneStarting() { rebuild(); }

bool NavigationSystem::rebuild() {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    scene_.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (Collider* c : o.getComponents<Collider>())
            if (c->enabled() && !c->isTrigger && !c->attachedRigidbody())
                c->appendWorldTriangles(vertices, indices);
    });
    return build(vertices, indices, settings_);
}

bool NavigationSystem::build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                             const NavMeshSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    settings_ = settings;
    info_ = {};
    Impl& m = *impl_;
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    m.lastDestination.valid = false;

    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (Vec3 v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    std::vector<int> tris;
    tris.reserve(indices.size());
    const int n = static_cast<int>(vertices.size());
    auto usable = [&](int v) {
        return v >= 0 && v < n && std::isfinite(vertices[v].x) && std::isfinite(vertices[v].y) &&
               std::isfinite(vertices[v].z);
    };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (!usable(a) || !usable(b) || !usable(c)) continue;
        tris.insert(tris.end(), {a, b, c});
    }
    info_.inputTriangles = static_cast<int>(tris.size() / 3);

    if (tris.empty()) {
        // A menu or an empty test scene: nothing to walk on is not a fault.
        scene_.log().info("navigation mesh: the level has no static geometry, so there is no mesh");
    } else {
        BuildContext ctx(scene_.log());
        m.mesh = cutMesh(verts, tris, settings_, ctx, info_);
        if (m.mesh) {
            m.query.reset(dtAllocNavMeshQuery());
            if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), kQueryNodes))) {
                m.query.reset();
                m.mesh.reset();
            }
        }
    }
    info_.ok = m.mesh != nullptr;
    info_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char line[200];
    if (info_.ok)
        std::snprintf(
            line, sizeof line, "navigation mesh: %d polygons from %d triangles (%d x %d cells) in %.1f ms",
            info_.polygons, info_.inputTriangles, info_.gridWidth, info_.gridHeight, info_.milliseconds);
    else
        std::snprintf(line, sizeof line, "navigation mesh: none from %d triangles (%.1f ms)",
                      info_.inputTriangles, info_.milliseconds);
    if (info_.ok || tris.empty()) scene_.log().info(line);
    else scene_.log().warn(line);

    makeCrowd(m.capacity);
    return info_.ok;
}

bool NavigationSystem::hasMesh() const { return impl_->mesh != nullptr; }

NavDebugMesh NavigationSystem::debugMesh() const {
    NavDebugMesh out;
    const dtNavMesh* mesh = impl_->mesh.get();
    if (!mesh) return out;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& d = tile->detailMeshes[i];
            for (int j = 0; j < d.triCount; ++j) {
                const unsigned char* tri = &tile->detailTris[(d.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    const float* v = tri[k] < poly.vertCount
                                         ? &tile->verts[poly.verts[tri[k]] * 3]
                                         : &tile->detailVerts[(d.vertBase + tri[k] - poly.vertCount) * 3];
                    out.indices.push_back(static_cast<int>(out.vertices.size()));
                    out.vertices.push_back(ours(v));
                }
            }
        }
    }
    return out;
}

// ---- sampling -------------------------------------------------------------------------------------------

std::optional<Vec3> NavigationSystem::samplePosition(Vec3 point, float maxDistance) const {
    const Impl& m = *impl_;
    if (!m.query || !(maxDistance >= 0)) return std::nullopt;
    NearestPoint nearest(*m.query, point);
    auto p = detour(point);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    m.query->queryPolygons(p.data(), extents, &m.filter, &nearest);
    if (nearest.bestDistanceSquared > maxDistance * maxDistance) return std::nullopt;
    return nearest.best;
}

// ---- agents: joining and leaving ------------------------------------------------------------------------

bool NavigationSystem::makeCrowd(int capacity) {
    Impl& m = *impl_;
    m.crowd.reset();
    m.steering.clear();
    m.capacity = 0;
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    if (!m.mesh) {
        for (NavMeshAgent* a : agents_) stand(*a);
        return false;
    }
    float widest = kMinCrowdRadius;
    for (NavMeshAgent* a : agents_) widest = std::max(widest, a->radius);
    capacity = std::max({capacity, kFirstCrowdCapacity, static_cast<int>(agents_.size())});
    m.crowd.reset(dtAllocCrowd());
    if (!m.crowd || !m.crowd->init(capacity, widest, m.mesh.get())) {
        scene_.log().warn("navigation: could not make a crowd of " + std::to_string(capacity) + " agents");
        m.crowd.reset();
        for (NavMeshAgent* a : agents_) stand(*a);
        return false;
    }
    m.crowd->setObstacleAvoidanceParams(0, &kAvoidance);
    m.crowd->getEditableFilter(0)->setIncludeFlags(kWalkablePolyFlag);
    m.capacity = capacity;
    m.crowdRadius = widest;
    m.steering.assign(static_cast<std::size_t>(capacity), {});
    // Everyone where they stand now, walking on towards their destinations if those are still on the mesh.
    for (NavMeshAgent* a : agents_) {
        bool wasMoving = a->moving_;
        a->moving_ = false;
        placeAgent(*a, lifted(a->transform().position(), -a->baseOffset));
        if (!wasMoving || a->slot_ < 0) continue;
        if (auto goal = m.destinationNear(a->destination_)) {
            a->destination_ = goal->position;
            a->targetRef_ = goal->ref;
            a->moving_ = true;
            requestTarget(*a);
        }
    }
    return true;
}

void NavigationSystem::placeAgent(NavMeshAgent& agent, Vec3 feet) {
    Impl& m = *impl_;
    agent.slot_ = -1;
    agent.velocity_ = {};
    if (!m.crowd) return;
    auto spot = m.nearest(feet, kPlacementReach);
    if (!spot) return;
    dtCrowdAgentParams params{};
    params.radius = 0.01f; // real values come from syncParameters below
    params.height = 1;
    auto p = detour(spot->position);
    int slot = m.crowd->addAgent(p.data(), &params);
    if (slot < 0) {
        makeCrowd(m.capacity * 2); // a full crowd: a bigger one takes everyone, this agent included
        return;
    }
    const dtCrowdAgent& ag = m.agentIn(slot);
    agent.slot_ = slot;
    agent.feet_ = ours(ag.npos);
    agent.feetRef_ = ag.corridor.getFirstPoly();
    m.steering[static_cast<std::size_t>(slot)] = {agent.feet_, 0};
    syncParameters(agent, true);
}

void NavigationSystem::addAgent(NavMeshAgent& agent) {
    if (agent.system_ == this) return;
    agent.system_ = this;
    agent.moving_ = false;
    agents_.push_back(&agent);
    Vec3 at = agent.transform().position();
    agent.lastPosition_ = at;
    placeAgent(agent, lifted(at, -agent.baseOffset));
    agent.destination_ = agent.slot_ >= 0 ? agent.feet_ : at;
    agent.targetRef_ = agent.feetRef_;
}

void NavigationSystem::removeAgent(NavMeshAgent& agent) {
    if (agent.system_ != this) return;
    Impl& m = *impl_;
    if (agent.slot_ >= 0 && m.crowd) m.crowd->removeAgent(agent.slot_);
    agent.slot_ = -1;
    agent.moving_ = false;
    agent.velocity_ = {};
    agent.system_ = nullptr;
    std::erase(agents_, &agent);
}

// ---- agents: destinations -------------------------------------------------------------------------------

bool NavigationSystem::setDestination(NavMeshAgent& agent, Vec3 target) {
    if (agent.system_ != this || agent.slot_ < 0) return false;
    auto goal = impl_->destinationNear(target);
    if (!goal) return false;
    agent.destination_ = goal->position;
    agent.targetRef_ = goal->ref;
    if (!agent.moving_ && !withinStoppingReach(agent)) {
        agent.moving_ = true;
        requestTarget(agent);
    }
    // A walking agent follows a destination that moved in the next frame step (see frameStep).
    return true;
}

// A standing agent sent where it already is (a zombie in reach of the player) stays standing: close
// enough in a straight line that nothing on the mesh stands between.
bool NavigationSystem::withinStoppingReach(const NavMeshAgent& agent) const {
    const Impl& m = *impl_;
    float reach = std::max(agent.stoppingDistance, kArriveTolerance);
    if (distance(agent.feet_, agent.destination_) > reach) return false;
    if (flatDistance(agent.feet_, agent.destination_) <= kArriveTolerance) return true;
    auto from = detour(agent.feet_), to = detour(agent.destination_);
    float hitAt = 0, normal[3];
    int visited = 0;
    dtPolyRef path[16];
    return dtStatusSucceed(m.query->raycast(static_cast<dtPolyRef>(agent.feetRef_), from.data(), to.data(),
                                            &m.filter, &hitAt, normal, path, &visited, 16)) &&
           hitAt == FLT_MAX;
}

void NavigationSystem::requestTarget(NavMeshAgent& agent) {
    Impl& m = *impl_;
    auto p = detour(agent.destination_);
    m.crowd->requestMoveTarget(agent.slot_, static_cast<dtPolyRef>(agent.targetRef_), p.data());
    m.steering[static_cast<std::size_t>(agent.slot_)] = {agent.destination_, 0};
    syncParameters(agent, false);
}

void NavigationSystem::retarget(NavMeshAgent& agent) {
    Impl& m = *impl_;
    Impl::Steering& s = m.steering[static_cast<std::size_t>(agent.slot_)];
    dtCrowdAgent& ag = m.agentIn(agent.slot_);
    // A small drift on a finished path: slide the end of the path along the surface, no search needed.
    // Slid on and on, the path would trail after the destination instead of heading straight for it, so
    // once the slides add up to the distance still to go, and wherever a slide gets stuck (the destination
    // went round a corner), a proper search follows.
    const float drift = distance(s.heading, agent.destination_);
    const float budget = std::max(kPathEndShift, distance(agent.feet_, agent.destination_));
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.corridor.getLastPoly() == ag.targetRef &&
        drift <= kPathEndShift && s.slid + drift <= budget) {
        auto p = detour(agent.destination_);
        if (ag.corridor.moveTargetPosition(p.data(), m.query.get(), &m.filter) &&
            flatDistance(ours(ag.corridor.getTarget()), agent.destination_) < 0.01f) {
            ag.targetRef = ag.corridor.getLastPoly();
            dtVcopy(ag.targetPos, p.data());
            s.heading = agent.destination_;
            s.slid += drift;
            return;
        }
    }
    requestTarget(agent);
}

void NavigationSystem::stand(NavMeshAgent& agent) {
    agent.moving_ = false;
    agent.velocity_ = {};
    Impl& m = *impl_;
    if (agent.slot_ < 0 || !m.crowd) return;
    m.crowd->resetMoveTarget(agent.slot_);
    dtCrowdAgent& ag = m.agentIn(agent.slot_);
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    agent.feet_ = ours(ag.npos);
    agent.feetRef_ = ag.corridor.getFirstPoly();
    syncParameters(agent, false);
}

void NavigationSystem::syncParameters(NavMeshAgent& agent, bool force) {
    Impl& m = *impl_;
    if (agent.slot_ < 0 || !m.crowd) return;
    if (agent.radius > m.crowdRadius) {
        makeCrowd(m.capacity); // made for the wider agent, with everyone in it again
        return;
    }
    NavMeshAgent::Applied want{agent.speed, agent.acceleration, agent.radius, agent.height, agent.moving_};
    const NavMeshAgent::Applied& had = agent.applied_;
    if (!force && want.speed == had.speed && want.acceleration == had.acceleration &&
        want.radius == had.radius && want.height == had.height && want.moving == had.moving)
        return;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, want.radius);
    p.height = std::max(0.01f, want.height);
    p.maxSpeed = std::max(0.f, want.speed);
    p.maxAcceleration = std::max(0.f, want.acceleration);
    p.collisionQueryRange = p.radius * kCollisionRangeInRadii;
    p.pathOptimizationRange = p.radius * kPathOptimisationRangeInRadii;
    p.separationWeight = kSeparationWeight;
    // A standing agent is only something the others walk round: it steers nothing itself.
    p.updateFlags = want.moving ? kWalkingFlags : 0;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    m.crowd->updateAgentParameters(agent.slot_, &p);
    agent.applied_ = want;
}

std::vector<Vec3> NavigationSystem::pathCorners(const NavMeshAgent& agent) const {
    std::vector<Vec3> out;
    const Impl& m = *impl_;
    if (agent.system_ != this || !agent.moving_ || agent.slot_ < 0 || !m.crowd) return out;
    const dtCrowdAgent& ag = *m.crowd->getAgent(agent.slot_);
    auto add = [&out](Vec3 p) {
        if (out.empty() || distance(out.back(), p) > 1e-3f) out.push_back(p);
    };
    const dtPathCorridor& c = ag.corridor;
    float* corners = impl_->corners.data();
    int count = 0;
    if (c.getPathCount() > 0 &&
        dtStatusSucceed(m.query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(),
                                                  corners, nullptr, nullptr, &count, kMaxPathCorners)))
        for (int i = 0; i < count; ++i) add(ours(&corners[i * 3]));
    else add(ours(ag.npos));
    // A path still being searched, or one that has not yet followed its moving destination, ends where
    // it is bound for.
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) add(ours(ag.targetPos));
    if (!(m.steering[static_cast<std::size_t>(agent.slot_)].heading == agent.destination_))
        add(agent.destination_);
    return out;
}

// ---- the frame step -------------------------------------------------------------------------------------

void NavigationSystem::frameStep(float dtSeconds) {
    Impl& m = *impl_;
    if (!m.crowd || dtSeconds <= 0 || agents_.empty()) return;

    // Before the crowd moves: whatever else moved an agent's object since the last step takes the agent
    // along; new parameters reach the crowd; destinations that drifted far enough are followed.
    const std::size_t n = agents_.size();
    std::size_t start = m.redirectCursor % n;
    int redirects = kRedirectsPerFrame;
    for (std::size_t k = 0; k < n; ++k) {
        NavMeshAgent& a = *agents_[(start + k) % n];
        Vec3 now = a.transform().position();
        if (distance(now, a.lastPosition_) > kOutsideMoveTolerance) {
            a.lastPosition_ = now;
            moveAgentTo(a, lifted(now, -a.baseOffset));
        }
        if (a.slot_ < 0) continue;
        syncParameters(a, false);
        if (a.slot_ < 0 || !a.moving_) continue;
        unsigned char& flags = m.agentIn(a.slot_).params.updateFlags;
        if ((static_cast<unsigned>(a.slot_) + m.frames) % kShortcutEveryFrames == 0)
            flags |= DT_CROWD_OPTIMIZE_VIS;
        else flags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
        if (redirects == 0) continue;
        float drift = distance(m.steering[static_cast<std::size_t>(a.slot_)].heading, a.destination_);
        if (drift > std::max(kRedirectMinDrift, kRedirectDriftShare * distance(a.feet_, a.destination_))) {
            retarget(a);
            if (--redirects == 0) m.redirectCursor = (start + k + 1) % n;
        }
    }

    ++m.frames;
    const int steps = std::max(1, static_cast<int>(std::ceil(dtSeconds / kMaxCrowdStep)));
    for (int i = 0; i < steps; ++i) m.crowd->update(dtSeconds / static_cast<float>(steps), nullptr);

    // After: walkers carry their objects; standing agents are put back where they stand (the crowd
    // pushes everyone it bumps into, but a standing agent leaves its object alone).
    for (NavMeshAgent* a : agents_) {
        if (a->slot_ < 0) continue;
        dtCrowdAgent& ag = m.agentIn(a->slot_);
        if (!a->moving_) {
            ag.corridor.reset(static_cast<dtPolyRef>(a->feetRef_), detour(a->feet_).data());
            dtVcopy(ag.npos, ag.corridor.getPos());
            dtVset(ag.vel, 0, 0, 0);
            continue;
        }
        if (ag.state == DT_CROWDAGENT_STATE_INVALID) {
            dropAgent(*a); // the mesh went from under it
            continue;
        }
        a->feet_ = ours(ag.npos);
        a->feetRef_ = ag.corridor.getFirstPoly();
        a->velocity_ = ours(ag.vel);
        Transform& t = a->transform();
        t.setPosition(lifted(a->feet_, a->baseOffset));
        turnTowards(t, a->velocity_, a->angularSpeed, dtSeconds);
        a->lastPosition_ = t.position();
        if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            stand(*a);
        } else if (arrived(*a)) {
            if (m.steering[static_cast<std::size_t>(a->slot_)].heading == a->destination_) stand(*a);
            else retarget(*a); // reached where it was heading, but the destination has moved on since
        }
    }
}

bool NavigationSystem::arrived(const NavMeshAgent& agent) const {
    const dtCrowdAgent& ag = *impl_->crowd->getAgent(agent.slot_);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    if (ag.ncorners == 0) return true;
    // The crowd's corners come from before this step's move: near the end that is close enough.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return false;
    float left = dtVdist(ag.npos, ag.cornerVerts);
    for (int i = 1; i < ag.ncorners; ++i)
        left += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
    return left <= std::max(agent.stoppingDistance, kArriveTolerance);
}

void NavigationSystem::moveAgentTo(NavMeshAgent& agent, Vec3 feet) {
    Impl& m = *impl_;
    if (agent.slot_ < 0) {
        placeAgent(agent, feet);
        return;
    }
    auto spot = m.nearest(feet, kPlacementReach);
    if (!spot) {
        dropAgent(agent);
        return;
    }
    dtCrowdAgent& ag = m.agentIn(agent.slot_);
    auto p = detour(spot->position);
    ag.corridor.reset(spot->ref, p.data());
    ag.boundary.reset();
    dtVcopy(ag.npos, p.data());
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    agent.feet_ = spot->position;
    agent.feetRef_ = spot->ref;
    agent.velocity_ = {};
    if (agent.moving_) requestTarget(agent); // a new start for the same destination
}

void NavigationSystem::dropAgent(NavMeshAgent& agent) {
    Impl& m = *impl_;
    if (agent.slot_ >= 0) m.crowd->removeAgent(agent.slot_);
    agent.slot_ = -1;
    agent.moving_ = false;
    agent.velocity_ = {};
}

} // namespace grim
