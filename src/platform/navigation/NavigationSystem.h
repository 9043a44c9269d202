#pragma once
// The scene's navigation on Recast/Detour: a navigation mesh cut from the level's static walkable geometry
// when the scene begins, nearest-point sampling on it, and the crowd that walks every switched-on
// NavMeshAgent along its path, keeping agents apart. Add one with scene.addSystem<NavigationSystem>(scene)
// and put it in the scene's services as `navigation`; agents find it themselves when they are switched on.
//
// Without a mesh (a level with no static geometry, or a build that failed) everything keeps working:
// sampling finds nothing, setDestination says no, and agents stand where they are.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Scene.h"
#include "platform/navigation/Navigation.h"

namespace grim {

class NavMeshAgent;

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
    float regionMergeArea = 16;       // patches smaller than this merge into a neighbour when they can
    float edgeMaxLength = 12;         // longest polygon edge along a border (0: no limit)
    float edgeMaxError = 1.3f;        // how far a border may stray from the voxel outline, in cells
    float detailSampleDistance = 6;   // spacing of height samples on the surface, in cells (below 1: none)
    float detailSampleMaxError = 1;   // how far the surface may stray from the samples, in cell heights
};

// The most one mesh is cut from. A level wider, or with more cells, or taller, gets no mesh and a warning in
// the log saying why (at the default cell sizes: 819 m a side, 409 x 409 m in area, about 817 m high).
struct NavMeshLimits {
    static constexpr int kMaxCellsAcross = 4096;     // voxel columns along x or along z
    static constexpr int kMaxCells = 2048 * 2048;    // columns in all: the voxel grid's memory
};

// What the last build made, for the log and the debug view.
struct NavMeshBuildInfo {
    bool ok = false;
    int inputTriangles = 0;
    int gridWidth = 0, gridHeight = 0; // voxel columns across x and z
    int polygons = 0;
    int vertices = 0;
    int detailTriangles = 0;
    double milliseconds = 0;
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

    // ---- SceneSystem ----
    // Builds the mesh from the scene (see rebuild).
    void sceneStarting() override;
    // Walks the agents: after the components' updates, so that what the brains asked for this frame
    // moves them in this frame.
    void frameStep(float dt) override;

    // Builds the mesh again from the scene's static geometry: every enabled collider on an active object
    // that is not a trigger and belongs to no rigid body. Surfaces no steeper than agentMaxSlope are
    // walkable; the sides of boxes standing on the floor become obstacles. Logs how long it took. Agents
    // that are switched on are placed on the new mesh where they stand and keep their destinations.
    bool rebuild();
    // The same from given triangles in world space (three indices per triangle, bad ones skipped).
    // False, with a warning in the log, when nothing walkable comes out or the triangles span more than
    // NavMeshLimits allow; there is then no mesh. Triangles with a non-finite corner are skipped.
    bool build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavMeshSettings& settings);

    const NavMeshSettings& settings() const { return settings_; }
    const NavMeshBuildInfo& lastBuild() const { return info_; }
    NavDebugMesh debugMesh() const;
    // Switched-on agents, on the mesh or not.
    std::size_t agentCount() const { return agents_.size(); }

    // ---- used by NavMeshAgent ----
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool setDestination(NavMeshAgent& agent, Vec3 target);
    std::vector<Vec3> pathCorners(const NavMeshAgent& agent) const;

    struct Impl; // the Recast/Detour side, only in the .cpp

private:
    void placeAgent(NavMeshAgent& agent, Vec3 feet);
    void requestTarget(NavMeshAgent& agent);
    void retarget(NavMeshAgent& agent);
    void stand(NavMeshAgent& agent);
    void syncParameters(NavMeshAgent& agent, bool force);
    bool makeCrowd(int capacity);
    bool arrived(const NavMeshAgent& agent) const;
    bool withinStoppingReach(const NavMeshAgent& agent) const;
    void moveAgentTo(NavMeshAgent& agent, Vec3 feet); // its object was moved by something else
    void dropAgent(NavMeshAgent& agent);              // off the mesh: out of the crowd, standing

    Scene& scene_;
    NavMeshSettings settings_;
    NavMeshBuildInfo info_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_; // switched on, in the order they were switched on
};

} // namespace grim
