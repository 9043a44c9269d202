// The arsenal among the horde: 200 zombies spread over the first level chase the player while it turns on
// the spot firing its automatic, as in the horde benchmark; on top of that ten flares burn among the
// zombies the whole time (each blasting every frame: two sphere queries, the pushes and the hits) and
// twenty explosives go off one after the other, a blast every 30 frames. Time per frame of the whole game,
// against the same horde without them.
//
// The explosives are the level's explosive barrels, each set to go off on its first frame, with no damage
// to the zombies so the horde stays the same size as in the baseline.
#include <benchmark/benchmark.h>

#include "HordeLevel.h"
#include "weapons/flarebullet.h"
#include "zombies/Health.h"

namespace grim {
namespace {

using bench::HordeLevel;
using bench::Placement;

constexpr int kZombies = 200;
constexpr int kFlares = 10;
constexpr int kBlasts = 20;
constexpr int kFramesBetweenBlasts = 30;

// Every k-th spot of the horde: where flares burn and explosives go off, among the zombies.
Vec3 among(const HordeLevel& level, int i, int of) {
    const std::size_t stride = level.spots.size() / static_cast<std::size_t>(of);
    return level.spots[static_cast<std::size_t>(i) * stride % level.spots.size()];
}

ObjectRef lightFlare(HordeLevel& level, int i) {
    const Vec3 at = among(level, i, kFlares);
    return ObjectRef(
        level.scene().instantiateTemplate("prefabs/flare", {at.x + 0.5f, at.y + 0.1f, at.z}, {}));
}

void setOffExplosive(HordeLevel& level, int i) {
    const Vec3 at = among(level, i, kBlasts);
    GameObject* barrel =
        level.scene().instantiateTemplate("prefabs/barrel", {at.x, at.y + 0.5f, at.z - 0.5f}, {});
    if (!barrel) return;
    Health& health = *barrel->getComponent<Health>();
    health.maxHealth = 0; // off on its first frame
    health.Damage = 0;
}

enum Arsenal { kNone = 0, kFlaresOnly = 1, kExplosivesOnly = 2, kBoth = 3 };

void run(benchmark::State& state, int arsenal) {
    HordeLevel level(kZombies, Placement::Spread);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    std::vector<ObjectRef> flares((arsenal & kFlaresOnly) ? kFlares : 0);
    level.startFiring();
    long frame = 0;
    int blasts = 0;
    for (auto _ : state) {
        if ((arsenal & kExplosivesOnly) && frame % kFramesBetweenBlasts == 0 && blasts < kBlasts)
            setOffExplosive(level, blasts++);
        // A flare that has burnt out is replaced, so ten burn the whole time (a removed object's reference
        // reads as empty).
        for (std::size_t i = 0; i < flares.size(); ++i)
            if (!flares[i]) flares[i] = lightFlare(level, static_cast<int>(i));
        level.frame(frame++);
    }
    level.count(state);
    int burning = 0;
    for (const ObjectRef& flare : flares)
        burning += flare ? 1 : 0;
    state.counters["flares"] = burning;
    state.counters["blasts"] = blasts;
}

void HordeWithoutTheArsenal(benchmark::State& state) {
    run(state, kNone);
}
void HordeWithFlares(benchmark::State& state) {
    run(state, kFlaresOnly);
}
void HordeWithExplosives(benchmark::State& state) {
    run(state, kExplosivesOnly);
}
void HordeWithFlaresAndExplosives(benchmark::State& state) {
    run(state, kBoth);
}

BENCHMARK(HordeWithoutTheArsenal)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(HordeWithFlares)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(HordeWithExplosives)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(HordeWithFlaresAndExplosives)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
} // namespace grim
