#pragma once
// The scene's navigation on Recast/Detour: a navigation mesh cut from the level's static walkable geometry
// when the scene begins, in square tiles, with the boxes of NavMeshObstacles cut out of it (only the tiles an
// obstacle touches are cut again when it moves); nearest-point sampling on it; and the crowd that walks every
// switched-on NavMeshAgent along its path, keeping agents apart. Add one with
// scene.addSystem<NavigationSystem>(scene) and put it in the scene's services as `navigation`; agents and
// obstacles find it themselves when they are switched on.
//
// Without a mesh (a level with no static geometry, or a build that failed) everything keeps working:
// sampling finds nothing, setDestination says no, and agents stand where they are.
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/navigation/Navigation.h"

namespace grim {

class NavMeshAgent;
class NavMeshObstacle;

// How the mesh is cut from the level. Lengths in world units, areas in square units, angles in degrees.
// The defaults suit the player and the zombies (about 0.8 wide and 1.8 tall).
struct NavMeshSettings {
    float cellSize = 0.2f;            // horizontal size of the voxels the level is sampled with
    float cellHeight = 0.1f;          // their height
    float agentRadius = 0.4f;         // the mesh keeps this far from walls and drops
    float agentHeight = 1.8f;         // headroom needed to walk under something
    float agentMaxClimb = 0.4f;       // the highest step walked up or down
    float agentMaxSlope = 45;         // steeper surfaces are not walkable
    float regionMinArea = 2.5f;       // walkable islands smaller than this are dropped
    float edgeMaxError = 1.3f;        // how far a border may stray from the voxel outline, in cells
    // Cells along one side of a mesh tile. An obstacle that moves has the tiles it touches cut again, so
    // smaller tiles make that cheaper; bigger ones make the first cut quicker (fewer borders to cut twice).
    int tileSize = 48;
};

// The most one mesh is cut from. A level wider, or with more cells, or taller, gets no mesh and a warning in
// the log saying why (at the default cell sizes: 819 m a side, 409 x 409 m in area, about 817 m high).
struct NavMeshLimits {
    static constexpr int kMaxCellsAcross = 4096;     // voxel columns along x or along z
    static constexpr int kMaxCells = 2048 * 2048;    // columns in all: the time the first cut takes
};

// What the last build made, for the log and the debug view.
struct NavMeshBuildInfo {
    bool ok = false;
    int inputTriangles = 0;
    int gridWidth = 0, gridHeight = 0; // voxel columns across x and z
    int tiles = 0;                     // mesh tiles (a tile with floors above each other has one per floor)
    int polygons = 0;
    int vertices = 0;
    int detailTriangles = 0;
    double milliseconds = 0;
};

// The level's static geometry as the first cut takes it: triangles in world space, three indices each.
struct NavMeshGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

// A cut made off the main thread, waiting to be installed (NavigationSystem::install). Opaque.
struct NavMeshCut;
struct NavMeshCutDeleter {
    void operator()(NavMeshCut* cut) const;
};
using NavMeshCutPtr = std::unique_ptr<NavMeshCut, NavMeshCutDeleter>;

// How far a cut running on another thread is, and a way to stop it early (its result is then no mesh).
struct NavMeshCutProgress {
    std::atomic<int> tilesDone{0};
    std::atomic<int> tiles{0}; // known once the cut has measured the level
    std::atomic<bool> stop{false};
    // 0 to 1.
    float part() const {
        const int all = tiles.load();
        return all > 0 ? static_cast<float>(tilesDone.load()) / static_cast<float>(all) : 0.f;
    }
};

// Triangles of the navigation mesh surface in world space, three indices per triangle.
struct NavDebugMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

class NavigationSystem final : public SceneSystem, public Navigation {
public:
    explicit NavigationSystem(Scene& scene, NavMeshSettings settings = {});
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // ---- Navigation ----
    std::optional<Vec3> samplePosition(Vec3 point, float maxDistance) const override;
    bool hasMesh() const override;
    long long meshChanges() const override { return builds_ + obstacleRecuts_; }

    // ---- SceneSystem ----
    // Builds the mesh from the scene (see rebuild).
    void sceneStarting() override;
    // Walks the agents: after the components' updates, so that what the brains asked for this frame
    // moves them in this frame.
    void frameStep(float dt) override;

    // Builds the mesh again from the scene's static geometry: every enabled collider on an active object
    // that is not a trigger, belongs to no rigid body and is not under a NavMeshObstacle. Surfaces no
    // steeper than agentMaxSlope are walkable; the sides of boxes standing on the floor become obstacles.
    // Logs how long it took. Switched-on obstacles are cut out of it where they stand; agents that are
    // switched on are placed on the new mesh where they stand and keep their destinations.
    bool rebuild();
    // The same from given triangles in world space (three indices per triangle, bad ones skipped).
    // False, with a warning in the log, when nothing walkable comes out or the triangles span more than
    // NavMeshLimits allow; there is then no mesh. Triangles with a non-finite corner are skipped.
    bool build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavMeshSettings& settings);

    // The first cut in three steps, so that its Recast work (nearly all of a level's start) runs off the
    // main thread: gather the static geometry (reads the scene: main thread), cut it (touches nothing but
    // its arguments: any thread), install the result (main thread; logs what the cut said). A system with a
    // mesh installed before the scene begins does not cut again then. rebuild() and build() do all three.
    NavMeshGeometry gatherStaticGeometry() const;
    static NavMeshCutPtr cut(NavMeshGeometry geometry, const NavMeshSettings& settings,
                             NavMeshCutProgress* progress = nullptr);
    bool install(NavMeshCutPtr cut);

    const NavMeshSettings& settings() const { return settings_; }
    const NavMeshBuildInfo& lastBuild() const { return info_; }
    NavDebugMesh debugMesh() const;
    // Switched-on agents, on the mesh or not.
    std::size_t agentCount() const { return agents_.size(); }
    // Switched-on obstacles, and how many times moving, appearing or leaving obstacles have had the mesh
    // cut again since it was built.
    std::size_t obstacleCount() const;
    long long obstacleRecuts() const { return obstacleRecuts_; }

    // ---- used by NavMeshAgent ----
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool setDestination(NavMeshAgent& agent, Vec3 target);
    std::vector<Vec3> pathCorners(const NavMeshAgent& agent) const;

    // ---- used by NavMeshObstacle ----
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);

    struct Impl; // the Recast/Detour side, only in the .cpp

private:
    void placeAgent(NavMeshAgent& agent, Vec3 feet);
    void requestTarget(NavMeshAgent& agent);
    void retarget(NavMeshAgent& agent);
    void stand(NavMeshAgent& agent);
    void syncParameters(NavMeshAgent& agent, bool force);
    // Where the object tagged "Player" stands, if there is one (the centre of full steering detail).
    std::optional<Vec3> playerPosition();
    bool makeCrowd(int capacity);
    bool arrived(const NavMeshAgent& agent) const;
    bool withinStoppingReach(const NavMeshAgent& agent) const;
    void moveAgentTo(NavMeshAgent& agent, Vec3 feet); // its object was moved by something else
    void dropAgent(NavMeshAgent& agent);              // off the mesh: out of the crowd, standing
    bool updateObstacles(float dt);                   // true when the mesh was cut again
    void followChangedMesh();                         // agents on polygons that went away, new searches

    Scene& scene_;
    NavMeshSettings settings_;
    NavMeshBuildInfo info_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_; // switched on, in the order they were switched on
    long long obstacleRecuts_ = 0;
    long long builds_ = 0; // meshes built since the scene began
    bool installedBeforeStart_ = false; // the first cut is in: the scene's start does not cut again
};

} // namespace grim
