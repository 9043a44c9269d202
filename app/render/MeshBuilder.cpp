#include "app/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace grim {
namespace {

constexpr float kPi = 3.14159265358979f;

// Two triangles over four corners given counter-clockwise as seen from outside.
void quadIndices(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

std::uint32_t add(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// One flat face: centre + (±u, ±v), normal u x v.
void face(MeshData& m, Vec3 centre, Vec3 u, Vec3 v) {
    Vec3 n = cross(u, v).normalized();
    std::uint32_t a = add(m, centre - u - v, n, {0, 0});
    std::uint32_t b = add(m, centre + u - v, n, {1, 0});
    std::uint32_t c = add(m, centre + u + v, n, {1, 1});
    std::uint32_t d = add(m, centre - u + v, n, {0, 1});
    quadIndices(m, a, b, c, d);
}

// A ring-by-ring surface around the y axis: for each of `rows + 1` rows a radius, a height and a normal's
// (radial, vertical) parts.
struct Row {
    float radius, y, normalRadial, normalY, v;
};

void revolve(MeshData& m, const std::vector<Row>& rows, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Row& r : rows) {
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float a = u * 2 * kPi;
            Vec3 radial{std::sin(a), 0, std::cos(a)};
            Vec3 n = Vec3{radial.x * r.normalRadial, r.normalY, radial.z * r.normalRadial}.normalized();
            add(m, {radial.x * r.radius, r.y, radial.z * r.radius}, n, {u, r.v});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t row = 0; row + 1 < rows.size(); ++row)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t a = base + row * stride + s, b = a + 1;
            std::uint32_t c = a + stride, d = b + stride;
            // Rows go up and segments turn from +z towards +x: (a, b, d, c) runs counter-clockwise seen
            // from outside.
            quadIndices(m, a, b, d, c);
        }
}

// A flat disc closing a cylinder at height y, facing up (+1) or down (-1).
void disc(MeshData& m, float y, float facing, int segments) {
    Vec3 n{0, facing, 0};
    std::uint32_t centre = add(m, {0, y, 0}, n, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = static_cast<float>(s) / segments * 2 * kPi;
        add(m, {std::sin(a) * 0.5f, y, std::cos(a) * 0.5f}, n, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        if (facing > 0) m.indices.insert(m.indices.end(), {centre, first + s, first + s + 1});
        else m.indices.insert(m.indices.end(), {centre, first + s + 1, first + s});
    }
}

} // namespace

MeshData MeshBuilder::cube() {
    MeshData m;
    const float h = 0.5f;
    face(m, {h, 0, 0}, {0, 0, -h}, {0, h, 0});  // +x
    face(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});  // -x
    face(m, {0, h, 0}, {h, 0, 0}, {0, 0, -h});  // +y
    face(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});  // -y
    face(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});   // +z
    face(m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0}); // -z
    return m;
}

MeshData MeshBuilder::plane() {
    MeshData m;
    face(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
    return m;
}

MeshData MeshBuilder::sphere(int rings, int segments) {
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / rings; // 0 bottom .. 1 top
        float phi = (t - 0.5f) * kPi;
        rows.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), t});
    }
    MeshData m;
    revolve(m, rows, segments);
    return m;
}

MeshData MeshBuilder::cylinder(int segments) {
    MeshData m;
    revolve(m, {{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}}, segments);
    disc(m, 0.5f, 1, segments);
    disc(m, -0.5f, -1, segments);
    return m;
}

MeshData MeshBuilder::capsule(float capHeight, int capRings, int segments) {
    capHeight = std::clamp(capHeight, 0.001f, 0.5f);
    // The caps are half ellipsoids of radius 0.5 across and capHeight along y; the normals of a squashed
    // sphere point along (x / a², y / b²).
    const float a = 0.5f, b = capHeight;
    std::vector<Row> rows;
    auto capRow = [&](float phi, float centreY) {
        float x = a * std::cos(phi), y = b * std::sin(phi);
        float nr = std::cos(phi) / a, ny = std::sin(phi) / b;
        float py = centreY + y;
        rows.push_back({x, py, nr, ny, py + 0.5f});
    };
    for (int r = 0; r <= capRings; ++r) capRow((static_cast<float>(r) / capRings - 1) * kPi / 2, -0.5f + b);
    for (int r = 0; r <= capRings; ++r) capRow(static_cast<float>(r) / capRings * kPi / 2, 0.5f - b);
    MeshData m;
    revolve(m, rows, segments);
    return m;
}

MeshData MeshBuilder::quad() {
    MeshData m;
    face(m, {0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0});
    return m;
}

} // namespace grim
