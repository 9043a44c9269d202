#pragma once
// Marks its object as something that moves through the level and gets in the way of walkers: a door, a
// gate, a crate pushed about. Colliders on this object and below it are left out of the navigation mesh
// cut when the scene begins; instead the obstacle's box is cut out of the mesh while the component is
// enabled and its object active (and `carve` is on), grown by the agents' radius so that they keep clear.
//
// The cut follows the object once it has stood still for a moment (a tenth of a second): a swinging door
// keeps the cut it had until it comes to rest, so the mesh is not re-cut every frame. Switching the
// obstacle off, hiding its object or removing it takes the cut away. Changes reach the mesh in the
// navigation step at the end of the frame; agents then search their paths again.
//
// It serves static objects, kinematic movers and simulated bodies alike (a body's cut follows it once it
// comes to rest).
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class NavigationSystem;

// A box standing upright in the world, turned about the vertical only: `across` is the horizontal unit
// direction of its first half extent, the second is vertical, the third horizontal and square to `across`.
struct UprightBox {
    Vec3 center;
    Vec3 halfExtents;
    Vec3 across = Vec3::right();

    // The horizontal unit direction of the third half extent.
    Vec3 along() const { return {-across.z, 0, across.x}; }
    // How far any corner moved from `other`, roughly (0 for the same box, turned half round included).
    float drift(const UprightBox& other) const;
};

class NavMeshObstacle : public Component {
    GRIM_COMPONENT(NavMeshObstacle, Component)
public:
    Vec3 center;             // middle of the box, in the object's own axes
    Vec3 size = Vec3::one(); // the box along the object's own axes (scaled with the object)
    bool carve = true;       // cut into the navigation mesh; off, the object only stays out of the mesh

    // The upright box that holds this obstacle's box as its object places it now.
    UprightBox worldBox() const;
    // Whether `object` or one of its parents holds an obstacle: such colliders move and are not level
    // geometry the mesh is cut from (whether the obstacle is on or not).
    static bool covers(const GameObject& object);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationSystem;
    NavigationSystem* system_ = nullptr;
};

} // namespace grim
