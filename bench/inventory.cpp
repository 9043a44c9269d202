// Adding and removing 1,000 items across a 40-slot inventory whose slots have icons, counts and their
// events wired to a listener: the cost of one AddItem or RemoveItem.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "items/Inventory.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace grim {
namespace {

constexpr int kSlots = 40;
constexpr int kItems = 1000;
constexpr int kKinds = 25; // stacks of 40 and 25 kinds: the 1,000 units fill the 40 slots but one kind

// Does as little as possible per event, so that the cost measured stays that of the inventory.
struct Listener {
    int heard = 0;
    void hear(BaseItemSlot*) { ++heard; }
};

// The whole fixture, built outside the timed loop. The events are given the address of its own
// listener member, so a Bag must stay where it was constructed.
struct Bag {
    Scene scene{"Bench"};
    Inventory* inventory = nullptr;
    std::vector<ItemPtr> kinds;
    Listener listener;

    Bag() {
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& grid = scene.createObject("Grid", &canvas);
        grid.addComponent<RectTransform>();
        for (int i = 0; i < kSlots; ++i) {
            GameObject& holder = scene.createObject("Holder", &grid);
            holder.addComponent<RectTransform>();
            GameObject& slot = scene.createObject("Slot", &holder);
            slot.addComponent<RectTransform>();
            slot.addComponent<Image>();
            scene.createObject("Count", &slot).addComponent<Text>();
            slot.addComponent<ItemSlot>();
        }
        GameObject& bag = scene.createObject("Bag", &canvas);
        inventory = &bag.addComponent<Inventory>();
        inventory->itemsParent = grid;
        // The slots and itemsParent are in place before the scene begins, so its components start
        // on the finished hierarchy.
        scene.begin();
        inventory->OnPointerExitEvent.subscribe(&listener, &Listener::hear);
        inventory->OnPointerEnterEvent.subscribe(&listener, &Listener::hear);
        for (int k = 0; k < kKinds; ++k) {
            auto item = std::make_shared<Item>();
            item->id = "item" + std::to_string(k);
            item->Icon = {"textures/icon_" + item->id};
            // Item i is of kind i % 25, so 1,000 items bring 40 units of each kind, exactly one
            // full stack.
            item->MaximumStacks = 40;
            kinds.push_back(item);
        }
    }
};

// Each iteration adds all the items and then takes the same ones out again, so when every call
// succeeds the next iteration starts from an empty inventory. Neighbouring calls use different
// kinds: 0 to 24, then 0 again.
void AddThenRemoveThousandItems(benchmark::State& state) {
    Bag bag;
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i)
            benchmark::DoNotOptimize(bag.inventory->AddItem(bag.kinds[i % kKinds]));
        for (int i = 0; i < kItems; ++i)
            benchmark::DoNotOptimize(bag.inventory->RemoveItem(*bag.kinds[i % kKinds]));
    }
    // One iteration is 1,000 additions and 1,000 removals, hence the factor 2.
    state.SetItemsProcessed(state.iterations() * 2 * kItems);
    // An inverted rate is time divided by operations: an iteration of 2 ms over its 2,000
    // operations reads as 1 microsecond. It averages additions and removals together.
    state.counters["per_operation"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2 * kItems,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(AddThenRemoveThousandItems)->Unit(benchmark::kMicrosecond);

// The same cycle as above with identical additions, but each removal passes the item's ID()
// instead of the item, so a difference between the two results comes from the way of removing.
void AddThenRemoveByIdentity(benchmark::State& state) {
    Bag bag;
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i)
            benchmark::DoNotOptimize(bag.inventory->AddItem(bag.kinds[i % kKinds]));
        for (int i = 0; i < kItems; ++i)
            benchmark::DoNotOptimize(bag.inventory->RemoveItem(bag.kinds[i % kKinds]->ID()));
    }
    state.counters["per_operation"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2 * kItems,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(AddThenRemoveByIdentity)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace grim
