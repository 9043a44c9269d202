#pragma once
// Tiny interface trees for the widget tests: an 800 x 600 screen, canvases, and boxes placed by their
// lower-left corner inside the parent's rect.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

namespace grim::test {

constexpr float kFrame = 1.f / 60;

struct UiScene {
    MemoryLogger log;
    Scene scene{"Ui", SceneServices{&log}};
    UiEvents& ui = scene.addSystem<UiEvents>(scene, Vec2{800, 600});

    GameObject& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& o = scene.createObject(name);
        o.addComponent<RectTransform>();
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A box of `size` whose lower-left corner sits at `at` from the parent rect's lower-left corner.
    GameObject& box(const std::string& name, GameObject& parent, Vec2 at, Vec2 size, bool image = true) {
        GameObject& o = scene.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = size;
        rt.anchoredPosition = at;
        if (image) o.addComponent<Image>();
        return o;
    }
    // A click of the mouse's primary button at `p`.
    void click(Vec2 p, int pointer = UiEvents::kMouse) {
        ui.pointerDown(pointer, p);
        ui.pointerUp(pointer, p);
    }
};

// Names table cases after their `what` text, for test names and failure messages.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};
namespace { // beside the tables, which live in each test file's unnamed namespace, for gtest to find
template <class P>
    requires requires(const P& p) { p.what; }
void PrintTo(const P& p, std::ostream* os) {
    *os << p.what;
}
} // namespace

} // namespace grim::test
