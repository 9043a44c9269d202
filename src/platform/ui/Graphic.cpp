/*
 * Builds the draw item for a graphic: the shared parts, rect and tint, are filled in here, and the
 * derived class adds its own through describeDrawing.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace grim {

GRIM_REGISTER(Graphic) {
    t.field("color", &Graphic::color, "tint, [r, g, b] or [r, g, b, a], 0 to 1");
    t.field("raycastTarget", &Graphic::raycastTarget, "whether the pointer hits it (and stops at it)");
}

Rect Graphic::screenRect() const { return screenRectOf(gameObject()); }

float Graphic::effectiveAlpha() const { return color.a * CanvasGroup::alphaAt(gameObject()); }

UiDrawItem Graphic::drawItem() const {
    UiDrawItem item;
    item.graphic = this;
    item.rect = screenRect();
    item.color = color;
    // Replaces the alpha just copied, so the groups' opacity is already in the item.
    item.color.a = effectiveAlpha();
    const Canvas* canvas = Canvas::rootOf(gameObject());
    // Without a canvas above, one canvas unit counts as one pixel.
    describeDrawing(item, canvas ? canvas->scaleFactor() : 1.f);
    return item;
}

} // namespace grim
