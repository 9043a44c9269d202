#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/ui/UiEvents.h"

namespace grim {

GRIM_REGISTER(Canvas) {
    t.field("sortOrder", &Canvas::sortOrder, "canvases with a higher order are drawn over lower ones");
    t.field("referenceResolution", &Canvas::referenceResolution,
            "the screen size the layout is made for, scaled to the real screen; [0, 0] lays out in pixels");
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight,
            "with a reference resolution: scale with the width (0), the height (1) or a blend");
}

Vec2 Canvas::screenSize() const {
    const UiEvents* ui = scene().system<UiEvents>();
    return ui ? ui->screenSize() : Vec2{};
}

float Canvas::scaleFactor() const {
    Vec2 screen = screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blended in log space, so that a screen twice as wide and half as high scales by 1 at 0.5.
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * clamp01(matchWidthOrHeight));
}

Rect Canvas::canvasRect() const {
    Vec2 screen = screenSize();
    float scale = scaleFactor();
    return {0, 0, screen.x / scale, screen.y / scale};
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parent();
    return !parent || !parent->getComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* top = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) top = c;
    return top;
}

std::vector<Canvas*> rootCanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.findComponents<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

} // namespace grim
