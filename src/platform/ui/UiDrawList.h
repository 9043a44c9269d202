#pragma once
// What the front end draws of the interface each frame: every visible Image and Text of the active
// canvases, in drawing order (canvases by sort order, then each tree parent before children, earlier
// siblings first; later items go on top). Graphics below a RectMask are clipped to its rect: their items
// carry the clip, and those wholly outside it are left out. The interface is laid out first. While the
// keyboard or controller focus is shown (UiFocus), a frame of four plain rects (no graphic) is drawn round
// the focused widget, right after its last graphic and clipped as that graphic is.
#include <optional>
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextStyle.h"

namespace grim {

class Graphic;
class Scene;

struct UiDrawItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    const Graphic* graphic = nullptr; // valid for this frame only
    Rect rect;                        // screen pixels, origin bottom-left (flipY for a top-left origin)
    Color color;                      // the graphic's colour, alpha times the canvas groups above it
    AssetRef sprite;                  // images; none: a plain rect
    float fillAmount = 1;             // images: the part shown, from the left
    std::string text;                 // texts
    LabelStyle style;                 // texts: colour as above, font size in screen pixels, alignment
    std::optional<Rect> clip;         // screen pixels: draw only inside it (the masks above); none: anywhere
};

inline constexpr float kFocusFrameThickness = 3; // pixels
inline constexpr Color kFocusFrameColor{1.f, 0.8f, 0.25f, 1.f};

struct DrawnGraphic {
    Graphic* graphic = nullptr;
    std::optional<Rect> clip; // the masks above it, in screen pixels
};

// Every enabled graphic under the active root canvases, in drawing order, with the clip of its masks.
// Lays the interface out first.
std::vector<DrawnGraphic> graphicsInDrawOrder(const Scene& scene);

// The visible ones (some opacity left, something to show) as draw items.
std::vector<UiDrawItem> buildUiDrawList(const Scene& scene);

} // namespace grim
