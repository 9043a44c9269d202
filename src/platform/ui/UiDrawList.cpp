#include "platform/ui/UiDrawList.h"

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace grim {
namespace {
void appendGraphics(const GameObject& object, std::optional<Rect> clip, std::vector<DrawnGraphic>& out) {
    if (!object.activeSelf()) return;
    if (const Canvas* nested = object.getComponent<Canvas>(); nested && !nested->enabled()) return;
    if (const RectMask* mask = object.getComponent<RectMask>(); mask && mask->enabled()) {
        Rect own = screenRectOf(object);
        clip = clip ? intersection(*clip, own) : own;
    }
    for (Graphic* g : object.getComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back({g, clip});
    for (const auto& child : object.children()) appendGraphics(*child, clip, out);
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
    for (const DrawnGraphic& drawn : graphicsInDrawOrder(scene)) {
        UiDrawItem item = drawn.graphic->drawItem();
        item.clip = drawn.clip;
        bool empty = item.kind == UiDrawItem::Kind::Text ? item.text.empty() : item.fillAmount <= 0;
        bool masked = item.clip && !item.clip->overlaps(item.rect);
        if (item.color.a > 0 && !empty && !masked && item.rect.width > 0 && item.rect.height > 0)
            items.push_back(std::move(item));
    }
    return items;
}

} // namespace grim
