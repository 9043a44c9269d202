#pragma once
// The base of the layout groups: each places its object's children (active ones with a RectTransform, in
// sibling order) inside its own rect less the padding, and says how big it would like to be for them
// (ContentSizeFitter uses that). A placed child gets its anchors and pivot-relative position set so that
// its rect lands where the group puts it; its own anchor values are overwritten.
//
// The groups are applied by layoutInterface (UiLayout.h) before the interface is drawn or hit tested, so a
// child added, removed, moved, shown, hidden or resized is in place by the next draw or pointer event.
#include <vector>

#include "platform/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextStyle.h"

namespace grim {

class LayoutGroup : public Component {
    GRIM_COMPONENT(LayoutGroup, Component)
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    // Where the children sit as a block when they take less room than there is.
    TextAlignment childAlignment = TextAlignment::upperLeft;

    // Places the children in this object's rect now.
    void layout();
    // The size (canvas units, padding included) the children need.
    Vec2 preferredSize() const;
    // The children it places, in order.
    std::vector<RectTransform*> layoutChildren() const;

protected:
    LayoutGroup() = default;

    // The room the children take, without padding, for a content area of `available`.
    virtual Vec2 contentSize(const std::vector<RectTransform*>& children, Vec2 available) const = 0;
    // Places the children in a content area of `available`, each by placeChild.
    virtual void arrange(const std::vector<RectTransform*>& children, Vec2 available) = 0;

    // Puts `child` at `left`, `top` (canvas units from the content area's upper-left corner, y down) with
    // `size`.
    void placeChild(RectTransform& child, float left, float top, Vec2 size) const;
    // How far a block of `used` moves inside `available` by the child alignment (x right, y down).
    Vec2 alignmentOffset(Vec2 used, Vec2 available) const;
    // A child's current size in canvas units.
    static Vec2 sizeOf(const RectTransform& child);
    // This object's own size, in canvas units.
    Vec2 ownSize() const;
};

} // namespace grim
