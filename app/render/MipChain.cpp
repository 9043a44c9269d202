/*
 * Builds a picture's mip levels, largest first, by averaging the last level in the list until both
 * sides are 1: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1.
 */
#include "app/render/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace grim {
namespace {

TextureImage halved(const TextureImage& from) {
    TextureImage to;
    to.width = std::max(1, from.width / 2);
    to.height = std::max(1, from.height / 2);
    to.tiles = from.tiles;
    to.rgba.resize(static_cast<std::size_t>(to.width) * static_cast<std::size_t>(to.height) * 4);
    auto at = [&](int x, int y, int channel) {
        // Matters once a side is down to 1: the pair's second sample then repeats the first.
        x = std::min(x, from.width - 1), y = std::min(y, from.height - 1);
        return static_cast<unsigned>(from.rgba[(static_cast<std::size_t>(y) * from.width + x) * 4 + channel]);
    };
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                     at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to the nearest: 10, 10, 11 and 11 sum to 42 and give 11.
                to.rgba[(static_cast<std::size_t>(y) * to.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return to;
}

} // namespace

std::vector<TextureImage> mipChain(TextureImage base) {
    std::vector<TextureImage> levels;
    levels.push_back(std::move(base));
    while (levels.back().width > 1 || levels.back().height > 1) {
        // An empty side would be raised to 1 by halved, which would then read pixels that do not
        // exist.
        if (levels.back().width <= 0 || levels.back().height <= 0) break;
        levels.push_back(halved(levels.back()));
    }
    return levels;
}

} // namespace grim
