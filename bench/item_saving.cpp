// Level1 with the inventory window open and 40 filled slots: what the per-frame item saving costs when
// nothing changed (it must not write: "writes" stays 0) and when one slot changed (a whole file written),
// beside the interface work of the same frame (layout and the pointer's hover step over the open window).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/LevelWorld.h"
#include "items/EquipmentPanel.h"
#include "items/InfiniteInventory.h"
#include "platform/DataAssetLibrary.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"
#include "player/Character.h"
#include "progress/ItemSaveManager.h"

namespace grim {
namespace {

namespace fs = std::filesystem;
// Times two item saves and the interface step against a level set up by the OpenInventory fixture.
// Each benchmark builds its own fixture before its timed loop, so loading the level and filling
// the slots are not measured. The constructor ends with a frame that saves the filled inventory,
// which leaves the manager up to date when timing starts. The saving benchmarks then call
// SaveIfChanged directly and report how far writeCount moved during the loop.
constexpr int kSlots = 40;
const char* const kItems[] = {"items/medkit", "items/bandage", "items/cloth",       "items/ammo_9mm",
                              "items/tape",   "items/helmet",  "items/scrap_metal", "items/casings"};

// Member order matters: files is built from folder, and the services handed to the world point at
// log, prefs, files and assets, so these are declared before it and outlive it.
struct OpenInventory {
    // The process id keeps two runs at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("grimlight-bench-save-" + std::to_string(::getpid()));
    NullLogger log;
    PreferenceStore prefs;
    DataFiles files{folder};
    DataAssetLibrary assets{GRIM_CONTENT_DIR};
    std::unique_ptr<LevelWorld> world;
    Character* character = nullptr;
    ItemSaveManager* manager = nullptr;
    Inventory* inventory = nullptr;
    Vec2 overSlot;

    OpenInventory() {
        fs::create_directories(folder);
        std::vector<std::string> errors;
        SceneServices services{.log = &log, .prefs = &prefs};
        services.assets = &assets;
        services.files = &files;
        world = LevelWorld::load(fs::path(GRIM_CONTENT_DIR) / "scenes/Level1.json", "Level1", services, 1,
                                 errors);
        if (!world) throw std::runtime_error(errors.empty() ? "Level1 did not load" : errors.front());
        Scene& scene = world->scene();
        world->begin();
        GameObject* player = scene.findByName("Player");
        character = player->getComponent<Character>();
        manager = player->getComponent<ItemSaveManager>();
        GameObject* window = scene.findByName("Inventory");
        window->setActive(true);
        auto* bag = window->getComponentInChildren<InfiniteInventory>(true);
        // Only ever raises the limit, because the filling loop below indexes slots 0 to 39.
        if (bag->MaxSlots() < kSlots) bag->SetMaxSlots(kSlots);
        inventory = bag;
        if (!character->Inventory) character->Inventory = bag;
        if (!character->equipmentPanel)
            character->equipmentPanel = window->getComponentInChildren<EquipmentPanel>(true);
        scene.frame(0.02f);
        NullLogger quiet;
        for (int i = 0; i < kSlots; ++i) {
            ItemSlot* slot = bag->ItemSlots[i].get();
            // Eight kinds over 40 slots put each kind in five of them: slots 0, 8, 16, 24 and 32
            // all get the medkit.
            auto item = std::dynamic_pointer_cast<Item>(assets.get(kItems[i % std::size(kItems)], quiet));
            slot->setItem(item->GetCopy());
            slot->setAmount(1);
        }
        scene.frame(0.02f); // writes the filled inventory once
        const Rect r = screenRectOf(bag->ItemSlots[3]->gameObject());
        // The slot's centre: x 100 and width 50 give 125.
        overSlot = {r.x + r.width / 2, r.y + r.height / 2};
    }
    int filled() const {
        int n = 0;
        // A null slot and an empty one both add 0.
        for (const auto& slot : inventory->ItemSlots) n += slot && slot->Item();
        return n;
    }
    ~OpenInventory() {
        // The world goes first, while the folder and the services it points at still exist. The
        // error code keeps a failed removal from throwing out of the destructor.
        world.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void SaveIfChangedWithNothingChanged(benchmark::State& state) {
    OpenInventory level;
    // Read after the fixture is built, so its own save is not counted.
    const auto before = level.manager->writeCount();
    for (auto _ : state)
        level.manager->SaveIfChanged(*level.character);
    state.counters["writes"] = static_cast<double>(level.manager->writeCount() - before);
    state.counters["slots"] = static_cast<double>(level.character->Inventory->ItemSlots.size());
    state.counters["filled"] = static_cast<double>(level.filled());
}
BENCHMARK(SaveIfChangedWithNothingChanged)->Unit(benchmark::kMicrosecond);

void SaveIfChangedWithOneSlotChanged(benchmark::State& state) {
    OpenInventory level;
    ItemSlot* slot = level.inventory->ItemSlots[7].get();
    const auto before = level.manager->writeCount();
    for (auto _ : state) {
        // The fixture leaves the amount at 1, so the calls see 2, 1, 2 and so on. A fixed value
        // would differ from the last save only once.
        slot->setAmount(slot->Amount() == 1 ? 2 : 1);
        level.manager->SaveIfChanged(*level.character);
    }
    state.counters["writes"] = static_cast<double>(level.manager->writeCount() - before);
}
BENCHMARK(SaveIfChangedWithOneSlotChanged)->Unit(benchmark::kMicrosecond);

void InterfaceOfTheFrame(benchmark::State& state) {
    OpenInventory level;
    Scene& scene = level.world->scene();
    UiEvents& ui = level.world->ui();
    // Taken modulo 3, this shifts the pointer by 0, 1, 2 and then 0 again, so no two iterations in
    // a row use the same position.
    int step = 0;
    for (auto _ : state) {
        // The pointer rests on a slot and moves a little, as a hand does.
        ui.pointerMove(-1, {level.overSlot.x + static_cast<float>(step++ % 3), level.overSlot.y});
        layoutInterface(scene);
        ui.frameStep(0.02f);
    }
}
BENCHMARK(InterfaceOfTheFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace grim
