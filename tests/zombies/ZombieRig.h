#pragma once
// Tiny levels for the zombie tests: a scene with physics, navigation and animation, the game's shipped
// templates and animator controllers, preferences in memory, a fixed seed and a fixed frame time. Levels are
// built from boxes, the player (body, trigger volume, vitals) and zombies copied from the shipped template.
#include <string>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/Character.h"
#include "zombies/AI.h"

namespace grim::test {

inline constexpr float kFrame = 0.02f;
inline constexpr float kStandHeight = 0.9f; // the player's and a zombie's origin above the floor

class ZombieRig : public ::testing::Test {
protected:
    MemoryLogger log;
    PreferenceStore prefs;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    AnimatorLibrary animators{std::filesystem::path(GRIM_CONTENT_DIR) / "animators"};
    Scene scene{"ZombieRig",
                SceneServices{.log = &log, .prefs = &prefs, .templates = &templates, .animators = &animators},
                5};
    // In the order every level has them: physics, then the agents walk, then the animators advance.
    PhysicsWorld& physics = scene.addSystem<PhysicsWorld>(scene);
    NavigationSystem& navigation = scene.addSystem<NavigationSystem>(scene);
    AnimationSystem& animation = scene.addSystem<AnimationSystem>();

    ZombieRig() {
        scene.services().physics = &physics;
        scene.services().navigation = &navigation;
    }

    GameObject& box(const std::string& name, Vec3 position, Vec3 size, const std::string& tag = "LevelPart") {
        GameObject& o = scene.createObject(name);
        o.tag = tag;
        o.transform().localPosition = position;
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // A floor whose top is at height 0.
    GameObject& floor(float side) { return box("Floor", {0, -0.5f, 0}, {side, 1, side}); }

    // The player standing on the floor at (x, z): a capsule body, a trigger volume and its vitals.
    GameObject& player(float x, float z) {
        GameObject& p = scene.createObject("Player");
        p.tag = "Player";
        p.transform().localPosition = {x, kStandHeight, z};
        auto& capsule = p.addComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        auto& volume = p.addComponent<SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 0.7f;
        auto& body = p.addComponent<Rigidbody>();
        body.mass = 70;
        body.freezeRotation = true;
        p.addComponent<Character>();
        return p;
    }

    // A copy of the shipped zombie standing on the floor at (x, z), facing `yaw` degrees (0 is +z).
    AI& zombie(float x, float z, float yaw = 0) {
        GameObject* o =
            scene.instantiateTemplate("prefabs/zombie", {x, kStandHeight, z}, Quat::fromEuler(0, yaw, 0));
        EXPECT_NE(o, nullptr) << "the zombie template did not load";
        return *o->getComponent<AI>();
    }

    // Every parameter the brain sets is one the zombie's controller declares, and the controller reads.
    void TearDown() override {
        EXPECT_FALSE(log.contains("Animator on")) << "a parameter the controller lacks";
        EXPECT_FALSE(log.contains("animator controller")) << "the controller did not read";
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    template <class Brain> static bool animatorBool(const Brain& ai, const char* name) {
        return ai.animator && ai.animator->getBool(name);
    }
};

// A point `distance` away from `from` on the floor plane, `degrees` to the right of the direction `yaw`.
inline Vec3 aroundOnFloor(Vec3 from, float yaw, float degrees, float distance) {
    Vec3 d = Quat::fromEuler(0, yaw + degrees, 0) * Vec3::forward();
    return {from.x + d.x * distance, from.y, from.z + d.z * distance};
}

} // namespace grim::test
