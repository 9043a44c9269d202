// Input scripts (--input FILE) on arbitrary text: refused with a reason naming the file, or replayed frame
// by frame into the input layer and the interface's pointer events of a small scene: a full-screen,
// masked scrolling view whose content is a column of rows fitted to them, drawn every frame.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/headless/InputScript.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/VerticalLayoutGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace grim;
    static const InputBindings bindings = InputBindings::defaults();
    std::string error;
    auto script = InputScript::parse(fuzz::textOf(data, size), "fuzz.json", bindings, error);
    if (!script) {
        fuzz::require(error.starts_with("fuzz.json: "));
        return 0;
    }
    fuzz::require(error.empty());

    NullLogger log;
    VirtualInput input(bindings);
    Scene scene("Fuzz", SceneServices{.log = &log, .input = &input});
    UiEvents& ui = scene.addSystem<UiEvents>(scene, Vec2{640, 360});
    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& panel = scene.createObject("Panel", &canvas);
    auto& rect = panel.addComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    panel.addComponent<Image>();
    panel.addComponent<RectMask>();
    GameObject& content = scene.createObject("Content", &panel);
    auto& contentRect = content.addComponent<RectTransform>();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0, 1};
    content.addComponent<VerticalLayoutGroup>().controlChildWidth = true;
    content.addComponent<ContentSizeFitter>();
    for (int i = 0; i < 12; ++i) {
        GameObject& row = scene.createObject("Row", &content);
        row.addComponent<RectTransform>().sizeDelta = {100, 80};
        row.addComponent<Image>();
    }
    auto& scroll = panel.addComponent<ScrollRect>();
    scroll.content = &contentRect;
    scroll.horizontal = true;
    scene.begin();
    for (int frame = 0; frame < 120; ++frame) {
        script->apply(frame, input, &ui);
        scene.frame(1.0f / 60);
        buildUiDrawList(scene);
    }
    fuzz::require(script->replayed() <= script->entryCount());
    return 0;
}
