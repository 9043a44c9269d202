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

// Square glazed tiles, four to a row, with light grout; each tile its own faint tone and a soft sheen.
Rgba tiles(float u, float v) {
    float cu = u * 4, cv = v * 4;
    int col = static_cast<int>(cu), row = static_cast<int>(cv);
    float inU = cu - col, inV = cv - row;
    if (inU < 0.035f || inV < 0.035f) return grey(0.62f + fractal(u, v, 16, 2, 40) * 0.08f);
    float tone = 0.9f + (hash(col, row, 41) - 0.5f) * 0.06f;
    float sheen = std::max(0.f, 1 - std::fabs(inU + inV - 0.9f) * 3) * 0.04f;
    float l = tone + sheen + (fractal(u, v, 8, 2, 42) - 0.5f) * 0.03f;
    return {l * 0.97f, l, l * 1.02f};
}

// Road surface: dark, with a fine grey aggregate, a few pale stones and broad wear.
Rgba asphalt(float u, float v) {
    float wear = fractal(u, v, 2, 3, 43);
    float grain = fractal(u, v, 64, 2, 44);
    float stone = hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 45);
    float l = 0.3f + wear * 0.08f + (grain - 0.5f) * 0.06f + (stone > 0.93f ? 0.1f : 0.f);
    return {l, l, l * 1.03f};
}

// Still dark water: blue-green depth with bright, soft ripple lines drifting across it.
Rgba water(float u, float v) {
    float depth = fractal(u, v, 2, 3, 46);
    float warp = fractal(u, v, 4, 2, 47);
    // Long soft ridges: two wave trains across each other, bent by the warp, bright only at their crests.
    float ridge = std::sin((u * 2 + v * 6 + warp * 2.5f) * 2 * kPi), cross = std::sin((u * 7 - v * 2 + warp * 1.5f) * 2 * kPi);
    float glint = std::pow(std::max(ridge, 0.f), 8.f) * 0.14f + std::pow(std::max(cross, 0.f), 12.f) * 0.06f;
    return {0.18f + depth * 0.08f + glint, 0.32f + depth * 0.12f + glint, 0.38f + depth * 0.12f + glint};
}

// Painted plaster: warm off-white, broad trowel clouds and a hairline crack or two.
Rgba plaster(float u, float v) {
    float cloud = fractal(u, v, 3, 4, 48);
    float trowel = fractal(u, v, 6, 2, 49, 3);
    float crack = std::fabs(fractal(u, v, 3, 3, 50) - 0.5f) < 0.006f ? -0.12f : 0.f;
    float l = 0.86f + (cloud - 0.5f) * 0.1f + (trowel - 0.5f) * 0.04f + crack;
    return {l, l * 0.97f, l * 0.9f};
}

// Rusted steel: dark metal showing through orange-brown corrosion, heaviest in blotches.
Rgba rust(float u, float v) {
    float patch = fractal(u, v, 4, 4, 51);
    float pit = fractal(u, v, 32, 2, 52);
    float amount = std::clamp((patch - 0.4f) * 4, 0.f, 1.f);
    Rgba steel{0.42f, 0.42f, 0.44f};
    Rgba oxide{0.55f + pit * 0.15f, 0.27f + pit * 0.08f, 0.12f + pit * 0.04f};
    auto mix = [&](float a, float b) { return a + (b - a) * amount; };
    return {mix(steel.r, oxide.r), mix(steel.g, oxide.g), mix(steel.b, oxide.b)};
}

// The nearest of the jittered points of a wrapping grid of `cells` x `cells`: its cell (for colour) and the
// distances to it and to the second nearest (their difference is small at the borders between stones).
struct Cell {
    int x, y;
    float nearest, second;
};
Cell nearestCell(float u, float v, int cells, int seed) {
    float x = u * cells, y = v * cells;
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Cell best{0, 0, 9, 9};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            int gx = ((cx + i) % cells + cells) % cells, gy = ((cy + j) % cells + cells) % cells;
            float px = cx + i + 0.15f + hash(gx, gy, seed) * 0.7f, py = cy + j + 0.15f + hash(gx, gy, seed + 1) * 0.7f;
            float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
            if (d < best.nearest) best = {gx, gy, d, best.nearest};
            else if (d < best.second) best.second = d;
        }
    return best;
}

// Loose gravel: rounded stones of greys and browns with dark gaps between them.
Rgba gravel(float u, float v) {
    Cell c = nearestCell(u, v, 16, 53);
    float gap = std::clamp((c.second - c.nearest) * 5, 0.f, 1.f);
    float tone = 0.5f + hash(c.x, c.y, 55) * 0.3f;
    float warm = hash(c.x, c.y, 56) * 0.08f;
    float dome = 1 - std::min(c.nearest, 1.f) * 0.35f;
    float l = (0.18f + (tone * dome - 0.18f) * gap);
    return {l + warm, l + warm * 0.6f, l};
}

// Each leaf's turn (cosine, sine), worked out once instead of per pixel.
std::pair<float, float> leafTurn(int leaf) {
    static const std::vector<std::pair<float, float>> turns = [] {
        std::vector<std::pair<float, float>> t;
        for (int i = 0; i < 8 * 8 * 3; ++i) {
            int k = i / 64, cell = i % 64;
            float angle = hash(cell % 8, cell / 8, 60 + k * 7 + 2) * kPi;
            t.emplace_back(std::cos(angle), std::sin(angle));
        }
        return t;
    }();
    return turns[static_cast<std::size_t>(leaf)];
}

// Fallen leaves over dark soil: oval leaves in browns, ochres and dull reds, overlapping at odd angles.
Rgba leaves(float u, float v) {
    constexpr int kCells = 8;
    Rgba out{0.2f + fractal(u, v, 8, 2, 57) * 0.06f, 0.15f, 0.09f};
    float x = u * kCells, y = v * kCells;
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float topmost = -1;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            for (int k = 0; k < 3; ++k) {
                int gx = ((cx + i) % kCells + kCells) % kCells, gy = ((cy + j) % kCells + kCells) % kCells;
                int seed = 60 + k * 7;
                float px = cx + i + hash(gx, gy, seed), py = cy + j + hash(gx, gy, seed + 1);
                const auto [c, s] = leafTurn(gx + gy * kCells + k * kCells * kCells);
                float dx = x - px, dy = y - py;
                float along = dx * c + dy * s, across = -dx * s + dy * c;
                float d = (along * along) / 0.16f + (across * across) / 0.04f;
                float order = hash(gx, gy, seed + 3);
                if (d < 1 && order > topmost) {
                    topmost = order;
                    float kind = hash(gx, gy, seed + 4);
                    Rgba base = kind < 0.35f ? Rgba{0.55f, 0.33f, 0.12f} : kind < 0.65f ? Rgba{0.7f, 0.52f, 0.18f}
                              : kind < 0.85f ? Rgba{0.5f, 0.17f, 0.1f} : Rgba{0.42f, 0.38f, 0.16f};
                    float vein = std::fabs(across) < 0.015f ? 0.8f : 1.f;
                    float shade = (0.85f + 0.15f * (1 - d)) * vein;
                    out = {base.r * shade, base.g * shade, base.b * shade};
                }
            }
    return out;
}

// Woven cloth for clothes: a fine over-and-under weave with faded, worn patches.
Rgba cloth(float u, float v) {
    float warp = std::sin(u * 64 * 2 * kPi) * 0.5f + 0.5f, weft = std::sin(v * 64 * 2 * kPi) * 0.5f + 0.5f;
    bool over = (static_cast<int>(u * 64) + static_cast<int>(v * 64)) % 2 == 0;
    float thread = over ? warp : weft;
    float wear = fractal(u, v, 4, 3, 70);
    float l = 0.8f + thread * 0.08f + (wear - 0.5f) * 0.18f;
    return grey(l);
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
        {"tiles", 256, true, tiles},     {"asphalt", 256, true, asphalt},   {"water", 256, true, water},
        {"plaster", 256, true, plaster}, {"rust", 256, true, rust},         {"gravel", 256, true, gravel},
        {"leaves", 256, true, leaves},   {"cloth", 256, true, cloth},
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
