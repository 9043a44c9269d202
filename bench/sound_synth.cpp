// What the synthesised sounds cost: telling the sound model every clip's length (done at start-up), and
// making each loop (done when a level first plays it).
#include <benchmark/benchmark.h>

#include <string>

#include "app/audio/SoundSynth.h"
#include "platform/audio/Audio.h"

namespace grim {
namespace {

void StartUpLengths(benchmark::State& state) {
    for (auto _ : state) {
        Audio audio;
        SoundSynth::registerLengths(audio);
        benchmark::DoNotOptimize(audio);
    }
}
BENCHMARK(StartUpLengths)->Unit(benchmark::kMillisecond);

void MakeLoop(benchmark::State& state, std::string id) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SoundSynth::synthesize(id));
}

const bool registered = [] {
    for (std::string_view id : SoundSynth::knownClips()) {
        const std::string name(id);
        if (name.starts_with("sounds/music_") || name.starts_with("sounds/ambience_"))
            benchmark::RegisterBenchmark(("Make/" + name.substr(7)).c_str(), MakeLoop, name)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void MakeEveryLoop(benchmark::State& state) {
    for (auto _ : state)
        for (std::string_view id : SoundSynth::knownClips())
            if (id.starts_with("sounds/music_") || id.starts_with("sounds/ambience_"))
                benchmark::DoNotOptimize(SoundSynth::synthesize(id));
}
BENCHMARK(MakeEveryLoop)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace grim
