/*
 * Holds what the layout groups share: choosing the children, taking off the padding, and turning a
 * spot measured from the top left into anchors and a position. layout() and preferredSize() both
 * work out the room inside the padding and hand it to the derived class, through arrange or
 * contentSize. Derived classes work in coordinates without padding, because placeChild adds the
 * left and top padding back.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(LayoutGroup) {
    t.field("paddingLeft", &LayoutGroup::paddingLeft, "room kept free inside the left edge");
    t.field("paddingRight", &LayoutGroup::paddingRight, "room kept free inside the right edge");
    t.field("paddingTop", &LayoutGroup::paddingTop, "room kept free inside the top edge");
    t.field("paddingBottom", &LayoutGroup::paddingBottom, "room kept free inside the bottom edge");
    t.field("childAlignment", &LayoutGroup::childAlignment, "where the children sit when they need less room");
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children())
        if (child->activeSelf())
            if (auto* rt = child->getComponent<RectTransform>()) out.push_back(rt);
    return out;
}

Vec2 LayoutGroup::ownSize() const { return canvasRectOf(gameObject()).size(); }

Vec2 LayoutGroup::sizeOf(const RectTransform& child) {
    // Anchors that meet make the size the size delta, without walking up to the canvas.
    if (child.anchorMin == child.anchorMax) return child.sizeDelta;
    return child.canvasRect().size();
}

void LayoutGroup::layout() {
    Vec2 size = ownSize();
    Vec2 available{size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
    arrange(layoutChildren(), available);
}

Vec2 LayoutGroup::preferredSize() const {
    Vec2 size = ownSize();
    // The room comes from the current size, so a result that depends on it, such as a flexible
    // grid's column count, can change when the object is resized.
    Vec2 available{size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
    Vec2 content = contentSize(layoutChildren(), available);
    return {content.x + paddingLeft + paddingRight, content.y + paddingTop + paddingBottom};
}

void LayoutGroup::placeChild(RectTransform& child, float left, float top, Vec2 size) const {
    left += paddingLeft;
    top += paddingTop;
    Vec2 anchor{0, 1}; // the parent's upper-left corner
    // y is negated because positions run upwards from the top edge while top runs down. With size
    // 100 by 40, a centred pivot, left 10 and top 20, this is (60, -40).
    Vec2 position{left + child.pivot.x * size.x, -(top + (1 - child.pivot.y) * size.y)};
    // Written only when they change, so a settled layout leaves the children's values alone.
    if (child.anchorMin != anchor) child.anchorMin = anchor;
    if (child.anchorMax != anchor) child.anchorMax = anchor;
    if (child.sizeDelta != size) child.sizeDelta = size;
    if (child.anchoredPosition != position) child.anchoredPosition = position;
}

Vec2 LayoutGroup::alignmentOffset(Vec2 used, Vec2 available) const {
    // Relies on the enum running row by row: value 5 gives column 2, row 1.
    int column = static_cast<int>(childAlignment) % 3; // left, centre, right
    int row = static_cast<int>(childAlignment) / 3;    // upper, middle, lower
    // With 40 to spare across, the three columns give 0, 20 and 40. A block bigger than the room
    // gets a negative offset unless it sits left or upper.
    return {(available.x - used.x) * 0.5f * static_cast<float>(column),
            (available.y - used.y) * 0.5f * static_cast<float>(row)};
}

} // namespace grim
