/*
 * Fills the font atlas once, at construction, with the content typeface at four rising sizes or
 * the built-in font alone, and afterwards only answers which of them suits a text height.
 */
#include "app/ui/UiFonts.h"

#include <system_error>

namespace grim {

UiFonts::UiFonts(const std::filesystem::path& file, const GlyphRanges& glyphs, Logger& log) {
    ImGuiIO& io = ImGui::GetIO();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log.warn("font " + file.string() + " not found: the interface uses the built-in font (no Cyrillic)");
        fonts_.push_back(io.Fonts->AddFontDefault());
        return;
    }
    ImFontGlyphRangesBuilder builder;
    for (const auto& [first, last] : glyphs)
        for (char32_t c = first; c <= last && c <= IM_UNICODE_CODEPOINT_MAX; ++c) builder.AddChar(static_cast<ImWchar>(c));
    builder.BuildRanges(&ranges_);
    for (float size : {16.f, 24.f, 36.f, 56.f}) {
        ImFontConfig config;
        // Small sizes gain from horizontal oversampling; big ones have pixels enough and would fill the atlas.
        config.OversampleH = size <= 24 ? 2 : 1;
        config.OversampleV = 1;
        fonts_.push_back(io.Fonts->AddFontFromFileTTF(file.string().c_str(), size, &config, ranges_.Data));
    }
}

ImFont* UiFonts::pick(float pixels) const {
    // The 5 percent tolerance lets a request for 25 pixels (25 x 0.95 = 23.75) use the 24 font
    // slightly enlarged, while 26 (24.7) moves on to 36.
    for (ImFont* f : fonts_)
        if (f->FontSize >= pixels * 0.95f) return f;
    return fonts_.back();
}

} // namespace grim
