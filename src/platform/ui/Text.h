#pragma once
// A line or block of text in its rect. Not a raycast target by default, so labels on buttons do not get
// in the way of the pointer.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextStyle.h"

namespace grim {

class Text : public Graphic {
    GRIM_COMPONENT(Text, Graphic)
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 14; // canvas units
    TextAlignment alignment = TextAlignment::upperLeft;

protected:
    void describeDrawing(UiDrawItem& item, float scale) const override;
};

} // namespace grim
