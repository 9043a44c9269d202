#pragma once
// The characters the interface font is baked with: printable ASCII, a few signs the game draws itself
// (dashes, quotes, ellipsis, arrows, the euro sign) and every character the shipped string tables use, so
// each language's letters (French œ, Russian Cyrillic) are in the atlas without baking whole scripts.
#include <string_view>
#include <utility>
#include <vector>

namespace grim {

class ContentTexts;

// Sorted, merged, inclusive ranges.
using GlyphRanges = std::vector<std::pair<char32_t, char32_t>>;

// The code points of UTF-8 text; a malformed byte counts as U+FFFD.
std::vector<char32_t> codePoints(std::string_view utf8);
GlyphRanges interfaceGlyphRanges(const ContentTexts& texts);
bool glyphCovered(const GlyphRanges& ranges, char32_t c);

} // namespace grim
