#pragma once
// The items' pictures, painted in code: "icon_<item id>" (asset "textures/icon_<item id>"), 128 x 128,
// in full colour (shown with a white tint) on a clear background. Each is a side view of the item built
// from a few shaded, outlined shapes. TextureGenerator hands out these ids along with its own.
#include <optional>
#include <string_view>
#include <vector>

#include "app/render/TextureGenerator.h"

namespace grim {

class IconGenerator {
public:
    static constexpr int kSize = 128;

    // `id` without the "textures/" folder: "icon_medkit".
    static std::optional<TextureImage> generate(std::string_view id);
    // Every icon id, "icon_..." in the order of the item list.
    static const std::vector<std::string_view>& ids();
    // All icons side by side, `columns` to a row, on a dark checked ground: a sheet to look them over.
    static TextureImage sheet(int columns = 8);
};

} // namespace grim
