// What the player's wallet costs: its frame (showing and storing both balances, which is what keeps the
// stored balances current) with the balances standing still and with one changing every frame, and the
// save of the preference file that follows every purchase and reward (a file with the game's usual keys).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progress/MoneyIvent.h"

namespace {

struct WalletScene {
    grim::NullLogger log;
    grim::PreferenceStore prefs;
    grim::Scene scene{"Wallet", grim::SceneServices{.log = &log, .prefs = &prefs}};
    grim::MoneyIvent* wallet = nullptr;

    WalletScene() {
        grim::GameObject& player = scene.createObject("Player");
        wallet = &player.addComponent<grim::MoneyIvent>();
        wallet->txtMon = &scene.createObject("Coins").addComponent<grim::Text>();
        wallet->txtMonSer = &scene.createObject("Gems").addComponent<grim::Text>();
        scene.begin();
        scene.frame(0.02f);
    }
};

void BM_WalletFrameStill(benchmark::State& state) {
    WalletScene s;
    for (auto _ : state)
        s.scene.frame(0.02f);
}
BENCHMARK(BM_WalletFrameStill);

void BM_WalletFrameChanging(benchmark::State& state) {
    WalletScene s;
    for (auto _ : state) {
        ++s.wallet->Money;
        s.scene.frame(0.02f);
    }
}
BENCHMARK(BM_WalletFrameChanging);

// The same frame without the wallet: what the scene costs by itself.
void BM_EmptyFrame(benchmark::State& state) {
    grim::NullLogger log;
    grim::PreferenceStore prefs;
    grim::Scene scene{"Empty", grim::SceneServices{.log = &log, .prefs = &prefs}};
    scene.createObject("Player");
    scene.begin();
    for (auto _ : state)
        scene.frame(0.02f);
}
BENCHMARK(BM_EmptyFrame);

// A purchase's save: one balance changed in a file holding the game's counters and settings.
void BM_SaveAfterPurchase(benchmark::State& state) {
    namespace k = grim::prefkeys;
    const auto dir =
        std::filesystem::temp_directory_path() / ("grimlight-bench-wallet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        grim::NullLogger log;
        grim::PreferenceStore store(dir / grim::kPreferenceFileName, log);
        grim::ProtectedPrefs prefs(store);
        for (const char* key : {k::kHP, k::kWeapons, k::kMoney, k::kMoneySer, k::kNullScene})
            prefs.SetInt(key, 1);
        for (const char* key : k::kAmmoReserveKeys)
            prefs.SetInt(key, 30);
        for (const char* key : k::kMagazineKeys)
            prefs.SetInt(key, 7);
        store.SetFloat(k::kMusicVolume, 0.8f);
        store.SetString(k::kSceneName, "Level1");
        std::int32_t money = 0;
        for (auto _ : state) {
            prefs.SetInt(k::kMoney, ++money);
            benchmark::DoNotOptimize(store.Save());
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAfterPurchase)->Unit(benchmark::kMicrosecond);

} // namespace
