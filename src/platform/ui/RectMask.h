#pragma once
// Clips everything below it to its object's rect: graphics are drawn only inside it (the front end clips
// each draw item to UiDrawItem::clip) and the pointer hits them only there. Masks nest: below two, only
// the part both rects share shows. The object's own graphics are clipped too.
#include "platform/Component.h"

namespace grim {

class RectMask : public Component {
    GRIM_COMPONENT(RectMask, Component)
};

} // namespace grim
