// Surface triangles of the simple collider shapes, in world space.
#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace grim {

GRIM_REGISTER(BoxCollider) { t.field("size", &BoxCollider::size, "edge lengths before the object's scale"); }
GRIM_REGISTER(SphereCollider) { t.field("radius", &SphereCollider::radius); }
GRIM_REGISTER(CapsuleCollider) {
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height, "total height, end caps included");
    t.field("direction", &CapsuleCollider::direction, "the long axis: 0 x, 1 y, 2 z");
}
GRIM_REGISTER(MeshCollider) {
    t.field("vertices", &MeshCollider::vertices, "points in the object's own space");
    t.field("triangles", &MeshCollider::triangles, "three vertex indices per triangle");
}

namespace {

// A unit sphere as a small latitude-longitude mesh, mapped through `place`.
template <class F>
void appendSphere(std::vector<Vec3>& vertices, std::vector<int>& indices, int rings, int segments, F&& place) {
    // The lists may already hold other shapes, so indices count from the first vertex added here.
    const int base = static_cast<int>(vertices.size());
    for (int r = 0; r <= rings; ++r) {
        // Both pole rows hold `segments` coincident points. That keeps the rows equally long,
        // which the index arithmetic below relies on, at the price of some zero-area triangles.
        float phi = 3.14159265f * r / rings;
        for (int s = 0; s < segments; ++s) {
            float theta = 6.2831853f * s / segments;
            vertices.push_back(place(Vec3{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)}));
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The modulo closes the ring: with 10 segments and base 0, the last quad of row 0 has
            // a = 9, b = 0, c = 19, d = 10.
            int a = base + r * segments + s, b = base + r * segments + (s + 1) % segments;
            int c = a + segments, d = b + segments;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
}

// Signs are dropped so that a mirrored scale still gives a positive radius: (1, -3, 2) yields 3.
float largestAxis(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

} // namespace

void BoxCollider::appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Transform& t = gameObject().transform();
    const int base = static_cast<int>(vertices.size());
    Vec3 h = size * 0.5f;
    // The bits of `i` pick the corner: bit 0 is x, bit 1 y, bit 2 z, so corner 5 lies at +x, -y,
    // +z. The face table depends on this numbering.
    for (int i = 0; i < 8; ++i)
        vertices.push_back(t.transformPoint(center + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
    // Outward-facing, counter-clockwise seen from outside.
    static constexpr int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                         {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : faces) indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
}

void SphereCollider::appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Transform& t = gameObject().transform();
    // An uneven scale doesn't squash the sphere; the largest axis sets the radius. The center
    // still goes through the full transform.
    float r = radius * largestAxis(t.lossyScale());
    Vec3 c = t.transformPoint(center);
    appendSphere(vertices, indices, 6, 10, [&](Vec3 p) { return c + p * r; });
}

void CapsuleCollider::appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Transform& t = gameObject().transform();
    Vec3 s = t.lossyScale();
    // A direction outside 0..2 falls back to y.
    int axis = direction < 0 || direction > 2 ? 1 : direction;
    float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
    float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    float r = radius * std::fabs(across);
    // Half the distance between the cap centers. Height 2 and radius 0.5 at scale (1, 2, 1) give r
    // = 0.5 and half = 1.5, so 4 units overall. At scale (3, 1, 1) r is 1.5 and the difference
    // negative; the clamp makes it a plain sphere of that radius.
    float half = std::max(0.f, height * std::fabs(along) * 0.5f - r);
    Vec3 c = t.transformPoint(center);
    Quat rot = t.rotation();
    // A sphere stretched into a capsule: the upper half moves up by `half`, the lower half down.
    appendSphere(vertices, indices, 6, 10, [&](Vec3 p) {
        Vec3 local = p * r;
        // Triangles joining a row moved up to a row moved down stretch into the side, so no
        // separate cylinder is built.
        float shift = p.y >= 0 ? half : -half;
        local.y += shift;
        // The capsule is built along y, then y trades places with the chosen axis.
        Vec3 oriented = axis == 1 ? local : (axis == 0 ? Vec3{local.y, local.x, local.z} : Vec3{local.x, local.z, local.y});
        return c + rot * oriented;
    });
}

void MeshCollider::appendWorldTriangles(std::vector<Vec3>& outVertices, std::vector<int>& outIndices) const {
    const Transform& t = gameObject().transform();
    const int base = static_cast<int>(outVertices.size());
    // Vertices no triangle uses are added too, so that base + index stays right.
    for (Vec3 v : vertices) outVertices.push_back(t.transformPoint(v));
    const int n = static_cast<int>(vertices.size());
    // One or two leftover indices at the end are ignored. Adding to `i` rather than subtracting
    // from the unsigned size keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Checked against this mesh's own count, because once `base` is added a bad index could
        // land on another shape's vertices.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue; // a bad index drops its triangle
        outIndices.insert(outIndices.end(), {base + a, base + b, base + c});
    }
}

} // namespace grim
