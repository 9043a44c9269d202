/*
 * Builds images by asking a callback for each pixel's colour, and supplies noise and shape masks
 * to compute such colours with. fractal() sums layers of tileNoise(), which in turn blends hash()
 * values from the corners of a lattice cell. No function here keeps state between calls.
 */
#include "app/render/TexturePaint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace grim::paint {

float hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    // Unsigned arithmetic wraps on overflow, so negative coordinates are fine. The low 24 bits are
    // kept because a float holds them exactly.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float tileNoise(float u, float v, int periodU, int periodV, int seed) {
    float x = u * periodU, y = v * periodV;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The % of a negative number is negative in C++, hence the second step: with period 4, -1
    // becomes 3 and 4 becomes 0. That makes opposite edges share lattice values. Periods must be
    // at least 1.
    auto wrap = [](int i, int period) { return ((i % period) + period) % period; };
    auto at = [&](int i, int j) { return hash(wrap(i, periodU), wrap(j, periodV), seed); };
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    float sx = smooth(fx), sy = smooth(fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float fractal(float u, float v, int period, int octaves, int seed, int stretch) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        int p = period << o;
        // The max keeps a strongly stretched lattice at one cell or more: period 4 with stretch 8
        // gives 1, 1 and 2 cells along u in the first three octaves. Each octave has its own seed,
        // so the layers do not repeat one another.
        sum += tileNoise(u, v, std::max(p / stretch, 1), p, seed + o) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the result in 0..1; octaves
    // must be at least 1.
    return sum / weight;
}

TextureImage paintImage(int size, bool tiles, const std::function<Rgba(float u, float v)>& pixel) {
    TextureImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4)), tiles};
    auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.f, 1.f) * 255)); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba c = pixel((x + 0.5f) / size, (y + 0.5f) / size);
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
    return image;
}

float polygonCoverage(float u, float v, const std::vector<std::pair<float, float>>& corners, float softness) {
    bool inside = false;
    float nearest = 1e9f;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        auto [ax, ay] = corners[j];
        auto [bx, by] = corners[i];
        // Each edge crossed to the right of the point flips the answer. A horizontal edge fails
        // the first test, so by - ay is never 0 in the division.
        if ((ay > v) != (by > v) && u < ax + (v - ay) * (bx - ax) / (by - ay)) inside = !inside;
        float ex = bx - ax, ey = by - ay;
        float t = std::clamp(((u - ax) * ex + (v - ay) * ey) / (ex * ex + ey * ey), 0.f, 1.f);
        float dx = u - (ax + ex * t), dy = v - (ay + ey * t);
        nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
    }
    // Exactly on an outline the result is 0.5. With softness 0.02, a point 0.005 inside gets 0.75,
    // and from 0.01 inside it is 1.
    return std::clamp(0.5f + (inside ? nearest : -nearest) / softness, 0.f, 1.f);
}
float boxCoverage(float u, float v, float u0, float u1, float v0, float v1, float softness) {
    // The smallest signed gap to the four sides, negative once the point is past one of them.
    float inside = std::min(std::min(u - u0, u1 - u), std::min(v - v0, v1 - v));
    return std::clamp(0.5f + inside / softness, 0.f, 1.f);
}

} // namespace grim::paint
