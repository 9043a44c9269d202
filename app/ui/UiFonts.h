#pragma once
// The interface's typeface, DejaVu Sans (shipped in content/fonts with its licence), baked into the
// interface library's font atlas at a few sizes with the characters of interfaceGlyphRanges; each text is drawn from the nearest size at or above the one it asks
// for (scaled down a little rather than up). Without the font file, the library's small built-in font
// stands in (Latin only), with a log line.
#include <filesystem>
#include <vector>

#include <imgui.h>

#include "platform/GlyphRanges.h"
#include "platform/Log.h"

namespace grim {

class UiFonts {
public:
    static constexpr const char* kContentFile = "fonts/DejaVuSans.ttf"; // inside the content folder

    // Adds the fonts to the current interface context's atlas (before its first frame).
    UiFonts(const std::filesystem::path& file, const GlyphRanges& glyphs, Logger& log);

    ImFont* pick(float pixels) const;

private:
    ImVector<ImWchar> ranges_; // must outlive the atlas build
    std::vector<ImFont*> fonts_; // rising sizes
};

} // namespace grim
