#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include "platform/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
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
// Level of detail: walkers within this distance of the player (the object tagged "Player") steer with full
// avoidance of each other; farther ones, out of the player's close view, keep apart by separation alone and
// look for shortcuts a quarter as often. Without a player every walker gets full detail. A missing player
// is looked for again every so many frames, not every frame.
constexpr float kFullDetailRange = 18;
constexpr unsigned kFarShortcutEveryFrames = 16;
constexpr unsigned kPlayerSearchEveryFrames = 30;
constexpr unsigned char kFarWalkingFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
// Velocity sampling for avoiding each other: the coarse pattern, enough for a shambling horde.
const dtObstacleAvoidanceParams kAvoidance = {
    .velBias = 0.5f, .weightDesVel = 2, .weightCurVel = 0.75f, .weightSide = 0.75f, .weightToi = 2.5f,
    .horizTime = 2.5f, .gridSize = 33, .adaptiveDivs = 5, .adaptiveRings = 2, .adaptiveDepth = 1};

constexpr unsigned short kWalkablePolyFlag = 1;

float flatDistanceSquared(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The most one mesh is cut from (see NavMeshLimits in the header): Recast keeps span heights in 13 bits,
// and a grid this size already takes a good part of a second to voxelise.
constexpr double kMaxGridSide = NavMeshLimits::kMaxCellsAcross;
constexpr double kMaxGridCells = NavMeshLimits::kMaxCells;
// A polygon reference names its tile and the polygon in the tile in these bits together (the rest tell a
// polygon from one that was in its place before the tile was cut again). Past 2^14 tiles a tile could hold
// too few polygons.
constexpr int kPolygonReferenceBits = 22;
constexpr int kMaxTileBits = 14;

// Obstacles. The tile cache holds this many boxes (a large obstacle is cut as several); it re-cuts at most
// 64 tiles per batch of requests and each box touches at most 8, so requests go in batches of 8.
constexpr int kMaxObstacleBoxes = 4096;
constexpr int kObstacleRequestsPerBatch = 8;
// A box piece spans at most half a tile along each side (so that it touches at most 2 x 2 tiles per floor),
// and an obstacle is cut as at most this many pieces along each side.
constexpr int kMaxObstaclePiecesPerSide = 8;
// An obstacle counts as standing still once none of its corners has moved this far for this long; only
// then does its cut follow it (a swinging door keeps its old cut until it comes to rest).
constexpr float kObstacleStillDrift = 0.025f;
constexpr float kObstacleSettleSeconds = 0.1f;

// ---- conversions ------------------------------------------------------------------------------------------

std::array<float, 3> detour(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 ours(const float* p) { return {p[0], p[1], p[2]}; }
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vec3 lifted(Vec3 p, float by) { return {p.x, p.y + by, p.z}; }

// Recast's complaints are kept for the game's log, which the main thread writes once the cut is installed
// (a cut may run on another thread); its timers are not used.
class BuildContext final : public rcContext {
public:
  explicit BuildContext(std::vector<std::string>& warnings) : rcContext(true), warnings_(warnings) {
      enableTimer(false);
  }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_PROGRESS)
            warnings_.push_back("navigation mesh: " + std::string(msg, static_cast<std::size_t>(len)));
    }

private:
  std::vector<std::string>& warnings_;
};

template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using Owned = std::unique_ptr<T, Freer<T, Free>>;
using NavMeshPtr = Owned<dtNavMesh, dtFreeNavMesh>;
using QueryPtr = Owned<dtNavMeshQuery, dtFreeNavMeshQuery>;
using CrowdPtr = Owned<dtCrowd, dtFreeCrowd>;

using TileCachePtr = Owned<dtTileCache, dtFreeTileCache>;
struct DetourFree {
    void operator()(unsigned char* p) const { dtFree(p); }
};
using LayerData = std::unique_ptr<unsigned char, DetourFree>;

// The tile cache keeps each tile's walkable surface (three bytes a cell) as it is: a tile is cut again
// from it without unpacking anything.
class PlainLayers final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        return copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        return copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
    }

private:
    static dtStatus copy(const unsigned char* from, int size, unsigned char* to, int room, int* written) {
        if (size > room) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(to, from, static_cast<std::size_t>(size));
        *written = size;
        return DT_SUCCESS;
    }
};

// Every polygon the tile cache makes is walkable ground; each tile gets a search tree, so that looking for
// the polygon nearest a point does not try every polygon of the tile.
class WalkableTiles final : public dtTileCacheMeshProcess {
public:
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i)
            flags[i] = areas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkablePolyFlag : 0;
        params->buildBvTree = true;
    }
};

// What the tile cache works with; it outlives every cache made from it.
struct TileCacheTools {
    dtTileCacheAlloc alloc;
    PlainLayers layers;
    WalkableTiles tiles;
};

struct TiledMesh {
    TileCachePtr cache;
    NavMeshPtr mesh;
    float min[3] = {0, 0, 0}, max[3] = {0, 0, 0}; // what the tiles cover
    float tileSide = 0;                           // in world units
};

int tileIndex(double at, int count) {
    return static_cast<int>(std::clamp(std::floor(at), 0.0, static_cast<double>(count - 1)));
}

// Geometry ending exactly on the level's far edge leaves a sliver in the column beyond (Recast counts a
// cell's far side in); the level's own grid ends before it, so those columns are emptied. Their spans stay
// in the heightfield's pool, which frees them.
void clearBeyondLevel(rcHeightfield& solid, int firstColumn, int firstRow, int levelColumns, int levelRows) {
    for (int z = 0; z < solid.height; ++z)
        for (int x = 0; x < solid.width; ++x) {
            const int column = firstColumn + x, row = firstRow + z;
            if (column < 0 || column >= levelColumns || row < 0 || row >= levelRows)
                solid.spans[x + z * solid.width] = nullptr;
        }
}

// Walkable islands smaller than the minimum region area (the top of a crate) are made unwalkable. Islands
// that run over the tile's border are kept: the part in this tile says nothing about their size.
bool dropSmallIslands(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& open) {
    if (cfg.minRegionArea <= 0) return true;
    if (!rcBuildRegionsMonotone(&ctx, open, cfg.borderSize, cfg.minRegionArea, 0)) return false;
    for (int i = 0; i < open.spanCount; ++i)
        if (open.spans[i].reg == 0) open.areas[i] = RC_NULL_AREA;
    return true;
}

// Voxelises the level tile by tile, keeps what an agent can stand on and reach as layers (one per floor of
// a tile) in a tile cache, and makes the Detour mesh tiles from those. False when nothing walkable comes
// out (the reason is in the log).
bool cutTiles(const std::vector<float>& verts, const std::vector<int>& tris, const NavMeshSettings& s,
              rcContext& ctx, TileCacheTools& tools, NavMeshBuildInfo& info, TiledMesh& out,
              NavMeshCutProgress* progress) {
    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = clamp(s.agentMaxSlope, 0, 90);
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
    cfg.maxSimplificationError = std::max(0.f, s.edgeMaxError);
    cfg.minRegionArea = std::max(0, static_cast<int>(s.regionMinArea / (cfg.cs * cfg.cs)));
    // A tile's layer keeps its size in a byte.
    cfg.tileSize = std::clamp(s.tileSize, 8, 255);
    // Cells beyond the tile's edge that are voxelised with it, so that walls just outside still keep the
    // surface an agent's radius away and neighbouring tiles meet.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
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
        return false;
    }
    info.gridWidth = static_cast<int>(across);
    info.gridHeight = static_cast<int>(along);
    const int tilesX = std::max(1, (info.gridWidth + cfg.tileSize - 1) / cfg.tileSize);
    const int tilesZ = std::max(1, (info.gridHeight + cfg.tileSize - 1) / cfg.tileSize);
    const float tileSide = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;

    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    // The triangles each tile needs, its border included.
    std::vector<std::vector<int>> tileTriangles(static_cast<std::size_t>(tilesX) * tilesZ);
    for (int t = 0; t < nt; ++t) {
        const float* a = &verts[tris[t * 3] * 3];
        const float* b = &verts[tris[t * 3 + 1] * 3];
        const float* c = &verts[tris[t * 3 + 2] * 3];
        const auto first = [&](int axis) {
            return std::min({a[axis], b[axis], c[axis]}) - cfg.bmin[axis] - border;
        };
        const auto last = [&](int axis) {
            return std::max({a[axis], b[axis], c[axis]}) - cfg.bmin[axis] + border;
        };
        const int x0 = tileIndex(first(0) / tileSide, tilesX), x1 = tileIndex(last(0) / tileSide, tilesX);
        const int z0 = tileIndex(first(2) / tileSide, tilesZ), z1 = tileIndex(last(2) / tileSide, tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                tileTriangles[static_cast<std::size_t>(z) * tilesX + x].push_back(t);
    }

    if (progress)
        progress->tiles = static_cast<int>(std::count_if(tileTriangles.begin(), tileTriangles.end(),
                                                         [](const auto& list) { return !list.empty(); }));
    std::vector<LayerData> layers;
    std::vector<int> layerSizes;
    std::vector<int> tileTris;
    std::vector<unsigned char> tileAreas;
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx) {
            const std::vector<int>& mine = tileTriangles[static_cast<std::size_t>(tz) * tilesX + tx];
            if (mine.empty()) continue;
            if (progress && progress->stop) return false;
            if (progress) ++progress->tilesDone;
            tileTris.clear();
            tileAreas.clear();
            for (int t : mine) {
                tileTris.insert(tileTris.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
                tileAreas.push_back(areas[static_cast<std::size_t>(t)]);
            }
            const float tileMin[3] = {cfg.bmin[0] + tx * tileSide - border, cfg.bmin[1],
                                      cfg.bmin[2] + tz * tileSide - border};
            const float tileMax[3] = {cfg.bmin[0] + (tx + 1) * tileSide + border, cfg.bmax[1],
                                      cfg.bmin[2] + (tz + 1) * tileSide + border};
            Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
            if (!solid ||
                !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, tileMin, tileMax, cfg.cs, cfg.ch))
                return false;
            if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tileTris.data(), tileAreas.data(),
                                      static_cast<int>(tileAreas.size()), *solid, cfg.walkableClimb))
                return false;
            clearBeyondLevel(*solid, tx * cfg.tileSize - cfg.borderSize, tz * cfg.tileSize - cfg.borderSize,
                             info.gridWidth, info.gridHeight);
            // Low kerbs stay walkable; ledges and spans without headroom do not.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
            Owned<rcCompactHeightfield, rcFreeCompactHeightfield> open(rcAllocCompactHeightfield());
            if (!open ||
                !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
                return false;
            solid.reset();
            // Keeps the mesh an agent's radius away from walls, so that agents are only checked as points.
            if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open)) return false;
            if (!dropSmallIslands(ctx, cfg, *open)) return false;
            Owned<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> floors(rcAllocHeightfieldLayerSet());
            if (!floors) return false;
            if (!rcBuildHeightfieldLayers(&ctx, *open, cfg.borderSize, cfg.walkableHeight, *floors)) {
                ctx.log(RC_LOG_WARNING,
                        "the tile from (%.1f, %.1f) to (%.1f, %.1f) is too intricate and is left out",
                        tileMin[0] + border, tileMin[2] + border, tileMax[0] - border, tileMax[2] - border);
                continue;
            }
            for (int i = 0; i < floors->nlayers; ++i) {
                const rcHeightfieldLayer& floor = floors->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = tz;
                header.tlayer = i;
                rcVcopy(header.bmin, floor.bmin);
                rcVcopy(header.bmax, floor.bmax);
                header.width = static_cast<unsigned char>(floor.width);
                header.height = static_cast<unsigned char>(floor.height);
                header.minx = static_cast<unsigned char>(floor.minx);
                header.maxx = static_cast<unsigned char>(floor.maxx);
                header.miny = static_cast<unsigned char>(floor.miny);
                header.maxy = static_cast<unsigned char>(floor.maxy);
                header.hmin = static_cast<unsigned short>(floor.hmin);
                header.hmax = static_cast<unsigned short>(floor.hmax);
                unsigned char* data = nullptr;
                int size = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&tools.layers, &header, floor.heights, floor.areas,
                                                         floor.cons, &data, &size)))
                    return false;
                layers.emplace_back(data);
                layerSizes.push_back(size);
            }
        }
    if (layers.empty()) {
        ctx.log(RC_LOG_ERROR, "nothing in the level is walkable");
        return false;
    }
    // A polygon reference holds the tile and the polygon in 22 bits; the more tiles, the fewer polygons
    // each may have.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(layers.size()))));
    if (tileBits > kMaxTileBits) {
        ctx.log(RC_LOG_ERROR, "the level makes %d mesh tiles; one mesh holds at most %d",
                static_cast<int>(layers.size()), 1 << kMaxTileBits);
        return false;
    }

    dtTileCacheParams cacheParams{};
    rcVcopy(cacheParams.orig, cfg.bmin);
    cacheParams.cs = cfg.cs;
    cacheParams.ch = cfg.ch;
    cacheParams.width = cfg.tileSize;
    cacheParams.height = cfg.tileSize;
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.agentMaxClimb;
    cacheParams.maxSimplificationError = cfg.maxSimplificationError;
    cacheParams.maxTiles = 1 << tileBits;
    cacheParams.maxObstacles = kMaxObstacleBoxes;
    out.cache.reset(dtAllocTileCache());
    if (!out.cache ||
        dtStatusFailed(out.cache->init(&cacheParams, &tools.alloc, &tools.layers, &tools.tiles)))
        return false;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (dtStatusFailed(
                out.cache->addTile(layers[i].get(), layerSizes[i], DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
            return false;
        layers[i].release(); // the cache frees it
    }

    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, cfg.bmin);
    meshParams.tileWidth = tileSide;
    meshParams.tileHeight = tileSide;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (kPolygonReferenceBits - tileBits);
    out.mesh.reset(dtAllocNavMesh());
    if (!out.mesh || dtStatusFailed(out.mesh->init(&meshParams))) return false;
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
            if (!tileTriangles[static_cast<std::size_t>(tz) * tilesX + tx].empty() &&
                dtStatusFailed(out.cache->buildNavMeshTilesAt(tx, tz, out.mesh.get())))
                ctx.log(RC_LOG_WARNING, "the mesh tile at (%.1f, %.1f) could not be made and is left out",
                        cfg.bmin[0] + tx * tileSide, cfg.bmin[2] + tz * tileSide);

    const dtNavMesh& mesh = *out.mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        ++info.tiles;
        info.polygons += tile->header->polyCount;
        info.vertices += tile->header->vertCount;
        info.detailTriangles += tile->header->detailTriCount;
    }
    if (info.polygons == 0) {
        ctx.log(RC_LOG_ERROR, "nothing in the level is walkable");
        return false;
    }
    rcVcopy(out.min, cfg.bmin);
    out.max[0] = cfg.bmin[0] + tilesX * tileSide;
    out.max[1] = cfg.bmax[1];
    out.max[2] = cfg.bmin[2] + tilesZ * tileSide;
    out.tileSide = tileSide;
    return true;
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

    std::unique_ptr<TileCacheTools> tools =
        std::make_unique<TileCacheTools>(); // before the cache, which uses them
    TileCachePtr tileCache;
    NavMeshPtr mesh;
    QueryPtr query;
    CrowdPtr crowd; // after mesh: it goes first
    float meshMin[3] = {0, 0, 0}, meshMax[3] = {0, 0, 0}; // what the tiles cover
    float tileSide = 0;
    dtQueryFilter filter;
    int capacity = 0;
    float crowdRadius = 0; // the widest agent the crowd was made for
    std::vector<Steering> steering;
    std::size_t redirectCursor = 0; // where the next frame's redirects start, so that all get their turn
    unsigned frames = 0;
    ObjectRef player;            // the centre of full steering detail (see kFullDetailRange)
    unsigned playerSearchIn = 0; // frames until a missing player is looked for again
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

    // ---- obstacles ----
    struct Obstacle {
        NavMeshObstacle* owner = nullptr;
        bool cut = false; // into the current tile cache, at cutBox (as nothing where that is off the mesh)
        UprightBox cutBox;
        UprightBox still; // where it was when it last moved
        float stillFor = 0;
        std::vector<dtObstacleRef> pieces;
    };
    std::vector<Obstacle> obstacles;    // switched on, in the order they were switched on
    std::vector<dtObstacleRef> leaving; // pieces of obstacles switched off since the last step
    int pendingRequests = 0;            // sent to the cache since its tiles were last cut
    const Scene* scene = nullptr;       // whose log hears of failures
    bool recutFailed = false;           // said once in the log

    // Sends one request to the tile cache, cutting the tiles of earlier ones first when a batch is full.
    template <class Request> bool request(Request&& send) {
        if (pendingRequests == kObstacleRequestsPerBatch) cutPending();
        dtStatus status = send();
        if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
            cutPending();
            status = send();
        }
        if (dtStatusFailed(status)) return false;
        ++pendingRequests;
        return true;
    }
    // Cuts every tile that requests sent so far touch.
    void cutPending() {
        for (bool done = false; !done;)
            if (dtStatusFailed(tileCache->update(0, mesh.get(), &done)) && !recutFailed) {
                recutFailed = true;
                scene->log().warn(
                    "navigation mesh: a tile could not be cut again round an obstacle and is left out");
            }
        pendingRequests = 0;
    }
    // Takes an obstacle's cut away; true when there was one on the mesh.
    bool uncut(Obstacle& o) {
        o.cut = false;
        bool sent = false;
        for (dtObstacleRef piece : o.pieces)
            sent |= request([&] { return tileCache->removeObstacle(piece); });
        o.pieces.clear();
        return sent;
    }
    // Cuts an obstacle where `box` is, grown by the agents' radius, from an agent's height below its
    // bottom (nothing walks under it) to its top. True when some of it lies on the mesh.
    bool cut(Obstacle& o, const UprightBox& box, const NavMeshSettings& s) {
        o.cut = true;
        o.cutBox = o.still = box;
        o.stillFor = 0;
        const float radius = std::max(0.f, s.agentRadius), headroom = std::max(0.f, s.agentHeight);
        const float hx = box.halfExtents.x + radius, hz = box.halfExtents.z + radius;
        const float bottom = box.center.y - box.halfExtents.y - headroom,
                    top = box.center.y + box.halfExtents.y;
        const Vec3 across = box.across, along = box.along();
        const Vec3 reach{std::fabs(across.x) * hx + std::fabs(along.x) * hz, 0,
                         std::fabs(across.z) * hx + std::fabs(along.z) * hz};
        const float pieceSide = tileSide / 2;
        const float piecesAcross = std::ceil(2 * hx / pieceSide), piecesAlong = std::ceil(2 * hz / pieceSide);
        if (!(std::isfinite(box.center.x) && std::isfinite(box.center.z) && std::isfinite(bottom) &&
              std::isfinite(top) && piecesAcross <= kMaxObstaclePiecesPerSide &&
              piecesAlong <= kMaxObstaclePiecesPerSide)) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "a box of %g x %g m is not cut into the navigation mesh: it may be at most %g m "
                          "a side",
                          2 * static_cast<double>(box.halfExtents.x),
                          2 * static_cast<double>(box.halfExtents.z),
                          static_cast<double>(kMaxObstaclePiecesPerSide * pieceSide - 2 * radius));
            warn(o, line);
            return false;
        }
        // Wholly off the mesh: nothing to cut.
        if (box.center.x + reach.x < meshMin[0] || box.center.x - reach.x > meshMax[0] ||
            box.center.z + reach.z < meshMin[2] || box.center.z - reach.z > meshMax[2] || top < meshMin[1] ||
            bottom > meshMax[1])
            return false;
        const int nx = std::max(1, static_cast<int>(piecesAcross)),
                  nz = std::max(1, static_cast<int>(piecesAlong));
        const float yRadians = std::atan2(-across.z, across.x); // Detour turns the other way round
        const float half[3] = {hx / nx, (top - bottom) / 2, hz / nz};
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j) {
                const Vec3 c = box.center + across * (hx * (2.f * i + 1 - nx) / nx) +
                               along * (hz * (2.f * j + 1 - nz) / nz);
                const float centre[3] = {c.x, (top + bottom) / 2, c.z};
                dtObstacleRef piece = 0;
                dtStatus status = DT_SUCCESS;
                if (request(
                        [&] { return status = tileCache->addBoxObstacle(centre, half, yRadians, &piece); }))
                    o.pieces.push_back(piece);
                else if (dtStatusDetail(status, DT_OUT_OF_MEMORY))
                    warn(o, "the level has more than " + std::to_string(kMaxObstacleBoxes) +
                                " obstacle boxes; some of this one is not cut into the navigation mesh");
            }
        return !o.pieces.empty();
    }
    // Once per obstacle and line, naming its object.
    static void warn(const Obstacle& o, const std::string& what) {
        o.owner->logOnce(LogLevel::Warning, o.owner->gameObject().path() + ": NavMeshObstacle: " + what);
    }
};

NavigationSystem::NavigationSystem(Scene& scene, NavMeshSettings settings)
    : scene_(scene), settings_(settings), impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(kWalkablePolyFlag);
    impl_->scene = &scene;
}

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents_) {
        a->system_ = nullptr;
        a->slot_ = -1;
        a->moving_ = false;
        a->velocity_ = {};
    }
    for (Impl::Obstacle& o : impl_->obstacles)
        o.owner->system_ = nullptr;
}

// ---- building -------------------------------------------------------------------------------------------

// What a cut made, from the thread that made it to the main thread that installs it.
struct NavMeshCut {
    NavMeshSettings settings;
    std::unique_ptr<TileCacheTools> tools = std::make_unique<TileCacheTools>(); // before the cache
    TiledMesh tiled;
    QueryPtr query;
    NavMeshBuildInfo info;
    bool noGeometry = false;
    std::vector<std::string> warnings; // Recast's complaints, for the log
};

void NavMeshCutDeleter::operator()(NavMeshCut* cut) const {
    delete cut;
}

void NavigationSystem::sceneStarting() {
    if (!installedBeforeStart_) rebuild();
}

NavMeshGeometry NavigationSystem::gatherStaticGeometry() const {
    NavMeshGeometry geometry;
    scene_.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        const std::vector<Collider*> colliders = o.getComponents<Collider>();
        if (colliders.empty() || NavMeshObstacle::covers(o)) return;
        for (Collider* c : colliders)
            if (c->enabled() && !c->isTrigger && !c->attachedRigidbody())
                c->appendWorldTriangles(geometry.vertices, geometry.indices);
    });
    return geometry;
}

bool NavigationSystem::rebuild() {
    return install(cut(gatherStaticGeometry(), settings_));
}

bool NavigationSystem::build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                             const NavMeshSettings& settings) {
    return install(cut({vertices, indices}, settings));
}

NavMeshCutPtr NavigationSystem::cut(NavMeshGeometry geometry, const NavMeshSettings& settings,
                                    NavMeshCutProgress* progress) {
    const auto started = std::chrono::steady_clock::now();
    NavMeshCutPtr out(new NavMeshCut());
    out->settings = settings;
    const std::vector<Vec3>& vertices = geometry.vertices;
    const std::vector<int>& indices = geometry.indices;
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
    out->info.inputTriangles = static_cast<int>(tris.size() / 3);
    out->noGeometry = tris.empty();
    if (!tris.empty()) {
        BuildContext ctx(out->warnings);
        TiledMesh tiled;
        if (cutTiles(verts, tris, out->settings, ctx, *out->tools, out->info, tiled, progress)) {
            out->query.reset(dtAllocNavMeshQuery());
            if (out->query && dtStatusSucceed(out->query->init(tiled.mesh.get(), kQueryNodes)))
                out->tiled = std::move(tiled);
            else
                out->query.reset();
        }
    }
    out->info.ok = out->tiled.mesh != nullptr;
    out->info.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return out;
}

bool NavigationSystem::install(NavMeshCutPtr cut) {
    const auto started = std::chrono::steady_clock::now();
    if (!scene_.running()) installedBeforeStart_ = true;
    settings_ = cut->settings;
    info_ = cut->info;
    Impl& m = *impl_;
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    m.tileCache.reset();
    m.lastDestination.valid = false;
    // Obstacles are cut into the new mesh afresh.
    for (Impl::Obstacle& o : m.obstacles) {
        o.cut = false;
        o.pieces.clear();
    }
    m.leaving.clear();
    m.pendingRequests = 0;
    for (const std::string& line : cut->warnings)
        scene_.log().warn(line);
    if (cut->noGeometry) // a menu or an empty test scene: nothing to walk on is not a fault
        scene_.log().info("navigation mesh: the level has no static geometry, so there is no mesh");
    if (info_.ok) {
        m.tools = std::move(cut->tools);
        m.tileCache = std::move(cut->tiled.cache);
        m.mesh = std::move(cut->tiled.mesh);
        m.query = std::move(cut->query);
        rcVcopy(m.meshMin, cut->tiled.min);
        rcVcopy(m.meshMax, cut->tiled.max);
        m.tileSide = cut->tiled.tileSide;
    }
    cut.reset();
    updateObstacles(0); // the switched-on obstacles, cut where they stand
    obstacleRecuts_ = 0;
    ++builds_;
    info_.milliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char line[200];
    if (info_.ok)
        std::snprintf(line, sizeof line,
                      "navigation mesh: %d polygons in %d tiles from %d triangles (%d x %d cells) in %.1f ms",
                      info_.polygons, info_.tiles, info_.inputTriangles, info_.gridWidth, info_.gridHeight,
                      info_.milliseconds);
    else
        std::snprintf(line, sizeof line, "navigation mesh: none from %d triangles (%.1f ms)",
                      info_.inputTriangles, info_.milliseconds);
    if (info_.ok || info_.inputTriangles == 0)
        scene_.log().info(line);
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

std::optional<Vec3> NavigationSystem::playerPosition() {
    Impl& m = *impl_;
    if (!m.player) {
        if (m.playerSearchIn > 0) {
            --m.playerSearchIn;
            return std::nullopt;
        }
        m.player = scene_.findWithTag("Player");
        m.playerSearchIn = kPlayerSearchEveryFrames;
        if (!m.player) return std::nullopt;
    }
    return m.player->transform().position();
}

void NavigationSystem::frameStep(float dtSeconds) {
    Impl& m = *impl_;
    if (updateObstacles(std::max(dtSeconds, 0.f))) followChangedMesh();
    if (!m.crowd || dtSeconds <= 0 || agents_.empty()) return;

    // Before the crowd moves: whatever else moved an agent's object since the last step takes the agent
    // along; new parameters reach the crowd; destinations that drifted far enough are followed.
    const std::size_t n = agents_.size();
    std::size_t start = m.redirectCursor % n;
    const std::optional<Vec3> detailCentre = playerPosition();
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
        const bool near = !detailCentre ||
                          flatDistanceSquared(a.feet_, *detailCentre) <= kFullDetailRange * kFullDetailRange;
        const unsigned shortcutEvery = near ? kShortcutEveryFrames : kFarShortcutEveryFrames;
        unsigned char& flags = m.agentIn(a.slot_).params.updateFlags;
        flags = near ? kWalkingFlags : kFarWalkingFlags;
        if ((static_cast<unsigned>(a.slot_) + m.frames) % shortcutEvery == 0) flags |= DT_CROWD_OPTIMIZE_VIS;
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

// ---- obstacles --------------------------------------------------------------------------------------------

std::size_t NavigationSystem::obstacleCount() const { return impl_->obstacles.size(); }

void NavigationSystem::addObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.system_ == this) return;
    obstacle.system_ = this;
    Impl::Obstacle entry;
    entry.owner = &obstacle;
    impl_->obstacles.push_back(std::move(entry));
}

void NavigationSystem::removeObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.system_ != this) return;
    Impl& m = *impl_;
    auto it = std::find_if(m.obstacles.begin(), m.obstacles.end(),
                           [&](const Impl::Obstacle& o) { return o.owner == &obstacle; });
    if (it != m.obstacles.end()) {
        m.leaving.insert(m.leaving.end(), it->pieces.begin(), it->pieces.end());
        m.obstacles.erase(it);
    }
    obstacle.system_ = nullptr;
}

bool NavigationSystem::updateObstacles(float dt) {
    Impl& m = *impl_;
    if (!m.tileCache) return false;
    bool changed = false;
    for (dtObstacleRef piece : m.leaving)
        changed |= m.request([&] { return m.tileCache->removeObstacle(piece); });
    m.leaving.clear();
    // Cells are marked whole, so a smaller move rarely changes the cut.
    const float recutDrift = settings_.cellSize / 2;
    for (Impl::Obstacle& o : m.obstacles) {
        if (!o.owner->carve) {
            if (o.cut) changed |= m.uncut(o);
            continue;
        }
        const UprightBox box = o.owner->worldBox();
        if (o.cut) {
            if (box.drift(o.still) > kObstacleStillDrift) {
                o.still = box;
                o.stillFor = 0;
                continue;
            }
            o.stillFor = std::min(o.stillFor + dt, kObstacleSettleSeconds);
            if (o.stillFor < kObstacleSettleSeconds || box.drift(o.cutBox) <= recutDrift) continue;
        }
        changed |= m.uncut(o);
        changed |= m.cut(o, box, settings_);
    }
    if (!changed) return false;
    m.cutPending();
    ++obstacleRecuts_;
    return true;
}

// Tiles were cut again: their polygons are new. Agents standing on one that went away are put on the
// nearest polygon left (or leave the mesh when there is none near), and every walker searches its path
// again, since a way may have opened or closed anywhere along it.
void NavigationSystem::followChangedMesh() {
    Impl& m = *impl_;
    m.lastDestination.valid = false;
    if (!m.crowd) return;
    for (NavMeshAgent* a : agents_) {
        if (a->slot_ < 0) continue;
        if (!m.mesh->isValidPolyRef(static_cast<dtPolyRef>(a->feetRef_))) {
            auto spot = m.nearest(a->feet_, kPlacementReach);
            if (!spot) {
                dropAgent(*a);
                continue;
            }
            dtCrowdAgent& ag = m.agentIn(a->slot_);
            auto p = detour(spot->position);
            ag.corridor.reset(spot->ref, p.data());
            ag.boundary.reset();
            dtVcopy(ag.npos, p.data());
            a->feet_ = spot->position;
            a->feetRef_ = spot->ref;
        }
        if (!a->moving_) continue;
        if (!m.mesh->isValidPolyRef(static_cast<dtPolyRef>(a->targetRef_))) {
            auto goal = m.destinationNear(a->destination_);
            if (!goal) {
                stand(*a);
                continue;
            }
            a->destination_ = goal->position;
            a->targetRef_ = goal->ref;
        }
        requestTarget(*a);
    }
}

} // namespace grim
