/*
 * Gathers the enabled fitters, layout groups and scroll views under the given canvases in one
 * walk, then runs them in three passes. The lists hold plain pointers and live for a single call,
 * so nothing is kept between frames.
 */
#include "platform/ui/UiLayout.h"

#include <vector>

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"

namespace grim {
namespace {

struct LayoutParts {
    std::vector<ContentSizeFitter*> fitters;
    std::vector<LayoutGroup*> groups;
    std::vector<ScrollRect*> scrolls;
};

// In hierarchy order, active objects only.
void collect(const GameObject& object, LayoutParts& parts) {
    // An inactive object ends the walk here, so its children are skipped even if they are active
    // themselves.
    if (!object.activeSelf()) return;
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->isDestroyed()) continue;
        const TypeInfo& type = c->type();
        if (type.isA(ContentSizeFitter::staticType())) parts.fitters.push_back(static_cast<ContentSizeFitter*>(c.get()));
        else if (type.isA(LayoutGroup::staticType())) parts.groups.push_back(static_cast<LayoutGroup*>(c.get()));
        else if (type.isA(ScrollRect::staticType())) parts.scrolls.push_back(static_cast<ScrollRect*>(c.get()));
    }
    for (const auto& child : object.children()) collect(*child, parts);
}

} // namespace

void layoutInterface(const Scene& scene) { layoutInterface(rootCanvasesInDrawOrder(scene)); }

void layoutInterface(const std::vector<Canvas*>& rootCanvases) {
    LayoutParts parts;
    for (const Canvas* canvas : rootCanvases) collect(canvas->gameObject(), parts);
    // Parents are collected before their children, so the reversed walk fits inner rects first:
    // collected as panel, list, row, they are fitted as row, list, panel.
    for (auto it = parts.fitters.rbegin(); it != parts.fitters.rend(); ++it) (*it)->fit();
    for (LayoutGroup* group : parts.groups) group->layout();
    for (ScrollRect* scroll : parts.scrolls) scroll->refresh();
}

} // namespace grim
