#pragma once
// The game's textures, painted in code: tiling surfaces for level geometry (multiplied with each mesh's
// colour, so most are near-white patterns), shapes for the interface (white with soft alpha edges, tinted
// by the widget's colour) and sprites for effects. The same id always gives the same pixels.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace grim {

struct TextureImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top, 4 bytes a pixel
    bool tiles = true;              // repeats across surfaces (else clamped at the edges)
};

class TextureGenerator {
public:
    // Surfaces: checker, concrete, metal, wood, skin, brick, grass, dirt, paper, tiles, asphalt, water, plaster,
    // rust, gravel, leaves, cloth.
    // Interface: circle, ring, panel, coin, star, key, crosshair (and its _horizontal / _vertical bars), scope.
    // Effects: spot, smoke, spark, blood, bullethole.
    // Items: icon_<item id>, painted by IconGenerator. Each may also be named "textures/<id>".
    static std::optional<TextureImage> generate(std::string_view id);
    static const std::vector<std::string_view>& ids();
};

} // namespace grim
