// The mipmap levels made on the processor: each half the one before down to one pixel, every pixel the
// mean of the pixels it covers, the tiling flag kept.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/render/MipChain.h"

namespace grim::test {
namespace {

// Every byte gets the same value, alpha included, at four bytes a pixel. The picture is marked as
// tiling, so a test that needs the flag off must clear it.
TextureImage filled(int width, int height, std::uint8_t value) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), value),
            true};
}

// The expected sizes start with the full-size picture, which is level 0 of the chain.
struct ChainCase {
    const char* what;
    int width, height;
    std::vector<std::pair<int, int>> sizes;
};

class MipChains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(MipChains, HalveEachSideDownToOnePixel) {
    const ChainCase& c = GetParam();
    const std::vector<TextureImage> levels = mipChain(filled(c.width, c.height, 200));
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.what;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(std::make_pair(levels[i].width, levels[i].height), c.sizes[i]) << c.what << " level " << i;
        EXPECT_EQ(levels[i].rgba.size(), static_cast<std::size_t>(levels[i].width * levels[i].height * 4));
        EXPECT_EQ(levels[i].rgba.front(), 200) << "a flat picture stays flat";
    }
}

// Each side halves rounding down but never goes below one, so 8x2 gives 4x1, then 2x1 while the
// height stays at 1, and 3x3 goes straight to 1x1.
INSTANTIATE_TEST_SUITE_P(Cases, MipChains,
                         ::testing::ValuesIn(std::vector<ChainCase>{
                             {"one pixel", 1, 1, {{1, 1}}},
                             {"square", 4, 4, {{4, 4}, {2, 2}, {1, 1}}},
                             {"wide", 8, 2, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}},
                             {"odd", 3, 3, {{3, 3}, {1, 1}}},
                         }));

TEST(MipChain, EachPixelIsTheMeanOfTheFourItCovers) {
    TextureImage checker = filled(2, 2, 0);
    checker.tiles = false;
    for (int c = 0; c < 4; ++c)
        checker.rgba[static_cast<std::size_t>(c)] = 255; // one white pixel of four
    // Byte 13 is the green of the last pixel, which makes one channel differ from the others and
    // shows that each is averaged separately.
    checker.rgba[4 * 3 + 1] = 101;
    const std::vector<TextureImage> levels = mipChain(checker);
    ASSERT_EQ(levels.size(), 2u);
    // 255 / 4 is 63.75, which must round to 64 and not be cut to 63; green is (255 + 101) / 4 = 89
    // exactly.
    EXPECT_EQ(levels[1].rgba, (std::vector<std::uint8_t>{64, 89, 64, 64}));
    EXPECT_FALSE(levels[1].tiles);
}

} // namespace
} // namespace grim::test
