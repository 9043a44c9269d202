#pragma once
// Something an interface tree draws in its object's rect: the base of Image and Text. The front end
// draws graphics from buildUiDrawList (UiDrawList.h); hit testing (UiEvents) looks at graphics that are
// raycast targets.
#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace grim {

struct UiDrawItem;

class Graphic : public Component {
    GRIM_COMPONENT(Graphic, Component)
public:
    Color color;
    bool raycastTarget = true; // whether the pointer hits it

    // Its object's rect in screen pixels (origin bottom-left).
    Rect screenRect() const;
    // Its colour's alpha times the canvas groups above it.
    float effectiveAlpha() const;
    // What the front end draws for it this frame.
    UiDrawItem drawItem() const;

protected:
    // Fills in what only this kind of graphic knows (picture, text); `scale` is screen pixels per canvas unit.
    virtual void describeDrawing(UiDrawItem& item, float scale) const = 0;
};

} // namespace grim
