#pragma once
// Children in cells of one size on a grid, `spacing` apart: from the start corner, filling rows first
// (startAxis horizontal) or columns first. The number of columns is fixed (fixedColumnCount), or the rows
// (fixedRowCount), or flexible: as many columns as fit the width (rows, when filling columns first, as
// many as fit the height). The grid as a block sits in the rect by the child alignment.
#include "platform/ui/LayoutGroup.h"

namespace grim {

enum class GridCorner { upperLeft, upperRight, lowerLeft, lowerRight };
GRIM_ENUM_NAMES(GridCorner, {"upperLeft", 0}, {"upperRight", 1}, {"lowerLeft", 2}, {"lowerRight", 3})
enum class GridAxis { horizontal, vertical };
GRIM_ENUM_NAMES(GridAxis, {"horizontal", 0}, {"vertical", 1})
enum class GridConstraint { flexible, fixedColumnCount, fixedRowCount };
GRIM_ENUM_NAMES(GridConstraint, {"flexible", 0}, {"fixedColumnCount", 1}, {"fixedRowCount", 2})

class GridLayoutGroup : public LayoutGroup {
    GRIM_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridCorner startCorner = GridCorner::upperLeft;
    GridAxis startAxis = GridAxis::horizontal;
    GridConstraint constraint = GridConstraint::flexible;
    int constraintCount = 2; // columns or rows, for the fixed constraints (at least 1)

    struct Shape {
        int columns = 0, rows = 0;
    };
    // The columns and rows `count` children take in a content area of `available`.
    Shape shapeFor(int count, Vec2 available) const;

protected:
    Vec2 contentSize(const std::vector<RectTransform*>& children, Vec2 available) const override;
    void arrange(const std::vector<RectTransform*>& children, Vec2 available) override;

private:
    Vec2 blockSize(Shape shape) const;
};

} // namespace grim
