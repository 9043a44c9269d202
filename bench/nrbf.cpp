// Save records: the player character writes its inventory every frame, so write + read must be cheap.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/nrbf/SaveRecords.h"

namespace {

using namespace grim;

// 40 slots, every one filled, each id different: the most work a 40-slot inventory can ask for.
ItemContainerSaveData fullInventory() {
    ItemContainerSaveData container;
    for (int i = 0; i < 40; ++i) container.SavedSlots.push_back(ItemSlotSaveData{"item_" + std::to_string(i), i + 1});
    return container;
}

// 40 slots as a game would have them: a few kinds of item, some repeated, gaps between.
ItemContainerSaveData typicalInventory() {
    static const char* const kIds[] = {"medkit", "ammo_rifle", "bandage", "flare", "ammo_pistol"};
    ItemContainerSaveData container;
    container.SavedSlots.resize(40);
    for (int i = 0; i < 40; i += 2) container.SavedSlots[i] = ItemSlotSaveData{kIds[i % 5], i};
    return container;
}

void writeAndReadBack(benchmark::State& state, const ItemContainerSaveData& container) {
    for (auto _ : state) {
        const std::string bytes = writeItemContainer(container);
        auto back = readItemContainer(bytes);
        benchmark::DoNotOptimize(back);
    }
}

void BM_Inventory40WriteAndRead_AllFilled(benchmark::State& state) { writeAndReadBack(state, fullInventory()); }
BENCHMARK(BM_Inventory40WriteAndRead_AllFilled);

void BM_Inventory40WriteAndRead_Typical(benchmark::State& state) { writeAndReadBack(state, typicalInventory()); }
BENCHMARK(BM_Inventory40WriteAndRead_Typical);

void BM_Inventory40Write(benchmark::State& state) {
    const ItemContainerSaveData container = fullInventory();
    for (auto _ : state) {
        std::string bytes = writeItemContainer(container);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Inventory40Write);

void BM_Inventory40Read(benchmark::State& state) {
    const std::string bytes = writeItemContainer(fullInventory());
    for (auto _ : state) {
        auto back = readItemContainer(bytes);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_Inventory40Read);

void BM_PositionWriteAndRead(benchmark::State& state) {
    const SavedPosition position{"13", 1.5f, 0.0f, -3.25f, std::nullopt};
    for (auto _ : state) {
        auto back = readSavedPosition(writeSavedPosition(position));
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_PositionWriteAndRead);

} // namespace
