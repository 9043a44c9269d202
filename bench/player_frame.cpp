// One frame of the test level with the player walking in a circle and looking around: the cost of the
// player's own steps plus physics, navigation and the interface around them.
#include <benchmark/benchmark.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/input/VirtualInput.h"

namespace grim {
namespace {

void SandboxFrameWithThePlayerMoving(benchmark::State& state) {
    NullLogger log;
    PreferenceStore prefs;
    prefs.SetFloat(prefkeys::kMouseSmoothing, 1);
    VirtualInput input;
    AnimatorLibrary animators(std::filesystem::path(GRIM_CONTENT_DIR) / "animators");
    std::vector<std::string> errors;
    auto world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Sandbox.json", "Sandbox",
                                  SceneServices{.log = &log, .prefs = &prefs, .input = &input, .animators = &animators}, 1,
                                  errors);
    if (!world) {
        state.SkipWithError("the test level did not load");
        return;
    }
    world->begin();
    input.setKey(Key::W, true);
    long frame = 0;
    for (auto _ : state) {
        input.addMouseMotion({frame % 120 < 60 ? 8.f : -8.f, frame % 50 < 25 ? 2.f : -2.f});
        input.setKey(Key::LeftShift, frame % 200 == 10);
        world->scene().frame(0.02f);
        ++frame;
    }
}
BENCHMARK(SandboxFrameWithThePlayerMoving)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace grim
