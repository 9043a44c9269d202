// Ray casts against a level of boxes: how many the game can afford per frame.
#include <benchmark/benchmark.h>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace grim {
namespace {

// Scatters 500 boxes of random size, then times 10,000 rays per iteration against them. Boxes and
// rays are drawn before timing from one generator with a fixed seed, so adding or reordering a
// draw changes the whole workload.
void RaycastsAmong500Boxes(benchmark::State& state) {
    Scene scene;
    auto& physics = scene.addSystem<PhysicsWorld>(scene);
    Random random(3);
    for (int i = 0; i < 500; ++i) {
        GameObject& o = scene.createObject("Box");
        o.transform().localPosition = {random.range(-50.f, 50.f), random.range(0.f, 5.f), random.range(-50.f, 50.f)};
        o.addComponent<BoxCollider>().size = {random.range(0.5f, 3.f), random.range(0.5f, 3.f), random.range(0.5f, 3.f)};
    }
    scene.begin();
    scene.frame(0.02f);
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 10000; ++i)
        rays.push_back({{random.range(-50.f, 50.f), random.range(0.f, 5.f), random.range(-50.f, 50.f)}, random.onUnitSphere()});
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const auto& [origin, dir] : rays) hits += physics.raycast(origin, dir, 100.f, kDefaultQueryMask).has_value();
    }
    // Using the total keeps the compiler from dropping the casts.
    benchmark::DoNotOptimize(hits);
    // kIsRate divides by elapsed seconds, so the division by 1000 turns the figure into rays per
    // millisecond: 5 iterations in 0.1 s give 50 / 0.1 = 500.
    state.counters["rays_per_ms"] = benchmark::Counter(10000.0 * state.iterations() / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(RaycastsAmong500Boxes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace grim
