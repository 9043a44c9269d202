// Loading a level. Level1FromFileToFirstFrame: the whole load on one thread, split into its steps (read,
// parse and make the objects; bring the level to life, nearly all of it the navigation mesh's first cut;
// its first frame). Level1InTheBackground: the main menu runs its frames (paced at 60 a second, as on a
// screen) while Level1 loads in the background (LevelLoad), then the switch; it reports the time from the
// request to the first frame of Level1 and the longest main-thread frame on the way (the menu's frame plus
// that frame's load steps, as many as fit in 6 ms; the last one also removes the menu and begins Level1),
// which should stay well under 33 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/LevelLoad.h"
#include "core/LevelWorld.h"

namespace grim {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(GRIM_CONTENT_DIR) / "scenes";
const std::filesystem::path kLevel1 = kScenes / "Level1.json";
using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Level1FromFileToFirstFrame(benchmark::State& state) {
    double loadMs = 0, beginMs = 0, frameMs = 0;
    for (auto _ : state) {
        std::vector<std::string> errors;
        const auto t0 = Clock::now();
        auto world = LevelWorld::load(kLevel1, "Level1", SceneServices{}, 1, errors);
        const auto t1 = Clock::now();
        if (!world) {
            state.SkipWithError("Level1 did not load");
            return;
        }
        world->begin();
        const auto t2 = Clock::now();
        world->scene().frame(1.f / 60.f);
        const auto t3 = Clock::now();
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

void Level1InTheBackground(benchmark::State& state) {
    constexpr auto kFramePace = std::chrono::microseconds(16'667);
    constexpr double kStepBudgetMs = 6; // as the desktop loop gives it (SceneChanger)
    double requestToFirstFrame = 0, longestFrame = 0, longestStep = 0, switchMs = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> errors;
        auto world = LevelWorld::load(kScenes / "MainMenu.json", "MainMenu", SceneServices{}, 1, errors);
        if (!world) {
            state.SkipWithError("MainMenu did not load");
            return;
        }
        world->begin();
        world->scene().frame(1.f / 60.f);
        state.ResumeTiming();

        const auto requested = Clock::now();
        auto handle = std::make_shared<SceneLoad>("Level1");
        LevelLoad load(kLevel1, "Level1", SceneServices{}, 1, {1280, 720}, handle);
        for (auto next = requested;; next += kFramePace) {
            std::this_thread::sleep_until(next);
            const auto frameStart = Clock::now();
            world->scene().frame(1.f / 60.f);
            const auto stepStart = Clock::now();
            load.stepFor(kStepBudgetMs);
            longestStep = std::max(longestStep, ms(Clock::now() - stepStart));
            ++frames;
            if (load.failed()) {
                state.SkipWithError("Level1 did not load in the background");
                return;
            }
            if (load.ready()) {
                const auto switchStart = Clock::now();
                world.reset();
                world = load.take();
                world->begin();
                handle->finish();
                world->scene().frame(1.f / 60.f);
                const auto end = Clock::now();
                switchMs = std::max(switchMs, ms(end - switchStart));
                longestFrame = std::max(longestFrame, ms(end - frameStart));
                requestToFirstFrame += ms(end - requested);
                break;
            }
            longestFrame = std::max(longestFrame, ms(Clock::now() - frameStart));
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["request_to_first_frame_ms"] = requestToFirstFrame / n;
    state.counters["longest_frame_ms"] = longestFrame;
    state.counters["longest_load_step_ms"] = longestStep;
    state.counters["switch_ms"] = switchMs;
    state.counters["frames"] = frames / n;
}
BENCHMARK(Level1InTheBackground)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace grim
