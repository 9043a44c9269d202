/*
 * Sorts the meshes of a RenderList into batches that can each be drawn in one call. buildView and
 * buildCasters drop what their pass cannot see and give each survivor a mesh key, a mirrored flag
 * and a squared distance. group then sorts the solid ones so that equals lie side by side, writes
 * their copies in one run and opens a batch at each change. All batches share one instances array
 * and point into it by first and count. Batches hold texture names as views into the list, so the
 * list must outlive them.
 */
#include "platform/render/MeshBatches.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ViewFrustum.h"

namespace grim {
namespace {

constexpr int kCapSteps = 64;
// Must stay above the largest cap step, which is 32 (half of kCapSteps), and divide 1000, so that
// shape, coarse flag and cap steps can be read back from one number.
constexpr int kCoarseKey = 500;

bool round(MeshShape shape) {
    return shape == MeshShape::sphere || shape == MeshShape::capsule || shape == MeshShape::cylinder;
}

bool boxMapped(MeshShape shape) {
    return shape == MeshShape::cube || shape == MeshShape::plane;
}

// Round shapes carry texture coordinates 0..1 around and along; this many metres each.
Vec2 roundUvScale(const RenderMesh& m) {
    // An ellipse counts as a circle of its wider axis: size (2, 3, 2) gives about 6.28 m around
    // and 3 m along.
    const float width = std::max(std::fabs(m.size.x), std::fabs(m.size.z));
    return {width * 3.14159265f, std::fabs(m.size.y)};
}

// The lights whose range reaches the sphere, the nearest reach first, at most `slots` of them.
void chooseLights(const MeshBounds& bounds, std::span<const RenderLight* const> lights, int slots,
                  std::vector<std::pair<float, int>>& scratch, std::vector<int>& chosen) {
    chosen.clear();
    if (slots <= 0) return;
    scratch.clear();
    for (int l = 0; l < static_cast<int>(lights.size()); ++l) {
        // Distance to the sphere's surface, negative when the light is inside it. Sorting by gap
        // minus range puts the deepest reach first: range 10 at gap 4 gives -6 and beats range 3
        // at gap 1 with -2. Equal reaches fall back to the lower index.
        const float gap = distance(lights[l]->position, bounds.centre) - bounds.radius;
        if (gap < lights[l]->range) scratch.emplace_back(gap - lights[l]->range, l);
    }
    const auto kept = std::min(scratch.size(), static_cast<std::size_t>(slots));
    std::partial_sort(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(kept), scratch.end());
    for (std::size_t i = 0; i < kept; ++i)
        chosen.push_back(scratch[i].second);
}

} // namespace

int primitiveMeshKey(MeshShape shape, Vec3 size, bool coarse) {
    // A capsule of size (1, 2, 1) has caps of 0.25 of its height, 16 steps, so its key is 2016, or
    // 2516 when coarse.
    int key = static_cast<int>(shape) * 1000 + (coarse && round(shape) ? kCoarseKey : 0);
    if (shape == MeshShape::capsule) {
        // Caps as round as the width: half the width, as a part of the height.
        const float width = std::max(std::fabs(size.x), std::fabs(size.z));
        // The floor keeps a capsule flattened to zero height from dividing by zero; the clamp
        // below then gives it caps of half the height, 32 steps.
        const float height = std::max(std::fabs(size.y), 1e-4f);
        const int steps =
            static_cast<int>(std::lround(std::clamp(0.5f * width / height, 0.f, 0.5f) * kCapSteps));
        key += std::max(steps, 1);
    }
    return key;
}

float capsuleCapHeightOf(int meshKey) {
    // 1000 is a multiple of 500, so one remainder strips both shape and coarse flag: 2516 leaves
    // 16, and 16 / 64 is 0.25.
    return static_cast<float>(std::max(meshKey % kCoarseKey, 1)) / kCapSteps;
}

bool coarseMeshKey(int meshKey) {
    return meshKey % 1000 >= kCoarseKey;
}

MeshBounds boundsOf(const RenderMesh& m) {
    // The unit box's corners lie within half the sum of its axes' lengths of the centre, sheared or not.
    const Vec3 x{m.world.m[0], m.world.m[1], m.world.m[2]};
    const Vec3 y{m.world.m[4], m.world.m[5], m.world.m[6]};
    const Vec3 z{m.world.m[8], m.world.m[9], m.world.m[10]};
    // The sum is never shorter than the true reach, only looser: a unit cube gets radius 1.5 where
    // its corners lie at 0.87. Culling may therefore keep a mesh just out of view but does not
    // lose a visible one.
    return {m.world.translation(), 0.5f * (x.length() + y.length() + z.length())};
}

MeshInstance instanceOf(const RenderMesh& m, std::span<const int> lights) {
    MeshInstance i;
    i.model = m.world.m;
    i.color = {m.color.r, m.color.g, m.color.b, m.color.a};
    // Decals show their picture once across; level surfaces repeat theirs by the metre.
    i.sizeAndRepeats = {m.size.x, m.size.y, m.size.z, m.decal ? 1.f : m.textureScale};
    const Vec2 uv = m.decal ? Vec2{1, 1} : roundUvScale(m);
    // A decal is a plane too, but the box flag stays 0 for it so that its texture coordinates are
    // used as they are.
    i.mapping = {uv.x, uv.y, !m.decal && boxMapped(m.shape) ? 1.f : 0.f, 0};
    i.lights.fill(-1);
    for (std::size_t k = 0; k < lights.size() && k < i.lights.size(); ++k)
        i.lights[k] = static_cast<float>(lights[k]);
    return i;
}

void BatchedMeshes::clear() {
    instances.clear();
    solid.clear();
    decals.clear();
    seeThrough.clear();
    culled = 0;
}

void MeshBatcher::buildView(const RenderList& list, const RenderCamera& camera, const Matrix4& viewProjection,
                            std::span<const RenderLight* const> pointLights, int lightsPerObject,
                            BatchedMeshes& out) {
    out.clear();
    entries_.clear(), decals_.clear(), seeThrough_.clear();
    const ViewFrustum frustum(viewProjection);
    for (const RenderMesh& m : list.meshes) {
        // Meshes skipped here are not counted as culled; that number covers only those outside the
        // frustum.
        if (!camera.layers.contains(m.layer) || m.color.a <= 0) continue;
        const MeshBounds bounds = boundsOf(m);
        if (!frustum.intersectsSphere(bounds.centre, bounds.radius)) {
            ++out.culled;
            continue;
        }
        const float distanceSq = (bounds.centre - camera.position).lengthSquared();
        // Compares squares to avoid a root: a sphere of radius 1 turns coarse beyond 20 m, since
        // 0.05 * 20 is 1.
        const bool small = bounds.radius * bounds.radius < kCoarseBelowAngle * kCoarseBelowAngle * distanceSq;
        // A negative determinant means the matrix mirrors, which reverses the triangles' winding,
        // so such copies cannot share a draw with the others.
        Entry e{&m, primitiveMeshKey(m.shape, m.size, small), m.world.determinant3() < 0, distanceSq};
        // Tested before alpha, so a half-transparent decal stays with the decals and keeps the
        // list's order.
        if (m.decal)
            decals_.push_back(e);
        else if (m.color.a < 0.999f)
            seeThrough_.push_back(e);
        else
            entries_.push_back(e);
    }
    group(entries_, true, pointLights, lightsPerObject, out);

    // Decals and see-through meshes go one by one, in their own order: over the solid world, and
    // blended back to front.
    std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                     [](const Entry& a, const Entry& b) { return a.distanceSq > b.distanceSq; });
    const int slots = std::clamp(lightsPerObject, 0, kInstanceLightSlots);
    std::vector<std::pair<float, int>> scratch;
    std::vector<int> reaching;
    auto single = [&](const Entry& e, std::vector<MeshBatch>& batches) {
        chooseLights(boundsOf(*e.mesh), pointLights, slots, scratch, reaching);
        // The batch reads instances.size() before its copy is added, so first is the index that
        // copy is about to get.
        batches.push_back({e.meshKey, e.mesh->shape, e.mesh->texture, e.mirrored,
                           static_cast<int>(out.instances.size()), 1});
        out.instances.push_back(instanceOf(*e.mesh, reaching));
    };
    for (const Entry& e : decals_)
        single(e, out.decals);
    for (const Entry& e : seeThrough_)
        single(e, out.seeThrough);
}

void MeshBatcher::buildCasters(const RenderList& list, const Matrix4& lightViewProjection,
                               BatchedMeshes& out) {
    out.clear();
    entries_.clear();
    const ViewFrustum frustum(lightViewProjection);
    for (const RenderMesh& m : list.meshes) {
        // See-through meshes still cast a full shadow from alpha 0.5 upwards: 0.7 casts, 0.4 does
        // not.
        if (!m.castShadows || m.decal || m.color.a < 0.5f) continue;
        const MeshBounds bounds = boundsOf(m);
        if (!frustum.intersectsSphere(bounds.centre, bounds.radius)) {
            ++out.culled;
            continue;
        }
        // Shadows are soft and a few centimetres a texel: round shapes cast their coarse version.
        entries_.push_back({&m, primitiveMeshKey(m.shape, m.size, true), m.world.determinant3() < 0, 0});
    }
    // With every distance 0 the batches stay in key order, and with no lights each copy's light
    // slots are -1. Textures are ignored here, so a batch's texture is merely that of its first
    // copy.
    group(entries_, false, {}, 0, out);
}

void MeshBatcher::group(std::vector<Entry>& entries, bool byTexture,
                        std::span<const RenderLight* const> lights, int lightsPerObject, BatchedMeshes& out) {
    auto sameBatch = [&](const Entry& a, const Entry& b) {
        return a.meshKey == b.meshKey && a.mirrored == b.mirrored &&
               (!byTexture || a.mesh->texture == b.mesh->texture);
    };
    // The leading sort fields must be the ones sameBatch compares, or equal entries would not be
    // neighbours and a batch would split. Distance comes last, so the first entry of each batch is
    // its nearest.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.meshKey != b.meshKey) return a.meshKey < b.meshKey;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        if (byTexture)
            if (int c = a.mesh->texture.compare(b.mesh->texture); c != 0) return c < 0;
        return a.distanceSq < b.distanceSq;
    });

    // Each copy's lights: those whose range reaches its bounding sphere, the nearest reach first.
    const int slots = std::clamp(lightsPerObject, 0, kInstanceLightSlots);
    std::vector<std::pair<float, int>> reaching;
    std::vector<int> chosen;
    std::vector<float> nearest; // per batch, for ordering the batches
    const std::size_t firstBatch = out.solid.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (i == 0 || !sameBatch(entries[i - 1], e)) {
            out.solid.push_back({e.meshKey, e.mesh->shape, e.mesh->texture, e.mirrored,
                                 static_cast<int>(out.instances.size()), 0});
            nearest.push_back(e.distanceSq);
        }
        chooseLights(boundsOf(*e.mesh), lights, slots, reaching, chosen);
        out.instances.push_back(instanceOf(*e.mesh, chosen));
        ++out.solid.back().count;
    }
    // The batch holding the nearest copy first.
    std::vector<std::size_t> order(out.solid.size() - firstBatch);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are sorted rather than batches because nearest is looked up by a batch's original
    // position. The instances do not move, so every first stays valid.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
    std::vector<MeshBatch> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.push_back(out.solid[firstBatch + i]);
    std::copy(sorted.begin(), sorted.end(), out.solid.begin() + static_cast<std::ptrdiff_t>(firstBatch));
}

} // namespace grim
