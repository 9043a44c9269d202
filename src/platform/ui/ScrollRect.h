#pragma once
// A scrolling view: its content (a RectTransform, usually below a RectMask on the viewport) moves inside
// the viewport (this object's rect when none is given) along the axes allowed, dragged with the pointer
// or by the wheel over it. The content is clamped: while bigger than the view it always covers it, and
// while smaller it sits at the view's top-left corner. Scroll bars, when linked, show the part in view
// and move the content when dragged.
//
// Clamping and the scroll bars are brought up to date by layoutInterface (UiLayout.h), after the layout
// groups and size fitters, so a list that grows or shrinks stays in range.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace grim {

class ScrollRect : public Component, public PointerHandler {
    GRIM_COMPONENT(ScrollRect, Component)
public:
    ComponentRef<RectTransform> content;
    ComponentRef<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40; // canvas units per step of the wheel
    ComponentRef<Scrollbar> horizontalScrollbar;
    ComponentRef<Scrollbar> verticalScrollbar;

    // Where the view is on each axis, 0 to 1: x from the left end, y from the bottom (1: the top in view).
    // An axis whose content fits the view reads 0 (x) or 1 (y).
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    // Moves the content by `delta` canvas units on the allowed axes, then clamps it.
    void scrollBy(Vec2 delta);
    // Keeps the content in range and the scroll bars in step with it.
    void refresh();

    bool handlesPointer(PointerEventKind kind) const override;
    void onDrag(const PointerEvent& e) override;
    void onScroll(const PointerEvent& e) override;

private:
    const RectTransform* viewRect() const;
    void clamp();
    void syncScrollbar(Scrollbar* bar, bool verticalAxis, float& shown);
    float shownHorizontal_ = -1, shownVertical_ = -1; // what the bars were last set to
};

} // namespace grim
