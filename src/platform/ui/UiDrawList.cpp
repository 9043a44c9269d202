#include "platform/ui/UiDrawList.h"

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace grim {
namespace {
void appendGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeSelf()) return;
    if (const Canvas* nested = object.getComponent<Canvas>(); nested && !nested->enabled()) return;
    for (Graphic* g : object.getComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    for (const auto& child : object.children()) appendGraphics(*child, out);
}
} // namespace

std::vector<Graphic*> graphicsInDrawOrder(const Scene& scene) {
    std::vector<Graphic*> out;
    for (const Canvas* canvas : rootCanvasesInDrawOrder(scene)) appendGraphics(canvas->gameObject(), out);
    return out;
}

std::vector<UiDrawItem> buildUiDrawList(const Scene& scene) {
    std::vector<UiDrawItem> items;
    for (const Graphic* g : graphicsInDrawOrder(scene)) {
        UiDrawItem item = g->drawItem();
        bool empty = item.kind == UiDrawItem::Kind::Text ? item.text.empty() : item.fillAmount <= 0;
        if (item.color.a > 0 && !empty && item.rect.width > 0 && item.rect.height > 0) items.push_back(std::move(item));
    }
    return items;
}

} // namespace grim
