// Input scripts (--input FILE) on arbitrary text: refused with a reason naming the file, or replayed frame
// by frame into the input layer and the interface's pointer events of a small scene with one full-screen
// widget.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/headless/InputScript.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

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
    scene.begin();
    for (int frame = 0; frame < 120; ++frame) {
        script->apply(frame, input, &ui);
        scene.frame(1.0f / 60);
    }
    fuzz::require(script->replayed() <= script->entryCount());
    return 0;
}
