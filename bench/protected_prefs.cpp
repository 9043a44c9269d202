// The protected store's cost per frame: several components write a counter every frame, so a write and a
// read of one key should stay well under a microsecond. The raw digest cost is measured for reference.
#include <benchmark/benchmark.h>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/PreferenceStore.h"

namespace {

// A store with the game's usual keys in it, so the map lookups are not of a lone entry.
void fillWithTheGamesKeys(grim::ProtectedPrefs& prefs) {
    namespace k = grim::prefkeys;
    for (const char* key : {k::kHP, k::kWeapons, k::kMoney, k::kMoneySer, k::kNullScene}) prefs.SetInt(key, 1);
    for (const char* key : k::kAmmoReserveKeys) prefs.SetInt(key, 30);
    for (const char* key : k::kMagazineKeys) prefs.SetInt(key, 7);
}

void BM_ProtectedSetGetInt(benchmark::State& state) {
    grim::PreferenceStore store;
    grim::ProtectedPrefs prefs(store);
    fillWithTheGamesKeys(prefs);
    std::int32_t money = 0;
    for (auto _ : state) {
        prefs.SetInt(grim::prefkeys::kMoney, ++money);
        benchmark::DoNotOptimize(prefs.GetInt(grim::prefkeys::kMoney));
    }
}
BENCHMARK(BM_ProtectedSetGetInt);

// One frame's worth of the game's writes: hit points, weapon slot, both wallets, two ammunition counters.
void BM_ProtectedFrameOfWrites(benchmark::State& state) {
    namespace k = grim::prefkeys;
    grim::PreferenceStore store;
    grim::ProtectedPrefs prefs(store);
    fillWithTheGamesKeys(prefs);
    std::int32_t n = 0;
    for (auto _ : state) {
        ++n;
        for (const char* key : {k::kHP, k::kWeapons, k::kMoney, k::kMoneySer, "1", "01"}) prefs.SetInt(key, n);
    }
}
BENCHMARK(BM_ProtectedFrameOfWrites);

// What one store key costs without remembering it; an uncached call computes two of these.
void BM_StringHashUncached(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(grim::ProtectedPrefs::StringHash("MoneySer"));
}
BENCHMARK(BM_StringHashUncached);

// A SetInt + GetInt pair as it would cost with no remembered store keys: four digests plus the store.
void BM_ProtectedSetGetIntUncached(benchmark::State& state) {
    grim::PreferenceStore store;
    std::int32_t money = 0;
    for (auto _ : state) {
        grim::ProtectedPrefs prefs(store); // a fresh instance remembers nothing
        prefs.SetInt(grim::prefkeys::kMoney, ++money);
        benchmark::DoNotOptimize(grim::ProtectedPrefs(store).GetInt(grim::prefkeys::kMoney));
    }
}
BENCHMARK(BM_ProtectedSetGetIntUncached);

} // namespace
