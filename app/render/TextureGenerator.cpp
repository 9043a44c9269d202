#include "app/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/render/IconGenerator.h"
#include "app/render/TexturePaint.h"

namespace grim {
namespace {

using namespace paint;

// ---- surfaces ---------------------------------------------------------------------------------------------

Rgba checker(float u, float v) {
    bool dark = (static_cast<int>(u * 2) + static_cast<int>(v * 2)) % 2 != 0;
    return grey((dark ? 0.72f : 0.95f) + (fractal(u, v, 8, 3, 1) - 0.5f) * 0.06f);
}

Rgba concrete(float u, float v) {
    float n = fractal(u, v, 4, 5, 2);
    float speck = hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 3) > 0.97f ? -0.12f : 0.f;
    return grey(0.72f + n * 0.28f + speck);
}

Rgba metal(float u, float v) {
    // Brushed along u, with a faint large-scale tarnish.
    float streak = fractal(u, v, 32, 3, 4, 16);
    float tarnish = fractal(u, v, 2, 3, 5);
    float l = 0.7f + streak * 0.22f + (tarnish - 0.5f) * 0.12f;
    return {l, l * 1.01f, l * 1.03f};
}

Rgba wood(float u, float v) {
    // Four planks along u, each with its own grain offset; dark seams between them.
    float plank = v * 4;
    int index = static_cast<int>(plank);
    float across = plank - index;
    float grain = std::sin((u * 6 + fractal(u, v, 4, 3, 6 + index) * 3 + index * 1.7f) * 2 * kPi) * 0.5f + 0.5f;
    float l = 0.72f + grain * 0.18f + (fractal(u, v * 4, 16, 2, 7) - 0.5f) * 0.1f;
    if (across < 0.04f || across > 0.96f) l *= 0.55f;
    return {l, l * 0.93f, l * 0.85f};
}

Rgba skin(float u, float v) {
    float blotch = fractal(u, v, 4, 4, 8);
    float vein = std::fabs(fractal(u, v, 8, 2, 9) - 0.5f) < 0.02f ? -0.15f : 0.f;
    float l = 0.82f + blotch * 0.18f + vein;
    return {l, l * 0.97f, l * 0.95f};
}

Rgba brick(float u, float v) {
    // Eight courses of bricks, every other course shifted by half a brick.
    float rows = v * 8;
    int row = static_cast<int>(rows);
    float cols = u * 4 + (row % 2) * 0.5f;
    float inRow = rows - row, inCol = cols - std::floor(cols);
    int col = static_cast<int>(std::floor(cols));
    bool mortar = inRow < 0.08f || inCol < 0.04f;
    float n = fractal(u, v, 8, 3, 10);
    if (mortar) return grey(0.78f + n * 0.1f);
    float tone = 0.8f + hash(col, row, 11) * 0.2f;
    return {(0.62f + n * 0.2f) * tone, (0.32f + n * 0.1f) * tone, (0.25f + n * 0.08f) * tone};
}

Rgba grass(float u, float v) {
    float n = fractal(u, v, 8, 4, 12);
    float blade = hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 13);
    return {0.28f + n * 0.15f, 0.45f + n * 0.25f + blade * 0.08f, 0.18f + n * 0.08f};
}

Rgba paper(float u, float v) {
    // Ruled writing paper: faint blue lines, eight to a tile, on a warm off-white with a little grain.
    float along = v * 8 - std::floor(v * 8);
    float line = along < 0.04f ? 1.f : 0.f;
    float l = 0.9f + (fractal(u, v, 8, 3, 19) - 0.5f) * 0.06f;
    return {l - line * 0.25f, l * 0.97f - line * 0.15f, l * 0.9f};
}

Rgba dirt(float u, float v) {
    float n = fractal(u, v, 4, 5, 14);
    float pebble = hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 15) > 0.96f ? 0.12f : 0.f;
    return {0.42f + n * 0.2f + pebble, 0.33f + n * 0.15f + pebble, 0.24f + n * 0.1f + pebble};
}

// ---- interface and effects --------------------------------------------------------------------------------

float radius(float u, float v) { return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2; }

Rgba circle(float u, float v) { return {1, 1, 1, edge(radius(u, v), 1, 0.03f)}; }
Rgba ring(float u, float v) {
    float d = radius(u, v);
    return {1, 1, 1, edge(d, 1, 0.03f) * (1 - edge(d, 0.82f, 0.03f))};
}
Rgba spot(float u, float v) {
    float d = std::clamp(1 - radius(u, v), 0.f, 1.f);
    return {1, 1, 1, d * d};
}
Rgba smoke(float u, float v) {
    // Fades in with a flat start at the rim: many puffs over each other show no outlines.
    float d = std::clamp(1 - radius(u, v), 0.f, 1.f);
    float soft = d * d * (3 - 2 * d);
    return {1, 1, 1, soft * soft * (0.45f + 0.55f * fractal(u, v, 4, 4, 16))};
}
Rgba spark(float u, float v) {
    float du = std::fabs(u - 0.5f) * 2, dv = std::fabs(v - 0.5f) * 2;
    float star = std::max(std::clamp(1 - du * 8, 0.f, 1.f) * (1 - dv), std::clamp(1 - dv * 8, 0.f, 1.f) * (1 - du));
    float core = std::clamp(1 - radius(u, v) * 2.5f, 0.f, 1.f);
    return {1, 1, 1, std::clamp(star + core, 0.f, 1.f)};
}
Rgba blood(float u, float v) {
    float angle = std::atan2(v - 0.5f, u - 0.5f);
    float lobes = 0.65f + 0.2f * std::sin(angle * 5) + 0.15f * fractal(u, v, 4, 3, 17);
    float a = edge(radius(u, v), lobes, 0.05f);
    return {0.45f, 0.02f, 0.02f, a * 0.95f};
}
Rgba bullethole(float u, float v) {
    float d = radius(u, v);
    float hole = edge(d, 0.25f, 0.05f);
    float scorch = edge(d, 0.8f, 0.4f) * 0.7f;
    return {0.05f, 0.05f, 0.05f, std::max(hole, scorch * fractal(u, v, 4, 3, 18))};
}

// A white bar across the middle with soft ends and sides: the firearm's crosshair marks.
Rgba barAlong(float along, float across) {
    return {1, 1, 1, edge(std::fabs(across - 0.5f) * 2, 0.6f, 0.4f) * edge(std::fabs(along - 0.5f) * 2, 1, 0.1f)};
}
Rgba crosshairHorizontal(float u, float v) { return barAlong(u, v); }
Rgba crosshairVertical(float u, float v) { return barAlong(v, u); }
Rgba crosshair(float u, float v) {
    Rgba a = barAlong(u, v), b = barAlong(v, u);
    return {1, 1, 1, std::max(a.a, b.a) * (radius(u, v) > 0.2f ? 1.f : 0.f)};
}
// The rifle's scope: dark all round a clear circle, with thin lines across it.
Rgba scope(float u, float v) {
    float d = radius(u, v);
    float ring = 1 - edge(d, 0.98f, 0.02f);
    float lines = (std::fabs(u - 0.5f) < 0.002f || std::fabs(v - 0.5f) < 0.002f) && d < 0.98f ? 1.f : 0.f;
    return {0, 0, 0, std::max(ring, lines * 0.9f)};
}
// A panel behind menus: white with rounded corners.
Rgba panel(float u, float v) {
    float dx = std::max(std::fabs(u - 0.5f) * 2 - 0.85f, 0.f), dy = std::max(std::fabs(v - 0.5f) * 2 - 0.85f, 0.f);
    return {1, 1, 1, edge(std::sqrt(dx * dx + dy * dy), 0.15f, 0.03f)};
}
Rgba coin(float u, float v) {
    float d = radius(u, v);
    float shade = 0.85f + 0.15f * (0.5f - v) - (d > 0.8f && d < 0.86f ? 0.25f : 0.f);
    return {1.0f * shade, 0.8f * shade, 0.25f * shade, edge(d, 1, 0.04f)};
}

// A five-pointed star, point up: the rating's stars.
Rgba star(float u, float v) {
    static const std::vector<std::pair<float, float>> corners = [] {
        std::vector<std::pair<float, float>> c;
        for (int k = 0; k < 10; ++k) {
            float r = k % 2 == 0 ? 0.47f : 0.19f, a = (-90 + k * 36) * kPi / 180;
            c.emplace_back(0.5f + r * std::cos(a), 0.52f + r * std::sin(a));
        }
        return c;
    }();
    return {1, 1, 1, polygonCoverage(u, v, corners, 0.015f)};
}

// A door key lying across: a ring for the bow, the shaft and two teeth.
Rgba keyIcon(float u, float v) {
    float d = std::sqrt((u - 0.27f) * (u - 0.27f) + (v - 0.5f) * (v - 0.5f));
    float bow = edge(d, 0.17f, 0.015f) * (1 - edge(d, 0.09f, 0.015f));
    float shaft = boxCoverage(u, v, 0.42f, 0.9f, 0.46f, 0.54f, 0.015f);
    float teeth = std::max(boxCoverage(u, v, 0.7f, 0.76f, 0.5f, 0.66f, 0.015f),
                           boxCoverage(u, v, 0.82f, 0.9f, 0.5f, 0.7f, 0.015f));
    return {1, 1, 1, std::max(bow, std::max(shaft, teeth))};
}

struct Recipe {
    std::string_view id;
    int size;
    bool tiles;
    Rgba (*pixel)(float, float);
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> list{
        {"checker", 256, true, checker}, {"concrete", 256, true, concrete}, {"metal", 256, true, metal},
        {"wood", 256, true, wood},       {"skin", 256, true, skin},         {"brick", 256, true, brick},
        {"grass", 256, true, grass},     {"dirt", 256, true, dirt},         {"paper", 256, true, paper},
        {"circle", 128, false, circle},
        {"ring", 128, false, ring},      {"spot", 64, false, spot},         {"smoke", 128, false, smoke},
        {"spark", 64, false, spark},     {"blood", 128, false, blood},      {"bullethole", 64, false, bullethole},
        {"crosshair_horizontal", 64, false, crosshairHorizontal}, {"crosshair_h", 64, false, crosshairHorizontal},
        {"crosshair_vertical", 64, false, crosshairVertical},     {"crosshair_v", 64, false, crosshairVertical},
        {"crosshair", 64, false, crosshair},                      {"scope", 512, false, scope},
        {"panel", 128, false, panel},                             {"coin", 128, false, coin},
        {"star", 128, false, star},                               {"key", 128, false, keyIcon},
    };
    return list;
}

} // namespace

std::optional<TextureImage> TextureGenerator::generate(std::string_view id) {
    // Level data may name them as assets ("textures/scope") or plainly ("scope").
    if (id.starts_with("textures/")) id.remove_prefix(9);
    if (id.starts_with("icon_")) return IconGenerator::generate(id);
    for (const Recipe& r : recipes())
        if (r.id == id) return paintImage(r.size, r.tiles, r.pixel);
    return std::nullopt;
}

const std::vector<std::string_view>& TextureGenerator::ids() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Recipe& r : recipes()) out.push_back(r.id);
        for (std::string_view icon : IconGenerator::ids()) out.push_back(icon);
        return out;
    }();
    return names;
}

} // namespace grim
