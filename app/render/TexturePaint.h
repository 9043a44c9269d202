#pragma once
// Helpers the painted textures share (TextureGenerator's surfaces, shapes and effects, and
// IconGenerator's item pictures): a pixel callback turned into an image, hashing and tiling noise, and
// soft-edged coverage of simple shapes. Coordinates are u right and v down, 0 to 1 across the image.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "app/render/TextureGenerator.h"

namespace grim::paint {

constexpr float kPi = 3.14159265358979f;

struct Rgba {
    float r, g, b, a = 1;
};
inline Rgba grey(float l) { return {l, l, l}; }

// An image of `size` x `size` whose every pixel is `pixel` at its centre.
TextureImage paintImage(int size, bool tiles, const std::function<Rgba(float u, float v)>& pixel);

// 0..1, the same for the same arguments.
float hash(int x, int y, int seed);
// Smooth value noise on a lattice of periodU x periodV cells that wraps around, so the texture tiles.
float tileNoise(float u, float v, int periodU, int periodV, int seed);
// Octaves of tileNoise, 0..1; the finest lattice is stretched `stretch` times along u.
float fractal(float u, float v, int period, int octaves, int seed, int stretch = 1);

// 1 well inside `at` (d below it), 0 outside, over a soft rim of `softness`.
inline float edge(float d, float at, float softness) { return std::clamp((at - d) / softness, 0.f, 1.f); }
// How much of the pixel at (u, v) lies inside the polygon (corners in order), over a soft rim of `softness`.
float polygonCoverage(float u, float v, const std::vector<std::pair<float, float>>& corners, float softness);
// How much of the pixel lies inside the box u0..u1 x v0..v1.
float boxCoverage(float u, float v, float u0, float u1, float v0, float v1, float softness);

} // namespace grim::paint
