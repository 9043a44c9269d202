/*
 * Sets the RectTransform's size delta from the preferred size of the layout group on the same
 * object, doing nothing unless both are there and the group is enabled.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace grim {

GRIM_REGISTER(ContentSizeFitter) {
    t.field("horizontalFit", &ContentSizeFitter::horizontalFit, "preferredSize: the width the layout group needs");
    t.field("verticalFit", &ContentSizeFitter::verticalFit, "preferredSize: the height the layout group needs");
}

void ContentSizeFitter::fit() {
    auto* rt = getComponent<RectTransform>();
    const auto* group = getComponent<LayoutGroup>();
    if (!rt || !group || !group->enabled()) return;
    const Vec2 preferred = group->preferredSize();
    // The span between the anchors is part of the size; the size delta makes up the rest.
    const Rect parent = gameObject().parent() ? canvasRectOf(*gameObject().parent()) : Rect{};
    const Vec2 span{parent.width * (rt->anchorMax.x - rt->anchorMin.x), parent.height * (rt->anchorMax.y - rt->anchorMin.y)};
    Vec2 size = rt->sizeDelta;
    // Stretched across a parent 400 wide with 300 preferred, the delta is 300 - 400 = -100; with
    // anchors that meet, the span is 0 and the delta is the size itself.
    if (horizontalFit == FitMode::preferredSize) size.x = preferred.x - span.x;
    if (verticalFit == FitMode::preferredSize) size.y = preferred.y - span.y;
    if (size != rt->sizeDelta) rt->sizeDelta = size;
}

} // namespace grim
