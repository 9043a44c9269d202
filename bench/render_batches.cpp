// What the renderer does on the processor before it draws a horde: the render list taken from the scene,
// then the main camera's pass grouped into instanced batches (unseen meshes left out, each copy's point
// lights chosen) and the sun's shadow casters batched. Level1 with 200 zombies, the player looking at them.
#include <benchmark/benchmark.h>

#include "HordeLevel.h"
#include "platform/render/MeshBatches.h"

namespace grim {
namespace {

using bench::HordeLevel;
using bench::Placement;

struct Pass {
    RenderList list;
    const RenderCamera* camera = nullptr;
    Matrix4 viewProjection;
    std::vector<const RenderLight*> lights;
};

Pass takePass(Scene& scene) {
    Pass p;
    p.list = buildRenderList(scene);
    p.camera = p.list.mainCamera();
    if (!p.camera) return p;
    p.viewProjection = p.camera->projection(16.f / 9.f) * p.camera->view();
    for (const RenderLight& l : p.list.lights)
        if (l.type == LightType::point) p.lights.push_back(&l);
    return p;
}

void HordeRenderList(benchmark::State& state) {
    HordeLevel level(static_cast<int>(state.range(0)), Placement::Crush);
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(buildRenderList(level.scene()));
    level.count(state);
}
BENCHMARK(HordeRenderList)->Arg(200)->Unit(benchmark::kMicrosecond);

void HordeCameraBatches(benchmark::State& state) {
    HordeLevel level(static_cast<int>(state.range(0)), Placement::Crush);
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    Pass pass = takePass(level.scene());
    if (!pass.camera) return state.SkipWithError("no camera");
    MeshBatcher batcher;
    BatchedMeshes out;
    for (auto _ : state) {
        batcher.buildView(pass.list, *pass.camera, pass.viewProjection, pass.lights, 4, out);
        benchmark::DoNotOptimize(out.instances.data());
    }
    state.counters["meshes"] = static_cast<double>(pass.list.meshes.size());
    state.counters["draws"] =
        static_cast<double>(out.solid.size() + out.decals.size() + out.seeThrough.size());
    state.counters["culled"] = out.culled;
}
BENCHMARK(HordeCameraBatches)->Arg(200)->Unit(benchmark::kMicrosecond);

void HordeShadowCasterBatches(benchmark::State& state) {
    HordeLevel level(static_cast<int>(state.range(0)), Placement::Crush);
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    Pass pass = takePass(level.scene());
    const Matrix4 sun =
        Matrix4::orthographic(-28, 28, -28, 28, 0.1f, 140) *
        Matrix4::view({10, 60, 0}, Quat::lookRotation(Vec3{0.3f, -1, 0.4f}.normalized(), Vec3::up()));
    MeshBatcher batcher;
    BatchedMeshes out;
    for (auto _ : state) {
        batcher.buildCasters(pass.list, sun, out);
        benchmark::DoNotOptimize(out.instances.data());
    }
    state.counters["draws"] = static_cast<double>(out.solid.size());
}
BENCHMARK(HordeShadowCasterBatches)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace grim
