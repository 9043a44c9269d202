// The first level with a horde: 50, 200 or 1,000 zombies of the main brain, all aware of the player, chase
// it on the navigation mesh while it turns on the spot firing its automatic. The level's doors stand open, so
// the horde can get to the player. Time per frame of the whole
// game (physics, navigation, animation, brains, the firearm and its effects).
#include <benchmark/benchmark.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/VirtualInput.h"
#include "platform/navigation/NavigationSystem.h"
#include "world/door.h"
#include "zombies/AI.h"

namespace grim {
namespace {

void Level1HordeWhileFiring(benchmark::State& state) {
    NullLogger log;
    PreferenceStore prefs;
    prefs.SetFloat(prefkeys::kMouseSmoothing, 1);
    VirtualInput input;
    std::vector<std::string> errors;
    auto world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Level1.json", "Level1",
                                  SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 9, errors);
    if (!world) {
        state.SkipWithError("Level1 did not load");
        return;
    }
    world->begin();
    Scene& scene = world->scene();
    for (door* d : scene.findComponents<door>()) {
        d->isLocked = false;
        d->isOpen = true;
    }
    // The mesh is built, the doors swing open and the mesh follows them; the level's own zombies start.
    for (int i = 0; i < 240; ++i) scene.frame(1.f / 60.f);
    // The horde fills rooms B and C on a grid of navigable points.
    const int wanted = static_cast<int>(state.range(0));
    int placed = 0;
    for (int i = 0; placed < wanted && i < wanted * 4; ++i) {
        const bool roomB = i % 2 == 0;
        const float x = roomB ? -7.f + (i / 2 % 15) : 19.f + (i / 2 % 13);
        const float z = roomB ? 19.f + (i / 30 % 15) : 20.f + (i / 26 % 13);
        if (!world->navigation().samplePosition({x, 0, z}, 0.5f)) continue;
        GameObject* zombie = scene.instantiateTemplate("prefabs/zombie", {x, 0.9f, z}, Quat::fromEuler(0, 180, 0));
        if (!zombie) break;
        if (AI* brain = zombie->getComponent<AI>()) brain->OnAware();
        ++placed;
    }
    input.setMouseButton(MouseButton::Left, true);
    long frame = 0;
    for (auto _ : state) {
        input.addMouseMotion({frame % 240 < 120 ? 6.f : -6.f, 0});
        scene.frame(1.f / 60.f);
        ++frame;
    }
    state.counters["zombies"] = static_cast<double>(scene.findComponents<AI>().size());
}
BENCHMARK(Level1HordeWhileFiring)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
} // namespace grim
