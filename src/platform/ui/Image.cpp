/*
 * Adds the picture's part to the draw item that Graphic::drawItem has begun.
 */
#include "platform/ui/Image.h"

#include "platform/ui/UiDrawList.h"

namespace grim {

GRIM_REGISTER(Image) {
    t.field("sprite", &Image::sprite, "the picture's texture id; none draws a plain rect in its colour");
    t.field("fillAmount", &Image::fillAmount, "0 to 1: how much of it shows, from the left");
}

void Image::describeDrawing(UiDrawItem& item, float) const {
    item.kind = UiDrawItem::Kind::Image;
    item.sprite = sprite;
    // Clamped here, so a stored value outside 0 to 1 does not reach the item.
    item.fillAmount = clamp01(fillAmount);
}

} // namespace grim
