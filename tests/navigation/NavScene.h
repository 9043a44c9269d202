#pragma once
// The navigation tests' scene: a scene with navigation and nothing else, boxes placed in code, agents, and
// frames of fixed length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

namespace grim {

inline constexpr float kFrame = 0.02f;

inline float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavScene : public ::testing::Test {
protected:
    MemoryLogger log;
    Scene scene{"Nav", SceneServices{.log = &log}};
    NavigationSystem& nav = scene.addSystem<NavigationSystem>(scene);

    void SetUp() override { scene.services().navigation = &nav; }

    GameObject& box(const std::string& name, Vec3 position, Vec3 size) {
        GameObject& o = scene.createObject(name);
        o.transform().localPosition = position;
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // A floor whose top is at height 0.
    GameObject& floor(float side) { return box("Floor", {0, -0.5f, 0}, {side, 1, side}); }
    NavMeshAgent& agent(const std::string& name, Vec3 position) {
        GameObject& o = scene.createObject(name);
        o.transform().localPosition = position;
        return o.addComponent<NavMeshAgent>();
    }
    template <class F> void run(float seconds, F&& eachFrame) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
            scene.frame(kFrame);
            eachFrame();
        }
    }
    void run(float seconds) {
        run(seconds, [] {});
    }
};

} // namespace grim
