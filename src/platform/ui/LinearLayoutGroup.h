#pragma once
// Children one after another in a row (HorizontalLayoutGroup, left to right) or a column
// (VerticalLayoutGroup, top to bottom), `spacing` apart. Controlling the size along the run shares the
// room equally among the children; across it, stretches each child over the whole width (or height).
// Sizes left alone keep each child's own. The block of children is aligned along the run by the child
// alignment, and each child across it.
#include "platform/ui/LayoutGroup.h"

namespace grim {

class LinearLayoutGroup : public LayoutGroup {
    GRIM_COMPONENT(LinearLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;

protected:
    explicit LinearLayoutGroup(bool vertical = true) : vertical_(vertical) {}

    Vec2 contentSize(const std::vector<RectTransform*>& children, Vec2 available) const override;
    void arrange(const std::vector<RectTransform*>& children, Vec2 available) override;

private:
    // Each child's size as it will be placed.
    std::vector<Vec2> childSizes(const std::vector<RectTransform*>& children, Vec2 available) const;
    bool vertical_;
};

} // namespace grim
