/*
 * Hands the walker's work to the navigation system. Enabling joins that system, which sets
 * system_, and disabling leaves it, which clears the pointer; without it, destination requests
 * answer false and paths are empty.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/Scene.h"
#include "platform/navigation/NavigationSystem.h"

namespace grim {

GRIM_REGISTER(NavMeshAgent) {
    t.field("speed", &NavMeshAgent::speed, "top speed, units per second");
    t.field("angularSpeed", &NavMeshAgent::angularSpeed,
            "turning towards where it walks, degrees per second");
    t.field("acceleration", &NavMeshAgent::acceleration,
            "units per second squared, speeding up and slowing down");
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance, "stops this far short of the destination");
    t.field("radius", &NavMeshAgent::radius, "how far other agents keep away from it");
    t.field("height", &NavMeshAgent::height);
    t.field("baseOffset", &NavMeshAgent::baseOffset, "height of the object's origin above the mesh surface");
}

bool NavMeshAgent::setDestination(Vec3 target) { return system_ && system_->setDestination(*this, target); }

// The first corner is the agent's own position, so corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 =
// 7; an empty path gives 0.
float NavMeshAgent::remainingDistance() const {
    std::vector<Vec3> corners = pathCorners();
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += distance(corners[i - 1], corners[i]);
    return total;
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    return system_ ? system_->pathCorners(*this) : std::vector<Vec3>{};
}

void NavMeshAgent::onEnable() {
    auto* navigation = dynamic_cast<NavigationSystem*>(services().navigation);
    // The cast yields null for another Navigation, such as NullNavigation.
    if (!navigation) navigation = scene().system<NavigationSystem>();
    if (navigation) navigation->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    // Null when enabling found no system or the system was destroyed first.
    if (system_) system_->removeAgent(*this);
}

} // namespace grim
