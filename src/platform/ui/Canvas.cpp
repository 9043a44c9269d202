#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Display.h"
#include "platform/Scene.h"
#include "platform/ui/UiEvents.h"

namespace grim {

GRIM_REGISTER(Canvas) {
    t.field("sortOrder", &Canvas::sortOrder, "canvases with a higher order are drawn over lower ones");
    t.field("referenceResolution", &Canvas::referenceResolution,
            "the screen size the layout is made for, scaled to the real screen; [0, 0] lays out in pixels");
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight,
            "with a reference resolution: scale with the width (0), the height (1) or a blend");
    t.field("keepInSafeArea", &Canvas::keepInSafeArea,
            "lay the tree out inside the screen's safe area (clear of a notch and rounded corners)");
}

namespace {

// The canvases of a running scene that have come to life (a canvas is drawn only once it is active, and
// it comes to life the first time it is).
class CanvasSet final : public SceneSystem {
public:
    std::vector<ComponentRef<Canvas>> canvases;
};

// The sibling indices from the top of the hierarchy down to `o`: comparing two gives hierarchy order.
std::vector<int> hierarchyPlace(const GameObject& o) {
    std::vector<int> place;
    for (const GameObject* at = &o; at; at = at->parent()) place.push_back(at->siblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

} // namespace

void Canvas::awake() {
    CanvasSet* set = scene().system<CanvasSet>();
    if (!set) set = &scene().addSystem<CanvasSet>();
    set->canvases.emplace_back(this);
}

Vec2 Canvas::screenSize() const {
    if (!ui_) ui_ = scene().system<UiEvents>();
    return ui_ ? ui_->screenSize() : Vec2{};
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
    if (!keepInSafeArea) return {0, 0, screen.x / scale, screen.y / scale};
    // Insets that are negative or not numbers count as none; insets wider than the screen leave no room.
    auto inset = [](float v) { return v > 0 ? v : 0.f; };
    const SafeAreaInsets in = services().display->safeArea();
    const float left = std::min(inset(in.left), screen.x), bottom = std::min(inset(in.bottom), screen.y);
    const float width = std::max(0.f, screen.x - left - inset(in.right));
    const float height = std::max(0.f, screen.y - bottom - inset(in.top));
    return {left / scale, bottom / scale, width / scale, height / scale};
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
    std::vector<Canvas*> canvases;
    if (CanvasSet* set = scene.running() ? scene.system<CanvasSet>() : nullptr) {
        std::erase_if(set->canvases, [](const ComponentRef<Canvas>& c) { return !c; });
        for (const auto& c : set->canvases) canvases.push_back(c.get());
    } else if (!scene.running()) {
        canvases = scene.findComponents<Canvas>(); // hierarchy order already
    }
    std::erase_if(canvases, [](Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); });
    // Equal sort orders follow the hierarchy.
    std::vector<std::pair<Canvas*, std::vector<int>>> placed;
    placed.reserve(canvases.size());
    for (Canvas* c : canvases) placed.emplace_back(c, hierarchyPlace(c->gameObject()));
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a.first->sortOrder != b.first->sortOrder ? a.first->sortOrder < b.first->sortOrder
                                                        : a.second < b.second;
    });
    for (std::size_t i = 0; i < placed.size(); ++i) canvases[i] = placed[i].first;
    return canvases;
}

} // namespace grim
