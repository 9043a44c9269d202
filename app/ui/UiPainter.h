#pragma once
// Draws the interface's two kinds of things, images and texts, into an interface draw list, in screen
// pixels with the origin at the top-left. Shared by the widgets (UiRenderer) and the overlay pass.
#include <string_view>

#include <imgui.h>

#include "app/render/TextureLibrary.h"
#include "app/ui/UiFonts.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextStyle.h"

namespace grim {

class UiPainter {
public:
    UiPainter(TextureLibrary& textures, const UiFonts& fonts) : textures_(textures), fonts_(fonts) {}

    // A picture of `sprite` (a plain rect without one, or when nothing paints it) tinted by `color`;
    // `fill` below 1 shows only that part, from the left.
    void image(ImDrawList& list, const Rect& where, std::string_view sprite, Color color, float fill = 1);
    // Text wrapped to the rect's width, each line placed by the alignment.
    void text(ImDrawList& list, const Rect& where, std::string_view text, const LabelStyle& style);

private:
    TextureLibrary& textures_;
    const UiFonts& fonts_;
};

} // namespace grim
