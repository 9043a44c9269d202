#pragma once
// The overlay pass (Overlay.h) on the desktop: components' onOverlay() draws go straight into the
// interface library's foreground draw list, over the widgets, in pixels from the top-left. Valid between
// the interface renderer's beginFrame() and endFrame(), which is where the scene's frame runs.
#include "app/ui/UiPainter.h"
#include "platform/ui/Overlay.h"

namespace grim {

class InterfaceOverlay final : public Overlay {
public:
    explicit InterfaceOverlay(UiPainter& painter) : painter_(painter) {}

    void setScreenSize(float width, float height) { width_ = width, height_ = height; }
    float screenWidth() const override { return width_; }
    float screenHeight() const override { return height_; }
    void drawTexture(const Rect& where, const AssetRef& texture, Color tint) override;
    void drawLabel(const Rect& where, std::string_view text, const LabelStyle& style) override;
    using Overlay::drawLabel;

private:
    UiPainter& painter_;
    float width_ = 0, height_ = 0;
};

} // namespace grim
