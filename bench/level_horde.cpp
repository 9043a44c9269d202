// The first level with a horde: 50 to 2,000 zombies of the main brain, all aware of the player, chase it on
// the navigation mesh while it turns on the spot firing its automatic. The level's doors stand open, so the
// horde can get to the player. Time per frame of the whole game (physics, navigation, animation, brains, the
// firearm and its effects).
//
// Two ways of placing the horde: each zombie on a navigable spot of its own, spread over the whole level
// (the figure a real horde gives), and the crush, rooms B and C packed on a grid of about 400 spots that the
// bigger hordes share (a stress figure: zombies start inside one another).
#include <benchmark/benchmark.h>

#include "HordeLevel.h"

namespace grim {
namespace {

using bench::HordeLevel;
using bench::Placement;

void runHorde(benchmark::State& state, Placement placement) {
    HordeLevel level(static_cast<int>(state.range(0)), placement);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.startFiring();
    long frame = 0;
    for (auto _ : state) level.frame(frame++);
    level.count(state);
}

void Level1HordeSpreadWhileFiring(benchmark::State& state) {
    runHorde(state, Placement::Spread);
}
BENCHMARK(Level1HordeSpreadWhileFiring)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The placement the figures before the spread one were taken with.
void Level1HordeWhileFiring(benchmark::State& state) {
    runHorde(state, Placement::Crush);
}
BENCHMARK(Level1HordeWhileFiring)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
} // namespace grim
