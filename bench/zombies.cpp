// A horde of shipped zombies chasing the player round a 100 x 100 level with box obstacles: one frame of the
// whole game world (brains, physics with every hit zone and arm, navigation) at 60 frames a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "ObstacleField.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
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
#include "zombies/AI.h"

namespace grim {
namespace {

constexpr float kFrame = 1.f / 60;


// The player's body as zombies see it: a capsule with its trigger volume, moved by hand.
GameObject& buildPlayer(Scene& scene) {
    GameObject& p = scene.createObject("Player");
    p.tag = "Player";
    auto& capsule = p.addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    auto& volume = p.addComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.7f;
    p.addComponent<Rigidbody>().setKinematic(true);
    return p;
}

void HordeOfZombiesChasingThePlayer(benchmark::State& state) {
    NullLogger log;
    const std::filesystem::path content = GRIM_CONTENT_DIR;
    TemplateLibrary templates(content / "templates", log);
    AnimatorLibrary animators(content / "animators");
    Scene scene("Horde", SceneServices{.log = &log, .templates = &templates, .animators = &animators}, 3);
    // The systems in the order every level has them: physics, then the agents walk, then the animators.
    auto& physics = scene.addSystem<PhysicsWorld>(scene);
    auto& navigation = scene.addSystem<NavigationSystem>(scene);
    scene.addSystem<AnimationSystem>();
    scene.services().physics = &physics;
    scene.services().navigation = &navigation;
    bench::buildObstacleField(scene, 60);
    GameObject& player = buildPlayer(scene);
    float angle = 0;
    auto movePlayer = [&] {
        angle += 3.f / 20 * kFrame; // walking, 3 units per second on a circle of radius 20
        player.transform().localPosition = {20 * std::cos(angle), 0.9f, 20 * std::sin(angle)};
    };
    movePlayer();
    scene.begin();

    Random random(11);
    const int count = static_cast<int>(state.range(0));
    for (int placed = 0; placed < count;) {
        const Vec3 spot = bench::navigableSpot(navigation, random);
        GameObject* z = scene.instantiateTemplate("prefabs/zombie", spot + Vec3{0, 0.9f, 0},
                                                  Quat::fromEuler(0, random.range(0.f, 360.f), 0));
        if (!z) {
            state.SkipWithError("the zombie template did not load");
            return;
        }
        z->name = "Zombie" + std::to_string(placed++);
        AI& brain = *z->getComponent<AI>();
        brain.isAware = true;      // the whole horde has heard the player
        brain.viewDistance = 1000; // and none gives it up across the level
    }
    // Past the first paths, into the steady chase.
    for (int i = 0; i < 180; ++i) {
        movePlayer();
        scene.frame(kFrame);
    }
    for (auto _ : state) {
        movePlayer();
        scene.frame(kFrame);
    }
    int chasing = 0, attacking = 0;
    for (AI* brain : scene.findComponents<AI>()) {
        chasing += brain->isAware;
        attacking += brain->animator && brain->animator->getBool("Attack");
    }
    state.counters["chasing"] = chasing;
    state.counters["attacking"] = attacking;
    state.counters["pairs"] = static_cast<double>(physics.pairCount());
}
// Ten seconds of the chase, the same frames on every run.
BENCHMARK(HordeOfZombiesChasingThePlayer)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace grim
