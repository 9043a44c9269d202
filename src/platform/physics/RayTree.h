#pragma once
// A bounding-volume tree over boxes, for ray queries that stop early: it visits the boxes a ray passes
// nearest first and skips everything beyond the best hit found so far. Rebuilt when the set of items
// changes, refitted when they move.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace grim {

class RayTree {
public:
    struct Box {
        Vec3 lo, hi;
    };

    // Builds the tree over `boxes`; item i is boxes[i].
    void build(const std::vector<Box>& boxes);
    // New boxes for the same items, in the same order.
    void refit(const std::vector<Box>& boxes);
    bool empty() const { return nodes_.empty(); }
    std::size_t size() const { return order_.size(); }

    // Calls visit(item, tEnter, tMax) for every item whose box the ray origin + dir·t meets for t in [0, tMax],
    // roughly nearest first. visit returns the new tMax (the best hit so far, or the old tMax).
    template <class Visit>
    void ray(Vec3 origin, Vec3 dir, float tMax, Visit&& visit) const;

private:
    struct Node {
        Vec3 lo, hi;
        std::int32_t first; // leaf: first index into order_; inner: index of the left child (right is first + 1)
        std::int32_t count; // leaf: number of items; inner: 0
    };
    void buildNode(std::int32_t index, const std::vector<Box>& boxes, std::int32_t begin, std::int32_t end);
    static bool slab(const Node& n, Vec3 o, Vec3 inv, float tMax, float& tEnter);

    std::vector<Node> nodes_;
    std::vector<std::int32_t> order_;
};

template <class Visit>
void RayTree::ray(Vec3 origin, Vec3 dir, float tMax, Visit&& visit) const {
    if (nodes_.empty()) return;
    auto invert = [](float d) { return d != 0 ? 1.f / d : (d >= 0 ? 1e30f : -1e30f); };
    Vec3 inv{invert(dir.x), invert(dir.y), invert(dir.z)};
    float t;
    if (!slab(nodes_[0], origin, inv, tMax, t)) return;
    struct Pending {
        std::int32_t node;
        float t;
    };
    Pending stack[64];
    int top = 0;
    stack[top++] = {0, t};
    while (top > 0) {
        Pending p = stack[--top];
        if (p.t > tMax) continue;
        const Node& n = nodes_[p.node];
        if (n.count > 0) {
            for (std::int32_t i = 0; i < n.count; ++i) tMax = visit(order_[n.first + i], p.t, tMax);
            continue;
        }
        float tl, tr;
        bool hl = slab(nodes_[n.first], origin, inv, tMax, tl);
        bool hr = slab(nodes_[n.first + 1], origin, inv, tMax, tr);
        // Push the farther child first so that the nearer one is visited first.
        if (hl && hr) {
            if (tl <= tr) {
                stack[top++] = {n.first + 1, tr};
                stack[top++] = {n.first, tl};
            } else {
                stack[top++] = {n.first, tl};
                stack[top++] = {n.first + 1, tr};
            }
        } else if (hl) {
            stack[top++] = {n.first, tl};
        } else if (hr) {
            stack[top++] = {n.first + 1, tr};
        }
    }
}

} // namespace grim
