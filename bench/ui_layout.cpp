// The interface's layout pass and draw list over an inventory-like window: a scrolling, masked grid of
// slots (each an image with an icon and a count) fitted to its rows, and the same with the list as a
// column of rows. The layout runs before each draw list and each hit test, so this is its cost per frame
// and per pointer event.
#include <benchmark/benchmark.h>

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"

namespace grim {
namespace {

struct Window {
    MemoryLogger log;
    Scene scene{"Ui", SceneServices{&log}};
    UiEvents& ui = scene.addSystem<UiEvents>(scene, Vec2{1280, 720});

    explicit Window(int slots) {
        GameObject& root = scene.createObject("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>();
        GameObject& view = scene.createObject("View", &root);
        auto& viewRect = view.addComponent<RectTransform>();
        viewRect.sizeDelta = {600, 400};
        view.addComponent<Image>();
        view.addComponent<RectMask>();
        GameObject& content = scene.createObject("Content", &view);
        auto& rt = content.addComponent<RectTransform>();
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0, 1};
        auto& grid = content.addComponent<GridLayoutGroup>();
        grid.cellSize = {64, 64};
        grid.spacing = {4, 4};
        content.addComponent<ContentSizeFitter>();
        view.addComponent<ScrollRect>().content = &rt;
        for (int i = 0; i < slots; ++i) {
            GameObject& slot = scene.createObject("Slot", &content);
            slot.addComponent<RectTransform>();
            slot.addComponent<Image>();
            GameObject& icon = scene.createObject("Icon", &slot);
            icon.addComponent<RectTransform>();
            icon.addComponent<Image>().sprite = AssetRef{"textures/icon_medkit"};
            GameObject& count = scene.createObject("Count", &slot);
            count.addComponent<RectTransform>();
            count.addComponent<Text>().text = "3";
        }
        scene.begin();
        buildUiDrawList(scene);
    }
};

void LayoutPass(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        layoutInterface(w.scene);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LayoutPass)->Arg(40)->Arg(200)->Arg(1000);

void DrawList(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(buildUiDrawList(w.scene));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DrawList)->Arg(40)->Arg(200)->Arg(1000);

void HitTest(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(w.ui.raycast({640, 360}));
}
BENCHMARK(HitTest)->Arg(40)->Arg(200)->Arg(1000);

} // namespace
} // namespace grim
