// Navigation on a 100 x 100 level with 200 box obstacles: cutting the mesh when the level loads, and a horde
// of zombies chasing the player round it, frame by frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "ObstacleField.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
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

// A door-sized obstacle standing at a navigable spot of the field.
NavMeshObstacle& placeDoor(Scene& scene, Vec3 at) {
    GameObject& door = scene.createObject("Door");
    door.transform().localPosition = at;
    NavMeshObstacle& obstacle = door.addComponent<NavMeshObstacle>();
    obstacle.center = {1, 1, 0};
    obstacle.size = {2, 2, 0.1f};
    return obstacle;
}

// A door swung between shut and open: the frame in which its cut follows it (a tenth of a second after it
// comes to rest), the tiles it touches cut again and the mesh's agents told. The frames of waiting are not
// counted.
void DoorRecut(benchmark::State& state) {
    Scene scene;
    auto& nav = scene.addSystem<NavigationSystem>(scene);
    scene.services().navigation = &nav;
    bench::buildObstacleField(scene, 200);
    NavMeshObstacle& door = placeDoor(scene, {0, 0, 0});
    scene.begin();
    scene.frame(kFrame);
    bool open = false;
    for (auto _ : state) {
        open = !open;
        door.transform().localRotation = Quat::fromEuler(0, open ? 90.f : 0.f, 0);
        for (const long long before = nav.obstacleRecuts(); nav.obstacleRecuts() == before;) {
            const auto started = std::chrono::steady_clock::now();
            scene.frame(kFrame);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
    }
}
BENCHMARK(DoorRecut)->UseManualTime()->Unit(benchmark::kMillisecond);

// The player runs a wide circle round the middle; every zombie chases them. With the second argument, that
// many doors stand still about the field: they cost the frame nothing while they do not move.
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
    for (int i = 0; i < state.range(1); ++i)
        placeDoor(scene, bench::navigableSpot(nav, random));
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
BENCHMARK(HordeChasingOneTarget)
    ->Args({300, 0})
    ->Args({300, 20})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace grim
