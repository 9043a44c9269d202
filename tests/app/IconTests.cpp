// The items' pictures (and the carried grenades' on the heads-up display): every item id has one, a real picture (something drawn, more than one colour, clear
// around it) of the interface's icon size. Set GRIM_ICON_SHEET to a file name to get every icon on one PNG
// sheet for looking them over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include <stb_image_write.h>

#include "app/render/IconGenerator.h"
#include "app/render/TextureGenerator.h"

namespace grim::test {
namespace {

const char* const kItemIds[] = {
    "axe", "shotgun", "scoped_rifle", "pistol", "revolver", "double_barrel", "smg", "carbine", "hunting_rifle",
    "battle_rifle", "pump_shotgun", "machine_pistol", "flare_gun", "assault_rifle", "ammo_9mm", "ammo_shells",
    "ammo_rifle", "ammo_assault", "flares", "medkit", "bandage", "energy_drink", "helmet", "armor_vest", "gloves",
    "boots", "lucky_charm", "wristwatch", "cloth", "alcohol", "gunpowder", "casings", "scrap_metal", "tape",
    "grenade", // not an item: the carrier's grenade slot
};

class ItemIcons : public ::testing::TestWithParam<const char*> {};

TEST_P(ItemIcons, AreDrawnPicturesOfTheirItem) {
    const auto image = TextureGenerator::generate(std::string("textures/icon_") + GetParam());
    ASSERT_TRUE(image) << "no icon";
    EXPECT_EQ(image->width, IconGenerator::kSize);
    EXPECT_EQ(image->height, IconGenerator::kSize);
    EXPECT_FALSE(image->tiles);
    int covered = 0;
    std::set<int> colours; // coarse, so that soft edges alone do not count as colours
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
        if (image->rgba[i + 3] < 250) continue;
        ++covered;
        colours.insert((image->rgba[i] / 32) << 6 | (image->rgba[i + 1] / 32) << 3 | (image->rgba[i + 2] / 32));
    }
    const int pixels = image->width * image->height;
    EXPECT_GT(covered, pixels / 10) << "hardly anything drawn";
    EXPECT_LT(covered, pixels * 9 / 10) << "a filled square, not a shape";
    EXPECT_GE(colours.size(), 4u) << "flat: no shading, outline or parts";
}

INSTANTIATE_TEST_SUITE_P(Items, ItemIcons, ::testing::ValuesIn(kItemIds),
                         [](const auto& info) { return std::string(info.param); });

TEST(ItemIcons, EveryIconIsListedAndTheSheetHoldsThemAll) {
    EXPECT_EQ(IconGenerator::ids().size(), std::size(kItemIds));
    const TextureImage sheet = IconGenerator::sheet(8);
    EXPECT_EQ(sheet.width, 8 * IconGenerator::kSize);
    EXPECT_EQ(sheet.height, 5 * IconGenerator::kSize);
    if (const char* file = std::getenv("GRIM_ICON_SHEET")) {
        EXPECT_TRUE(stbi_write_png(file, sheet.width, sheet.height, 4, sheet.rgba.data(), sheet.width * 4));
    }
}

} // namespace
} // namespace grim::test
