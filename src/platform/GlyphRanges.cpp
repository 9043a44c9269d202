/*
 * Works out which characters the font atlas needs by decoding each language's whole string table
 * and folding its characters into a fixed set of ranges. Sorting comes before merging, which looks
 * only at the last range kept.
 */
#include "platform/GlyphRanges.h"

#include <algorithm>

#include "platform/ContentTexts.h"

namespace grim {

std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow; 4 marks a byte that cannot start a character,
        // such as a stray 0x80.
        const std::size_t extra = b < 0x80           ? 0
                                  : (b >> 5) == 0x6  ? 1
                                  : (b >> 4) == 0xE  ? 2
                                  : (b >> 3) == 0x1E ? 3
                                                     : 4;
        if (extra == 0) {
            out.push_back(b);
            ++i;
            continue;
        }
        bool ok = extra < 4;
        // Keeps the payload bits of the lead byte: for C5 93, 0xC5 & 0x1F is 5, and (5 << 6) |
        // 0x13 gives 0x153, œ.
        char32_t c = b & (0x3F >> extra);
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            const auto n = static_cast<unsigned char>(s[i + k]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

GlyphRanges interfaceGlyphRanges(const ContentTexts& texts) {
    GlyphRanges ranges{{0x20, 0x7E}, {0x2010, 0x2027}, {0x2030, 0x205E}, {0x20AC, 0x20AC}, {0x2190, 0x2193}};
    // A language without a table adds nothing, and control characters such as line breaks are left
    // out.
    for (const auto& language : knownLanguages())
        if (auto table = texts.text(std::string(ContentTexts::kLocalizationPrefix) + language.name))
            for (char32_t c : codePoints(*table))
                if (c >= 0x20) ranges.emplace_back(c, c);
    std::sort(ranges.begin(), ranges.end());
    GlyphRanges merged;
    for (const auto& r : ranges) {
        // The + 1 also joins neighbours: 0x41 and 0x42 become one range. The max keeps 0x7E when
        // 0x41 falls inside 0x20 to 0x7E.
        if (!merged.empty() && r.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    return merged;
}

bool glyphCovered(const GlyphRanges& ranges, char32_t c) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const auto& r) { return r.first <= c && c <= r.second; });
}

} // namespace grim
