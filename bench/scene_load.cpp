// Loading a level: Level1 from its file to a first frame, split into the steps a background load takes
// (read and parse on a worker, build the objects, bring the level to life, its first frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "core/LevelWorld.h"

namespace grim {
namespace {

const std::filesystem::path kLevel1 = std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Level1.json";

void Level1FromFileToFirstFrame(benchmark::State& state) {
    double loadMs = 0, beginMs = 0, frameMs = 0;
    using clock = std::chrono::steady_clock;
    auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        std::vector<std::string> errors;
        const auto t0 = clock::now();
        auto world = LevelWorld::load(kLevel1, "Level1", SceneServices{}, 1, errors);
        const auto t1 = clock::now();
        if (!world) {
            state.SkipWithError("Level1 did not load");
            return;
        }
        world->begin();
        const auto t2 = clock::now();
        world->scene().frame(1.f / 60.f);
        const auto t3 = clock::now();
        loadMs += ms(t1 - t0);
        beginMs += ms(t2 - t1);
        frameMs += ms(t3 - t2);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadMs / n;
    state.counters["begin_ms"] = beginMs / n;
    state.counters["first_frame_ms"] = frameMs / n;
}
BENCHMARK(Level1FromFileToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace grim
