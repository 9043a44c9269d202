#pragma once
// A walker on the navigation mesh: given a destination it finds a path and moves its object along it at
// its speed, turning the object towards where it walks, keeping apart from other agents. The object's
// height follows the mesh surface (plus baseOffset) while it walks.
//
// The component's enabled flag is the agent's on/off switch. Switching it off stops it where it stands and
// discards its path. Switching it on places it on the mesh at its object's position, standing, with no
// path until a destination is set. Off and on again within one frame therefore holds it in place.
//
// A standing agent leaves its object alone: whatever else moves the object (a ragdoll, a teleport) takes
// the agent along with it. Moving happens in the navigation system's frame step, after every update().
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class NavigationSystem;

class NavMeshAgent : public Component {
    GRIM_COMPONENT(NavMeshAgent, Component)
public:
    float speed = 3.5f;         // top speed, units per second
    float angularSpeed = 120;   // turning towards the motion, degrees per second
    float acceleration = 8;     // units per second squared
    float stoppingDistance = 0; // stops this far short of the destination
    float radius = 0.5f;        // how far other agents keep away
    float height = 2;
    float baseOffset = 0;       // height of the object's origin above the mesh surface

    // Sets off towards the nearest mesh point to `target` (within a few units of it). False, leaving any
    // current path as it was, when the agent is off, not on a mesh, or no mesh point lies near the target.
    // A destination that cannot be reached leads to the reachable point nearest to it, where the agent
    // stops.
    bool setDestination(Vec3 target);
    // Walking a path; false once it has arrived, and while it is off or standing.
    bool hasPath() const { return moving_; }
    // The mesh point of the last destination set; where it was placed when none was set.
    Vec3 destination() const { return destination_; }
    // Current velocity; zero while standing or off.
    Vec3 velocity() const { return velocity_; }
    // Along the path from where it stands to the end of the path; 0 without a path.
    float remainingDistance() const;
    // Its position, then every corner of its path up to the end; empty without a path (debug view).
    std::vector<Vec3> pathCorners() const;
    // Switched on and standing or walking on a mesh.
    bool isOnNavMesh() const { return slot_ >= 0; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationSystem;

    NavigationSystem* system_ = nullptr;
    int slot_ = -1;               // its place in the crowd; -1 when not on the mesh
    bool moving_ = false;
    Vec3 destination_;
    std::uint64_t targetRef_ = 0; // mesh polygon of destination_
    Vec3 velocity_;
    Vec3 feet_;                   // where it stands on the mesh
    std::uint64_t feetRef_ = 0;   // mesh polygon of feet_
    Vec3 lastPosition_;           // the object's position as last written or seen
    struct Applied {              // what the crowd was last told
        float speed = -1, acceleration = -1, radius = -1, height = -1;
        bool moving = false;
    } applied_;
};

} // namespace grim
