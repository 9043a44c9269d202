// What the front end takes from the game each frame before it draws: the render list (meshes with world
// matrices, lights, cameras, particles) and the interface's draw list, for the test level and for a
// crowded one.
#include <benchmark/benchmark.h>

#include "core/LevelWorld.h"
#include "platform/Log.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderList.h"
#include "platform/ui/UiDrawList.h"

namespace grim {
namespace {

std::unique_ptr<LevelWorld> sandbox(NullLogger& log) {
    std::vector<std::string> errors;
    auto world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Sandbox.json", "Sandbox",
                                  SceneServices{.log = &log}, 1, errors);
    if (world) {
        world->begin();
        for (int i = 0; i < 120; ++i) world->scene().frame(1.f / 60); // the campfire is burning
    }
    return world;
}

void SandboxRenderList(benchmark::State& state) {
    NullLogger log;
    auto world = sandbox(log);
    if (!world) return state.SkipWithError("the test level did not load");
    std::size_t items = 0;
    for (auto _ : state) {
        RenderList list = buildRenderList(world->scene());
        items = list.meshes.size() + list.billboards.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(SandboxRenderList)->Unit(benchmark::kMicrosecond);

void SandboxInterfaceDrawList(benchmark::State& state) {
    NullLogger log;
    auto world = sandbox(log);
    if (!world) return state.SkipWithError("the test level did not load");
    for (auto _ : state) benchmark::DoNotOptimize(buildUiDrawList(world->scene()));
}
BENCHMARK(SandboxInterfaceDrawList)->Unit(benchmark::kMicrosecond);

// A level of `n` props, each two levels deep (a parent placing a group, the mesh inside it), a tenth of
// them lamps, and a few burning fires.
void CrowdedRenderList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    for (int i = 0; i < n; ++i) {
        GameObject& group = scene.createObject("Group" + std::to_string(i));
        group.transform().localPosition = {static_cast<float>(i % 40), 0, static_cast<float>(i / 40)};
        group.transform().localRotation = Quat::fromEuler(0, static_cast<float>(i * 7), 0);
        GameObject& prop = scene.createObject("Prop", &group);
        prop.transform().localScale = {1, 2, 1};
        prop.addComponent<MeshRenderer>().shape = static_cast<MeshShape>(i % 5);
        if (i % 10 == 0) prop.addComponent<Light>();
    }
    for (int i = 0; i < 8; ++i) {
        auto& fire = scene.createObject("Fire").addComponent<ParticleEmitter>();
        fire.rate = 60;
        fire.lifetime = 1;
    }
    scene.begin();
    for (int i = 0; i < 90; ++i) scene.frame(1.f / 60);
    for (auto _ : state) benchmark::DoNotOptimize(buildRenderList(scene));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(CrowdedRenderList)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace grim
