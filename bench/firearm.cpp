// One frame of the test level with a firearm drawn: standing idle (the per-frame cost of storing both
// counters, the read-out, placing and swaying the firearm, the crosshair), and firing at the wall without
// pause (rays, effect copies and their removal on top). The firearm is refilled so that it never stops.
#include <benchmark/benchmark.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Templates.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/input/VirtualInput.h"
#include "weapons/GunScript.h"

namespace grim {
namespace {

const std::filesystem::path kContent = GRIM_CONTENT_DIR;

// range(0): the weapon slot (1 automatic, 2 shotgun, 3 rifle; 0 draws none, for comparison);
// range(1): 1 to fire.
void SandboxFrameWithAFirearm(benchmark::State& state) {
    NullLogger log;
    PreferenceStore prefs;
    ProtectedPrefs(prefs).SetInt(prefkeys::kWeapons, static_cast<int>(state.range(0)));
    VirtualInput input;
    TemplateLibrary templates(kContent / "templates", log);
    AnimatorLibrary animators(kContent / "animators");
    std::vector<std::string> errors;
    auto world = LevelWorld::load(
        kContent / "scenes" / "Sandbox.json", "Sandbox",
        SceneServices{.log = &log, .prefs = &prefs, .templates = &templates, .input = &input, .animators = &animators},
        1, errors);
    if (!world) {
        state.SkipWithError("the test level did not load");
        return;
    }
    world->begin();
    world->scene().frame(0.02f);
    GunScript* gun = world->scene().findComponent<GunScript>();
    if (!gun && state.range(0) != 0) {
        state.SkipWithError("no firearm drawn");
        return;
    }
    const bool firing = state.range(1) != 0;
    long frame = 0;
    for (auto _ : state) {
        if (gun) {
            gun->bulletsInTheGun = 5;
            // A nonautomatic firearm fires on presses: press every other frame.
            input.setVirtualButton("Fire1", firing && (gun->currentStyle == FireMode::automatic || frame % 2 == 0));
        }
        world->scene().frame(0.02f);
        ++frame;
    }
}
BENCHMARK(SandboxFrameWithAFirearm)
    ->Args({0, 0})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->ArgNames({"slot", "firing"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace grim
