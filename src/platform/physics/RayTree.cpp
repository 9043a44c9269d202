/*
 * Builds and refits a binary tree of bounds held in one flat node array, with leaves pointing into
 * an index list that the splits reorder. The boxes are not kept, so build and refit take them
 * afresh, and item numbers stay positions in that list. The ray walk in the header prunes with
 * slab and reads only what the last build or refit left.
 */
#include "platform/physics/RayTree.h"

#include <algorithm>

namespace grim {
namespace {
// Only ranges of three or more are split, so both halves hold at least one box and no leaf is
// empty.
constexpr std::int32_t kLeafSize = 2;

Vec3 minOf(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 maxOf(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
float axis(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
} // namespace

void RayTree::build(const std::vector<Box>& boxes) {
    nodes_.clear();
    order_.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) order_[i] = static_cast<std::int32_t>(i);
    if (boxes.empty()) return;
    // Splitting down to at least one box per leaf gives at most 2n - 1 nodes, so the array does
    // not reallocate while building.
    nodes_.reserve(boxes.size() * 2);
    nodes_.push_back({});
    buildNode(0, boxes, 0, static_cast<std::int32_t>(boxes.size()));
}

// Median split on the widest axis of the centres, one box per leaf (tight leaves pay off most on long
// rays that miss): the depth stays near log2(n), far below the
// traversal stack of 64 entries.
void RayTree::buildNode(std::int32_t index, const std::vector<Box>& boxes, std::int32_t begin, std::int32_t end) {
    // Needs begin < end, since the bounds are seeded from the range's first box.
    Vec3 lo = boxes[order_[begin]].lo, hi = boxes[order_[begin]].hi;
    Vec3 clo = (lo + hi) * 0.5f, chi = clo;
    for (std::int32_t i = begin; i < end; ++i) {
        const Box& b = boxes[order_[i]];
        lo = minOf(lo, b.lo);
        hi = maxOf(hi, b.hi);
        Vec3 c = (b.lo + b.hi) * 0.5f;
        clo = minOf(clo, c);
        chi = maxOf(chi, c);
    }
    nodes_[index].lo = lo;
    nodes_[index].hi = hi;
    if (end - begin <= kLeafSize) {
        nodes_[index].first = begin;
        nodes_[index].count = end - begin;
        return;
    }
    // The spread of the centres picks the axis, so one huge box cannot decide it by its size
    // alone; ties go to x, then y.
    Vec3 extent = chi - clo;
    int split = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    std::int32_t mid = (begin + end) / 2;
    // The split is by count, so boxes with equal centres still divide and the recursion ends: 0..5
    // gives 0..2 and 2..5. Comparing lo + hi, twice the centre, gives the same order without
    // halving.
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                     [&](std::int32_t a, std::int32_t b) {
                         return axis(boxes[a].lo + boxes[a].hi, split) < axis(boxes[b].lo + boxes[b].hi, split);
                     });
    // Both children are appended before either is filled, which keeps the right one at left + 1
    // and every child after its parent, as ray and refit require.
    std::int32_t left = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back({});
    nodes_.push_back({});
    nodes_[index].first = left;
    nodes_[index].count = 0;
    buildNode(left, boxes, begin, mid);
    buildNode(left + 1, boxes, mid, end);
}

void RayTree::refit(const std::vector<Box>& boxes) {
    // The splits are kept when only the boxes move, so bounds stay correct but may overlap more as
    // items drift from their old neighbours.
    if (nodes_.empty() || boxes.size() != order_.size()) return build(boxes);
    // Children always come after their parent, so a backward sweep sees both children first.
    for (std::int32_t i = static_cast<std::int32_t>(nodes_.size()) - 1; i >= 0; --i) {
        Node& n = nodes_[i];
        if (n.count > 0) {
            n.lo = boxes[order_[n.first]].lo;
            n.hi = boxes[order_[n.first]].hi;
            for (std::int32_t k = 1; k < n.count; ++k) {
                n.lo = minOf(n.lo, boxes[order_[n.first + k]].lo);
                n.hi = maxOf(n.hi, boxes[order_[n.first + k]].hi);
            }
        } else {
            n.lo = minOf(nodes_[n.first].lo, nodes_[n.first + 1].lo);
            n.hi = maxOf(nodes_[n.first].hi, nodes_[n.first + 1].hi);
        }
    }
}

// Intersects the three spans of t in which the ray is between the box's faces. A direction
// component of zero arrives as a huge finite inverse, so an origin exactly on a face gives 0 and
// not NaN.
bool RayTree::slab(const Node& n, Vec3 o, Vec3 inv, float tMax, float& tEnter) {
    float t1 = (n.lo.x - o.x) * inv.x, t2 = (n.hi.x - o.x) * inv.x;
    // With lo.x 2, hi.x 4, origin 0 and inverse 0.5 the span is 1 to 2; a negative direction swaps
    // the two, hence min and max.
    float tmin = std::min(t1, t2), tmax = std::max(t1, t2);
    t1 = (n.lo.y - o.y) * inv.y;
    t2 = (n.hi.y - o.y) * inv.y;
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    t1 = (n.lo.z - o.z) * inv.z;
    t2 = (n.hi.z - o.z) * inv.z;
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    // An origin inside the box enters at 0; a box wholly behind has a negative tmax and fails the
    // test below.
    tEnter = std::max(tmin, 0.f);
    return tmax >= tEnter && tEnter <= tMax;
}

} // namespace grim
