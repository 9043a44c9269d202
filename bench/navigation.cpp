// Navigation on a 100 x 100 level with 200 box obstacles: cutting the mesh when the level loads, and a horde
// of zombies chasing the player round it, frame by frame.
#include <benchmark/benchmark.h>

#include <cmath>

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
constexpr float kHalfSide = 50;

void buildLevel(Scene& scene) {
    GameObject& floor = scene.createObject("Floor");
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.addComponent<BoxCollider>().size = {2 * kHalfSide, 1, 2 * kHalfSide};
    Random random(7);
    for (int i = 0; i < 200; ++i) {
        GameObject& o = scene.createObject("Crate" + std::to_string(i));
        Vec3 size{random.range(1.f, 4.f), random.range(0.5f, 3.f), random.range(1.f, 4.f)};
        o.transform().localPosition = {random.range(-46.f, 46.f), size.y / 2, random.range(-46.f, 46.f)};
        o.transform().localRotation = Quat::fromEuler(0, random.range(0.f, 90.f), 0);
        o.addComponent<BoxCollider>().size = size;
    }
}

void NavMeshBuild100x100With200Boxes(benchmark::State& state) {
    Scene scene;
    auto& nav = scene.addSystem<NavigationSystem>(scene);
    buildLevel(scene);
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
    buildLevel(scene);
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
        auto spot = nav.samplePosition({random.range(-48.f, 48.f), 0, random.range(-48.f, 48.f)}, 1);
        if (!spot) continue;
        GameObject& zombie = scene.createObject("Zombie" + std::to_string(placed++));
        zombie.transform().localPosition = *spot;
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
