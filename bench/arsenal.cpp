// The arsenal among the horde: 200 zombies spread over the first level chase the player while it turns on
// the spot firing its automatic, as in the horde benchmark; on top of that ten flares burn among the
// zombies the whole time (each blasting every frame: one sphere query, the pushes and the hits) and twenty
// grenades go off one after the other, a blast every 30 frames. Time per frame of the whole game, against
// the same horde without them; flares and grenades also on their own.
//
// The grenades go off on their first frame and do no damage to the zombies, so the horde stays the same
// size as in the baseline; they go off at least 8 m from the player, so the player lives.
#include <benchmark/benchmark.h>

#include "HordeLevel.h"
#include "weapons/Expoz.h"
#include "weapons/GrenadeFuse.h"
#include "weapons/flarebullet.h"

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

// A grenade thrown among the zombies, away from the player, with its fuse at 0: it goes off on its first
// frame.
void setOffGrenade(HordeLevel& level, int i, Vec3 player) {
    Vec3 at = among(level, i, kBlasts);
    // Out of the blast's reach of the player, so the run is the horde's and not the death sequence's.
    for (int step = 1; std::hypot(at.x - player.x, at.z - player.z) < 8 && step < 100; ++step)
        at = among(level, i * 7 + step, kBlasts * 7);
    GameObject* grenade = level.scene().instantiateTemplate("prefabs/grenade", {at.x, at.y + 0.3f, at.z}, {});
    if (!grenade) return;
    grenade->getComponent<GrenadeFuse>()->seconds = 0;
    grenade->getComponent<Expoz>()->Damage = 0;
}

enum Arsenal { kNone = 0, kFlaresOnly = 1, kGrenadesOnly = 2, kBoth = 3 };

void run(benchmark::State& state, int arsenal) {
    HordeLevel level(kZombies, Placement::Spread);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    std::vector<ObjectRef> flares((arsenal & kFlaresOnly) ? kFlares : 0);
    // The player turns on the spot: where it stands is taken once (the horde may strike it down meanwhile).
    const Vec3 player = level.scene().findWithTag("Player")->transform().position();
    level.startFiring();
    long frame = 0;
    int blasts = 0;
    for (auto _ : state) {
        if ((arsenal & kGrenadesOnly) && frame % kFramesBetweenBlasts == 0 && blasts < kBlasts)
            setOffGrenade(level, blasts++, player);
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
void HordeWithGrenades(benchmark::State& state) {
    run(state, kGrenadesOnly);
}
void HordeWithFlaresAndGrenades(benchmark::State& state) {
    run(state, kBoth);
}

BENCHMARK(HordeWithoutTheArsenal)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(HordeWithFlares)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(HordeWithGrenades)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(HordeWithFlaresAndGrenades)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
} // namespace grim
