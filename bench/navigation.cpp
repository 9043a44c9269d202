// Navigation on a 100 x 100 level with 200 box obstacles: cutting the mesh when the level loads, and a horde
// of zombies chasing the player round it, frame by frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ObstacleField.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

namespace grim {

// The simplest zombie brain: every frame, after the target.
class Chaser : public Component {
    GRIM_COMPONENT(Chaser, Component)
public:
    GameObject* target = nullptr;

protected:
    void update() override {
        if (auto* agent = getComponent<NavMeshAgent>()) agent->setDestination(target->transform().position());
    }
};
GRIM_REGISTER(Chaser) {}

namespace {

constexpr float kFrame = 1.f / 60;


void NavMeshBuild100x100With200Boxes(benchmark::State& state) {
    Scene scene;
    auto& nav = scene.addSystem<NavigationSystem>(scene);
    bench::buildObstacleField(scene, 200);
    for (auto _ : state) benchmark::DoNotOptimize(nav.rebuild());
    state.counters["polygons"] = nav.lastBuild().polygons;
    state.counters["input_triangles"] = nav.lastBuild().inputTriangles;
}
BENCHMARK(NavMeshBuild100x100With200Boxes)->Unit(benchmark::kMillisecond);

// The player runs a wide circle round the middle; every zombie chases them.
void HordeChasingOneTarget(benchmark::State& state) {
    Scene scene;
    auto& nav = scene.addSystem<NavigationSystem>(scene);
    scene.services().navigation = &nav;
    bench::buildObstacleField(scene, 200);
    GameObject& player = scene.createObject("Player");
    float angle = 0;
    auto movePlayer = [&] {
        angle += 4.f / 30 * kFrame; // 4 units per second on a circle of radius 30
        player.transform().localPosition = {30 * std::cos(angle), 0, 30 * std::sin(angle)};
    };
    movePlayer();
    scene.begin();
    Random random(11);
    const int count = static_cast<int>(state.range(0));
    for (int placed = 0; placed < count;) {
        const Vec3 spot = bench::navigableSpot(nav, random);
        GameObject& zombie = scene.createObject("Zombie" + std::to_string(placed++));
        zombie.transform().localPosition = spot;
        zombie.addComponent<NavMeshAgent>();
        zombie.addComponent<Chaser>().target = &player;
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
    // How well the horde keeps apart: pairs closer than one agent radius (centres well inside each other).
    std::vector<NavMeshAgent*> horde = scene.findComponents<NavMeshAgent>();
    int walking = 0, overlapping = 0;
    for (std::size_t i = 0; i < horde.size(); ++i) {
        walking += horde[i]->hasPath();
        Vec3 p = horde[i]->transform().position();
        for (std::size_t j = i + 1; j < horde.size(); ++j)
            overlapping += distance(p, horde[j]->transform().position()) < horde[i]->radius;
    }
    state.counters["walking"] = walking;
    state.counters["overlapping_pairs"] = overlapping;
}
// Ten seconds of the chase, the same frames on every run.
BENCHMARK(HordeChasingOneTarget)->Arg(300)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace grim
