#pragma once
// The benchmarks' open level: a 100 x 100 floor with box obstacles of random size and turn, all tagged
// "LevelPart", and a way to find navigable spots on it once its mesh is built.
#include <string>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

namespace grim::bench {

inline constexpr float kFieldHalfSide = 50;

inline void buildObstacleField(Scene& scene, int obstacles) {
    GameObject& floor = scene.createObject("Floor");
    floor.tag = "LevelPart";
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.addComponent<BoxCollider>().size = {2 * kFieldHalfSide, 1, 2 * kFieldHalfSide};
    Random random(7);
    for (int i = 0; i < obstacles; ++i) {
        GameObject& o = scene.createObject("Crate" + std::to_string(i));
        o.tag = "LevelPart";
        Vec3 size{random.range(1.f, 4.f), random.range(0.5f, 3.f), random.range(1.f, 4.f)};
        o.transform().localPosition = {random.range(-46.f, 46.f), size.y / 2, random.range(-46.f, 46.f)};
        o.transform().localRotation = Quat::fromEuler(0, random.range(0.f, 90.f), 0);
        o.addComponent<BoxCollider>().size = size;
    }
}

// A random navigable spot of the field (the mesh must be built).
inline Vec3 navigableSpot(const NavigationSystem& navigation, Random& random) {
    for (;;)
        if (auto spot = navigation.samplePosition({random.range(-48.f, 48.f), 0, random.range(-48.f, 48.f)}, 1))
            return *spot;
}

} // namespace grim::bench
