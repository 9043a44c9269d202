#include "platform/ui/UiDrawList.h"

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"

namespace grim {
namespace {
// One pass over each object's components (the hit test runs this over the whole interface for every
// pointer event). The walk starts at an active root canvas and enters active objects only, so a graphic
// is drawn when it is enabled.
void appendGraphics(const GameObject& object, std::optional<Rect> clip, std::vector<DrawnGraphic>& out) {
    if (!object.activeSelf()) return;
    const std::size_t first = out.size();
    bool masked = false, canvasSeen = false;
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        const TypeInfo& type = c->type();
        if (type.isA(Graphic::staticType())) {
            if (c->enabled()) out.push_back({static_cast<Graphic*>(c.get()), {}});
        } else if (type.isA(Canvas::staticType())) {
            // A nested canvas switched off hides its part of the tree (the first canvas of an object counts).
            if (!canvasSeen && !c->enabled()) {
                out.resize(first);
                return;
            }
            canvasSeen = true;
        } else if (type.isA(RectMask::staticType()) && !masked) {
            masked = true;
            if (c->enabled()) {
                Rect own = screenRectOf(object);
                clip = clip ? intersection(*clip, own) : own;
            }
        }
    }
    for (std::size_t i = first; i < out.size(); ++i) out[i].clip = clip;
    for (const auto& child : object.children()) appendGraphics(*child, clip, out);
}
bool isWithin(const GameObject& o, const GameObject& ancestor) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// The focus frame goes over the last graphic of the focused widget's tree, under anything drawn later.
void addFocusFrame(const Scene& scene, const std::vector<DrawnGraphic>& drawn, std::vector<UiDrawItem>& items,
                   const std::vector<std::size_t>& itemOf) {
    const UiEvents* ui = scene.system<UiEvents>();
    const Selectable* focused = ui && ui->focus().shown() ? ui->focus().focused() : nullptr;
    if (!focused || !focused->isActiveAndEnabled()) return;
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (isWithin(drawn[i].graphic->gameObject(), focused->gameObject())) last = i;
    if (!last) return;
    const Rect r = screenRectOf(focused->gameObject());
    std::vector<UiDrawItem> frame;
    for (const Rect& side : focusFrameRects(r, kFocusFrameThickness)) {
        UiDrawItem item;
        item.rect = side;
        item.color = kFocusFrameColor;
        item.clip = drawn[*last].clip;
        frame.push_back(item);
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(itemOf[*last]), frame.begin(), frame.end());
}

} // namespace

std::vector<DrawnGraphic> graphicsInDrawOrder(const Scene& scene) {
    const std::vector<Canvas*> canvases = rootCanvasesInDrawOrder(scene);
    layoutInterface(canvases);
    std::vector<DrawnGraphic> out;
    for (const Canvas* canvas : canvases) appendGraphics(canvas->gameObject(), {}, out);
    return out;
}

std::vector<UiDrawItem> buildUiDrawList(const Scene& scene) {
    std::vector<UiDrawItem> items;
    const std::vector<DrawnGraphic> graphics = graphicsInDrawOrder(scene);
    std::vector<std::size_t> itemAfter; // for each graphic, where the items after it start
    itemAfter.reserve(graphics.size());
    for (const DrawnGraphic& drawn : graphics) {
        UiDrawItem item = drawn.graphic->drawItem();
        item.clip = drawn.clip;
        bool empty = item.kind == UiDrawItem::Kind::Text ? item.text.empty() : item.fillAmount <= 0;
        bool masked = item.clip && !item.clip->overlaps(item.rect);
        if (item.color.a > 0 && !empty && !masked && item.rect.width > 0 && item.rect.height > 0)
            items.push_back(std::move(item));
        itemAfter.push_back(items.size());
    }
    addFocusFrame(scene, graphics, items, itemAfter);
    return items;
}

} // namespace grim
