#pragma once
// A picture (or a plain coloured rect when it has none), tinted by its colour; fillAmount below 1 shows
// only that part of it, from the left (bars for health, stamina, reload).
#include "platform/ui/Graphic.h"

namespace grim {

class Image : public Graphic {
    GRIM_COMPONENT(Image, Graphic)
public:
    AssetRef sprite;
    float fillAmount = 1;

protected:
    void describeDrawing(UiDrawItem& item, float scale) const override;
};

} // namespace grim
