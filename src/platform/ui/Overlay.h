#pragma once
// The overlay pass: immediate drawing of textures and labels in screen pixels, origin top-left, y down,
// from components' onOverlay() through scene().services().overlay. The front end backs it with its
// interface renderer; NullOverlay drops everything (the scene's stand-in), RecordingOverlay keeps the
// calls for tests. What is drawn lasts one frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflection.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextStyle.h"

namespace grim {

class Overlay {
public:
    virtual ~Overlay() = default;
    virtual float screenWidth() const = 0;
    virtual float screenHeight() const = 0;
    virtual void drawTexture(const Rect& where, const AssetRef& texture, Color tint = {}) = 0;
    virtual void drawLabel(const Rect& where, std::string_view text, const LabelStyle& style) = 0;
    void drawLabel(const Rect& where, std::string_view text, Color color = {}) { drawLabel(where, text, LabelStyle{color}); }
};

class NullOverlay final : public Overlay {
public:
    float screenWidth() const override { return 0; }
    float screenHeight() const override { return 0; }
    void drawTexture(const Rect&, const AssetRef&, Color) override {}
    void drawLabel(const Rect&, std::string_view, const LabelStyle&) override {}
    using Overlay::drawLabel;
};

class RecordingOverlay final : public Overlay {
public:
    struct Call {
        enum class Kind { Texture, Label } kind;
        Rect rect;
        AssetRef texture;  // textures
        std::string text;  // labels
        Color color;       // the tint, or the label's colour
        LabelStyle style;  // labels
    };

    explicit RecordingOverlay(float width = 800, float height = 600) : width(width), height(height) {}
    float width, height;
    std::vector<Call> calls;

    float screenWidth() const override { return width; }
    float screenHeight() const override { return height; }
    void drawTexture(const Rect& where, const AssetRef& texture, Color tint) override;
    void drawLabel(const Rect& where, std::string_view text, const LabelStyle& style) override;
    using Overlay::drawLabel;
};

} // namespace grim
