/*
 * Runs children along one axis, which vertical_ chooses. childSizes settles each child's size;
 * contentSize adds those up along the run and takes the largest across it; arrange uses both to
 * find the start, then places child after child. One body of code serves rows and columns because
 * along and across pick x or y.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

namespace grim {

GRIM_REGISTER(LinearLayoutGroup) {
    t.field("spacing", &LinearLayoutGroup::spacing, "room between one child and the next");
    t.field("controlChildWidth", &LinearLayoutGroup::controlChildWidth,
            "set the children's widths: shared out in a row, the whole width in a column");
    t.field("controlChildHeight", &LinearLayoutGroup::controlChildHeight,
            "set the children's heights: shared out in a column, the whole height in a row");
}

namespace {
float& along(Vec2& v, bool vertical) { return vertical ? v.y : v.x; }
float& across(Vec2& v, bool vertical) { return vertical ? v.x : v.y; }
} // namespace

std::vector<Vec2> LinearLayoutGroup::childSizes(const std::vector<RectTransform*>& children, Vec2 available) const {
    const bool controlAlong = vertical_ ? controlChildHeight : controlChildWidth;
    const bool controlAcross = vertical_ ? controlChildWidth : controlChildHeight;
    const float n = static_cast<float>(children.size());
    // Spacing comes off before sharing: 320 wide, 3 children and spacing 10 give (320 - 20) / 3 =
    // 100. Spacing wider than the room gives 0, not a negative size.
    const float share = n > 0 ? std::max((along(available, vertical_) - spacing * (n - 1)) / n, 0.f) : 0.f;
    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    for (const RectTransform* child : children) {
        Vec2 size = sizeOf(*child);
        if (controlAlong) along(size, vertical_) = share;
        if (controlAcross) across(size, vertical_) = std::max(across(available, vertical_), 0.f);
        sizes.push_back(size);
    }
    return sizes;
}

Vec2 LinearLayoutGroup::contentSize(const std::vector<RectTransform*>& children, Vec2 available) const {
    Vec2 used;
    for (Vec2 size : childSizes(children, available)) {
        along(used, vertical_) += along(size, vertical_);
        across(used, vertical_) = std::max(across(used, vertical_), across(size, vertical_));
    }
    // An empty list must be skipped: size() - 1 is unsigned and would wrap to a huge number.
    if (!children.empty()) along(used, vertical_) += spacing * static_cast<float>(children.size() - 1);
    return used;
}

void LinearLayoutGroup::arrange(const std::vector<RectTransform*>& children, Vec2 available) {
    const std::vector<Vec2> sizes = childSizes(children, available);
    const Vec2 used = contentSize(children, available);
    Vec2 start = alignmentOffset(used, available);
    float at = along(start, vertical_);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 size = sizes[i];
        // Across the run each child is aligned on its own.
        Vec2 block = used;
        // The child's own extent replaces the largest one, so in a row 100 high a child 40 high,
        // aligned to the middle, starts at 30.
        across(block, vertical_) = across(size, vertical_);
        Vec2 offset = alignmentOffset(block, available);
        // Along the run the running position counts; the offset just worked out is kept only
        // across it.
        along(offset, vertical_) = at;
        placeChild(*children[i], offset.x, offset.y, size);
        at += along(size, vertical_) + spacing;
    }
}

} // namespace grim
