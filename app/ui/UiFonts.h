#pragma once
// The interface's typeface, DejaVu Sans, baked into the interface library's font atlas at a few sizes
// with Latin and Cyrillic letters; each text is drawn from the nearest size at or above the one it asks
// for (scaled down a little rather than up). Without the font file, the library's small built-in font
// stands in (Latin only), with a log line.
#include <filesystem>
#include <vector>

#include <imgui.h>

#include "platform/Log.h"

namespace grim {

class UiFonts {
public:
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Adds the fonts to the current interface context's atlas (before its first frame).
    UiFonts(const std::filesystem::path& file, Logger& log);

    ImFont* pick(float pixels) const;

private:
    ImVector<ImWchar> ranges_; // must outlive the atlas build
    std::vector<ImFont*> fonts_; // rising sizes
};

} // namespace grim
