// Saving the preference file: the game saves at exit, on focus loss and every few seconds while something
// changed, so a save must stay linear in the number of entries. 500,000 entries is far beyond any real
// store; it is the size at which a slow save would show.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed at the end.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "grimlight-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Short keys, every kind of value: well inside the file size the game reads back.
void fill(grim::PreferenceStore& store, long entries) {
    for (long i = 0; i < entries; ++i) {
        std::string key = "k";
        key += std::to_string(i);
        switch (i % 3) {
        case 0:
            store.SetInt(key, static_cast<int>(i));
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(i) * 0.25f);
            break;
        default:
            store.SetString(key, std::string("Level") += std::to_string(i % 10));
            break;
        }
    }
}

void BM_PreferenceSave(benchmark::State& state) {
    BenchFolder folder;
    grim::NullLogger log;
    grim::PreferenceStore store(folder.path() / grim::kPreferenceFileName, log);
    fill(store, state.range(0));
    int round = 0;
    for (auto _ : state) {
        store.SetInt("k0", ++round); // a save writes only when something changed
        if (!store.Save()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    std::error_code ec;
    state.counters["file MiB"] =
        static_cast<double>(fs::file_size(folder.path() / grim::kPreferenceFileName, ec)) / (1 << 20);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PreferenceSave)->Arg(1000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Reading the same file back at the next start.
void BM_PreferenceLoad(benchmark::State& state) {
    BenchFolder folder;
    grim::NullLogger log;
    const fs::path file = folder.path() / grim::kPreferenceFileName;
    {
        grim::PreferenceStore store(file, log);
        fill(store, state.range(0));
        if (!store.Save()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    for (auto _ : state) {
        grim::PreferenceStore store(file, log);
        benchmark::DoNotOptimize(store.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PreferenceLoad)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

} // namespace
