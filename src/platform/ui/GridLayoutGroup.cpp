/*
 * Lays children out in equal cells. shapeFor turns the child count and the room into columns and
 * rows, and blockSize turns those into a size. Measuring (contentSize) and placing (arrange) both
 * go through these two steps, so they agree on the grid for the same room. The children's own
 * sizes play no part.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace grim {

GRIM_REGISTER(GridLayoutGroup) {
    t.field("cellSize", &GridLayoutGroup::cellSize, "the size every child gets");
    t.field("spacing", &GridLayoutGroup::spacing, "room between cells, across and down");
    t.field("startCorner", &GridLayoutGroup::startCorner, "the corner of the first cell");
    t.field("startAxis", &GridLayoutGroup::startAxis, "horizontal fills rows first, vertical columns first");
    t.field("constraint", &GridLayoutGroup::constraint, "fix the number of columns or rows, or fit the rect");
    t.field("constraintCount", &GridLayoutGroup::constraintCount, "the fixed number of columns or rows");
}

namespace {
// Rounds up, so a part-filled line counts: 7 children in 3 columns give 6 / 3 + 1 = 3 rows.
int ceilDiv(int a, int b) { return a > 0 ? (a - 1) / b + 1 : 0; } // b >= 1; no overflow near the int limit
// How many cells of `cell` fit along `room` with `gap` between them (at least one).
int fitting(float room, float cell, float gap) {
    float step = cell + gap;
    if (!(step > 0)) return 1;
    // n cells need only n - 1 gaps, so one gap is added to the room: 320 wide with cells of 100
    // and gaps of 10 gives 330 / 110 = 3.
    float n = std::floor((room + gap) / step + 1e-4f); // a hair of slack for rounding
    if (!(n >= 1)) return 1;                            // level data may give anything, NaN included
    // Capped before the cast, since converting a float beyond int's range is undefined.
    return static_cast<int>(std::min(n, 1e6f));
}
} // namespace

GridLayoutGroup::Shape GridLayoutGroup::shapeFor(int count, Vec2 available) const {
    if (count <= 0) return {};
    // At least 1, because ceilDiv divides by it.
    const int fixed = std::max(constraintCount, 1);
    switch (constraint) {
    // Columns beyond the child count are dropped, so 2 children with 5 fixed columns are aligned
    // as a block 2 wide.
    case GridConstraint::fixedColumnCount: return {std::min(fixed, count), ceilDiv(count, fixed)};
    case GridConstraint::fixedRowCount: return {ceilDiv(count, fixed), std::min(fixed, count)};
    case GridConstraint::flexible: break;
    }
    if (startAxis == GridAxis::horizontal) {
        int columns = std::min(fitting(available.x, cellSize.x, spacing.x), count);
        return {columns, ceilDiv(count, columns)};
    }
    int rows = std::min(fitting(available.y, cellSize.y, spacing.y), count);
    return {ceilDiv(count, rows), rows};
}

Vec2 GridLayoutGroup::blockSize(Shape s) const {
    if (s.columns == 0) return {};
    return {cellSize.x * static_cast<float>(s.columns) + spacing.x * static_cast<float>(s.columns - 1),
            cellSize.y * static_cast<float>(s.rows) + spacing.y * static_cast<float>(s.rows - 1)};
}

Vec2 GridLayoutGroup::contentSize(const std::vector<RectTransform*>& children, Vec2 available) const {
    return blockSize(shapeFor(static_cast<int>(children.size()), available));
}

void GridLayoutGroup::arrange(const std::vector<RectTransform*>& children, Vec2 available) {
    const int count = static_cast<int>(children.size());
    const Shape shape = shapeFor(count, available);
    const Vec2 origin = alignmentOffset(blockSize(shape), available);
    const bool fromRight = startCorner == GridCorner::upperRight || startCorner == GridCorner::lowerRight;
    const bool fromBottom = startCorner == GridCorner::lowerLeft || startCorner == GridCorner::lowerRight;
    for (int i = 0; i < count; ++i) {
        // Filling rows first with 3 columns, index 4 lands in column 1, row 1. Without children
        // the shape is all zeros, but then the loop does not run and nothing divides by them.
        int column = startAxis == GridAxis::horizontal ? i % shape.columns : i / shape.rows;
        int row = startAxis == GridAxis::horizontal ? i / shape.columns : i % shape.rows;
        // Mirrors the index: with 3 columns, 0 becomes 2.
        if (fromRight) column = shape.columns - 1 - column;
        if (fromBottom) row = shape.rows - 1 - row;
        placeChild(*children[static_cast<std::size_t>(i)], origin.x + static_cast<float>(column) * (cellSize.x + spacing.x),
                   origin.y + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

} // namespace grim
