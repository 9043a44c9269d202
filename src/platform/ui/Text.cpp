/*
 * Fills a draw item with the text and its style, scaling the font size from canvas units to screen
 * pixels.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiDrawList.h"

namespace grim {

GRIM_REGISTER(Text) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize, "letter height in canvas units");
    t.field("alignment", &Text::alignment, "where the text sits in its rect");
}

void Text::describeDrawing(UiDrawItem& item, float scale) const {
    item.kind = UiDrawItem::Kind::Text;
    item.text = text;
    // Reads item.color, so the caller must set it first.
    item.style = LabelStyle{item.color, fontSize * scale, alignment};
}

} // namespace grim
