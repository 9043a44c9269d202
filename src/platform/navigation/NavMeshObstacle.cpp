/*
 * Describes a moving box to the navigation system, which lists the enabled obstacles. Its obstacle
 * update asks worldBox() for an upright box and uses drift() to tell whether the box has come to
 * rest and its cut must follow. covers() serves the gathering of level geometry.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/navigation/NavigationSystem.h"

namespace grim {

GRIM_REGISTER(NavMeshObstacle) {
    t.field("center", &NavMeshObstacle::center, "middle of the box, in the object's own axes");
    t.field("size", &NavMeshObstacle::size, "the box along the object's own axes, scaled with the object");
    t.field("carve", &NavMeshObstacle::carve,
            "cut the box out of the navigation mesh while on; off, the object only stays out of the mesh");
}

namespace {

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

} // namespace

// Adds up shift, size change and turn, the turn as the arc a corner sweeps: horizontal half
// extents 3 and 4 turned by 0.01 radians add 5 * 0.01 = 0.05.
float UprightBox::drift(const UprightBox& other) const {
    // A box turned half round is the same box, so the turn counts up to a quarter.
    const float turn =
        std::atan2(std::fabs(cross(across, other.across).y), std::fabs(dot(across, other.across)));
    const Vec3 grown = absolute(halfExtents - other.halfExtents);
    return distance(center, other.center) + grown.x + grown.y + grown.z +
           turn * std::hypot(std::max(halfExtents.x, other.halfExtents.x),
                             std::max(halfExtents.z, other.halfExtents.z));
}

UprightBox NavMeshObstacle::worldBox() const {
    const Transform& t = transform();
    const Quat rotation = t.rotation();
    const Vec3 half = scale(absolute(t.lossyScale()), absolute(size)) * 0.5f;
    const Vec3 ownAxes[3] = {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
    // The box's own horizontal axis that leans least out of the horizontal gives the turn.
    const Vec3 x = flat(ownAxes[0]), z = flat(ownAxes[2]);
    UprightBox box;
    box.center = t.transformPoint(center);
    // The quarter turn of z makes along() give z's direction back.
    box.across = x.lengthSquared() >= z.lengthSquared() ? x.normalized() : Vec3{z.z, 0, -z.x}.normalized();
    if (box.across == Vec3{}) box.across = Vec3::right();
    const Vec3 directions[3] = {box.across, Vec3::up(), box.along()};
    const float halves[3] = {half.x, half.y, half.z};
    float extents[3] = {0, 0, 0};
    // Sums the reach of all three own axes, so that a tilted box is enclosed whole: halves (1, 2,
    // 3) tipped a quarter about the box's own z become (2, 1, 3).
    for (int d = 0; d < 3; ++d)
        for (int a = 0; a < 3; ++a)
            extents[d] += std::fabs(dot(ownAxes[a], directions[d])) * halves[a];
    box.halfExtents = {extents[0], extents[1], extents[2]};
    return box;
}

// Switched-off obstacles count too: taken as level geometry, their colliders would stay in the
// mesh until it is rebuilt.
bool NavMeshObstacle::covers(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<NavMeshObstacle>()) return true;
    return false;
}

void NavMeshObstacle::onEnable() {
    auto* navigation = dynamic_cast<NavigationSystem*>(services().navigation);
    if (!navigation) navigation = scene().system<NavigationSystem>();
    if (navigation) navigation->addObstacle(*this);
}

void NavMeshObstacle::onDisable() {
    // The system queues the cut pieces, so the mesh stays cut until its next obstacle update.
    if (system_) system_->removeObstacle(*this);
}

} // namespace grim
