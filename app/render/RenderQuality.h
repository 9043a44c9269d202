#pragma once
// The graphics quality levels the player chooses from, lowest first, and what each asks of the renderer:
// the sun's shadow map size, how many point lights reach each lit surface, and the share of the screen's
// pixels the world is drawn at (scaled up afterwards; the interface is always drawn at full size).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace grim {

struct RenderQuality {
    const char* name;
    int shadowMapSize;
    int pointLights;
    float renderScale;
};

inline constexpr std::array<RenderQuality, 4> kRenderQualities{{
    {"Low", 1024, 2, 0.5f},
    {"Medium", 2048, 4, 0.75f},
    {"High", 2048, 8, 1.f},
    {"Ultra", 4096, 8, 1.f},
}};
// What a first run draws at: the picture the levels were made for.
inline constexpr int kDefaultRenderQuality = 2;

// The level's settings; a level outside the list reads as the nearest one.
inline const RenderQuality& renderQuality(int level) {
    const int last = static_cast<int>(kRenderQualities.size()) - 1;
    return kRenderQualities[level < 0 ? 0 : (level > last ? last : level)];
}

inline std::vector<std::string> renderQualityNames() {
    std::vector<std::string> names;
    for (const RenderQuality& q : kRenderQualities)
        names.emplace_back(q.name);
    return names;
}

// The size the world is drawn at for a screen of `width` x `height` pixels: at least one pixel a side.
struct ScaledSize {
    int width, height;
};
inline ScaledSize scaledSize(int width, int height, float scale) {
    auto side = [&](int s) {
        return s > 0 ? std::max(1, static_cast<int>(static_cast<float>(s) * scale + 0.5f)) : 0;
    };
    return {side(width), side(height)};
}

} // namespace grim
