#pragma once
// What both zombie brains (AI and AI2) do alike: the wander step and its choice of points, the ragdoll
// parts of the hierarchy, the hit points they come to life with (the straight chaser's too), and the small
// calls on the agent, the animator and the audio source that skip a missing one. Written over the brain's own
// fields (timer, stop, wanderPoint, wanderRadius, agent, animator, audioSource, ragdollColliders,
// ragdollRigidbodies), so each brain keeps them as level data.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/PreferenceStore.h"
#include "progress/Difficulty.h"
#include "world/LootInRangbool.h"

namespace grim::zombie {

inline constexpr float kWanderPointReach = 2;  // a wander point this close counts as reached
inline constexpr float kWanderMoodSeconds = 8; // a mood lasts 0.5 to 1 times this

template <class Brain> void setAgentOn(Brain& b, bool on) {
    if (b.agent) b.agent->setEnabled(on);
}
template <class Brain> void setAgentSpeed(Brain& b, float speed) {
    if (b.agent) b.agent->speed = speed;
}
template <class Brain> void setAnimatorBool(Brain& b, const char* name, bool value) {
    if (b.animator) b.animator->setBool(name, value);
}
// A drop roll waiting switched off on the zombie rolls now (its start step): once, since a roll starts once.
inline void rollLoot(Component& brain) {
    if (auto* loot = brain.getComponent<LootInRangbool>(); loot && !loot->enabled()) loot->setEnabled(true);
}
template <class Brain> void playOnce(Brain& b, const AssetRef& clip) {
    if (b.audioSource && !clip.empty()) b.audioSource->playOneShot(clip);
}

// Every collider and rigid body of the zombie's hierarchy, the root included.
template <class Brain> void collectRagdoll(Brain& b) {
    b.ragdollColliders.clear();
    b.ragdollRigidbodies.clear();
    for (Collider* c : b.gameObject().template getComponentsInChildren<Collider>(true))
        b.ragdollColliders.emplace_back(c);
    for (Rigidbody* body : b.gameObject().template getComponentsInChildren<Rigidbody>(true))
        b.ragdollRigidbodies.emplace_back(body);
}

// A random point within wanderRadius, moved onto the navigation mesh, at the zombie's own height.
template <class Brain> Vec3 randomWanderPoint(Brain& b, Vec3 position) {
    const Vec3 around = b.scene().random().insideUnitSphere() * b.wanderRadius + position;
    auto onMesh = b.services().navigation->samplePosition(around, b.wanderRadius);
    // No navigable point near: the zombie's own spot, which counts as reached, so it stands and looks
    // again next time.
    if (!onMesh) return position;
    return {onMesh->x, position.y, onMesh->z};
}

// One wander step: a new mood (stand or walk, even odds) when the current one ran out, then a new point
// when the current one is reached, else walking on towards it.
template <class Brain> void wander(Brain& b, Vec3 position) {
    if (b.timer <= 0) {
        Random& random = b.scene().random();
        b.timer = random.range(0.5f, 1.f) * kWanderMoodSeconds;
        if (random.value() < 0.5f) {
            setAnimatorBool(b, "Idle", true);
            setAgentOn(b, false);
            b.stop = true;
        } else {
            b.stop = false;
            setAgentOn(b, true);
            setAnimatorBool(b, "Idle", false);
        }
    }
    if (distance(position, b.wanderPoint) < kWanderPointReach) b.wanderPoint = randomWanderPoint(b, position);
    else if (!b.stop && b.agent) b.agent->setDestination(b.wanderPoint);
}

// A zombie whose hit points were never set is dead the moment it comes to life: say so at load.
inline void warnIfNoHitPoints(const Component& brain, float hp) {
    if (hp <= 0)
        brain.logOnce(LogLevel::Warning, std::string(brain.type().name) + " on " + brain.gameObject().path() +
                                             ": HP is not above 0, so the zombie is dead as it comes to life");
}

// A zombie comes to life with its designed hit points scaled to the chosen difficulty (after the warning,
// which is about the designed value).
inline void setUpHitPoints(const Component& brain, float& hp) {
    warnIfNoHitPoints(brain, hp);
    hp = Difficulty(*brain.services().prefs).hitPoints(hp);
}

} // namespace grim::zombie
