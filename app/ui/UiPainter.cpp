#include "app/ui/UiPainter.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <vector>

namespace grim {
namespace {

ImU32 packed(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

struct Line {
    const char* begin;
    const char* end;
};

// Splits at line breaks, then wraps each paragraph at `width` pixels (no wrapping for width 0 or less).
std::vector<Line> layoutLines(const ImFont& font, float size, std::string_view text, float width) {
    std::vector<Line> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    const float scale = size / font.FontSize;
    for (;;) {
        const char* paragraphEnd = std::find(p, end, '\n');
        const char* s = p;
        do {
            const char* cut = width > 0 ? font.CalcWordWrapPositionA(scale, s, paragraphEnd, width) : paragraphEnd;
            if (cut == s && s < paragraphEnd) ++cut; // one glyph wider than the rect: still move on
            lines.push_back({s, cut});
            s = cut;
            while (s < paragraphEnd && *s == ' ') ++s;
        } while (s < paragraphEnd);
        if (paragraphEnd == end) break;
        p = paragraphEnd + 1;
    }
    return lines;
}

// The type size at which the widest word of `text` fits in `width`: `size` itself when it does already, else
// smaller, down to kSmallestPart of it (a longer word then breaks between letters). A German or Russian
// label keeps its words whole on a button sized for English.
constexpr float kSmallestPart = 0.6f;
float fittedSize(const ImFont& font, float size, std::string_view text, float width) {
    const float room = width * 0.97f; // the wrap breaks a word that only just fits
    // Most labels fit on one line, and then no word of theirs is too wide: one measure, no word walk.
    if (width <= 0 || font.CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x <= room)
        return size;
    float widest = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\n')) ++p;
        const char* word = p;
        while (p < end && *p != ' ' && *p != '\n') ++p;
        if (p > word) widest = std::max(widest, font.CalcTextSizeA(size, FLT_MAX, 0, word, p).x);
    }
    return widest > room ? std::max(size * room / widest, size * kSmallestPart) : size;
}

} // namespace

void UiPainter::image(ImDrawList& list, const Rect& r, std::string_view sprite, Color color, float fill) {
    fill = std::clamp(fill, 0.f, 1.f);
    const ImVec2 p0{r.x, r.y}, p1{r.x + r.width * fill, r.y + r.height};
    const GLuint texture = textures_.get(sprite);
    if (texture) {
        list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), p0, p1, {0, 0}, {fill, 1},
                      packed(color));
    } else {
        list.AddRectFilled(p0, p1, packed(color));
    }
}

void UiPainter::text(ImDrawList& list, const Rect& r, std::string_view text, const LabelStyle& style) {
    if (text.empty() || style.fontSize <= 0) return;
    ImFont* font = fonts_.pick(style.fontSize);
    const float size = fittedSize(*font, style.fontSize, text, r.width);
    const std::vector<Line> lines = layoutLines(*font, size, text, r.width);
    const float total = size * static_cast<float>(lines.size());
    const int column = static_cast<int>(style.alignment) % 3; // left, centre, right
    const int row = static_cast<int>(style.alignment) / 3;    // upper, middle, lower
    float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - total) * 0.5f : r.y + r.height - total;
    const ImU32 color = packed(style.color);
    for (const Line& line : lines) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0, line.begin, line.end).x;
        const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
        list.AddText(font, size, {x, y}, color, line.begin, line.end);
        y += size;
    }
}

} // namespace grim
