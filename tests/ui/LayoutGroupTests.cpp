// Layout groups on an 800 x 600 screen: where grids, columns and rows put their children (padding,
// spacing, alignment, controlled sizes), relayout after the children change, and content sized to its
// rows. Rects are screen pixels, origin bottom-left.
#include <cmath>
#include <functional>

#include "UiTestKit.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace grim::test {
namespace {

// A 400 x 300 panel with its lower-left corner at (100, 100), so its upper-left is (100, 400).
struct PanelScene : UiScene {
    // Declared before the panel, which is built as its child. The panel covers x 100 to 500 and y
    // 100 to 400, the edges that the expected rects are worked out from.
    GameObject& root = canvas();
    GameObject& panel = box("Panel", root, {100, 100}, {400, 300});

    // Made at position zero, since the group under test decides where it goes.
    GameObject& item(const std::string& name, Vec2 size = {50, 40}) { return box(name, panel, {}, size); }
    // The child must exist: the lookup is dereferenced unchecked.
    Rect rectOf(const std::string& name) const { return panel.findChild(name)->getComponent<RectTransform>()->screenRect(); }
};

// Compares with a tolerance of a few rounding steps, as the edges come from float sums. The text
// tells which rect failed.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.width, want.width) << what;
    EXPECT_FLOAT_EQ(got.height, want.height) << what;
}

struct GroupCase {
    const char* what;
    std::function<void(GameObject& panel)> setUp; // adds and sets the group
    std::vector<Vec2> itemSizes;
    // Keep this as long as itemSizes: a missing entry leaves its item unchecked, and an extra one
    // looks up a child that does not exist.
    std::vector<Rect> expected; // one per item, named "I0", "I1", ...
};

class LayoutGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(LayoutGroups, PlaceTheirChildren) {
    const GroupCase& c = GetParam();
    PanelScene s;
    c.setUp(s.panel);
    // The items are added in index order, and that sibling order is the order in which the group
    // fills its places.
    for (std::size_t i = 0; i < c.itemSizes.size(); ++i) s.item("I" + std::to_string(i), c.itemSizes[i]);
    s.scene.begin();
    layoutInterface(s.scene);
    for (std::size_t i = 0; i < c.expected.size(); ++i) expectRect(s.rectOf("I" + std::to_string(i)), c.expected[i], "I" + std::to_string(i));
}

// Leaves the constraint at its default, which the flexible case relies on. The returned reference
// lets a case set the rest.
GridLayoutGroup& grid(GameObject& o, Vec2 cell, Vec2 spacing = {}) {
    auto& g = o.addComponent<GridLayoutGroup>();
    g.cellSize = cell;
    g.spacing = spacing;
    return g;
}
template <class G>
G& linear(GameObject& o, float spacing, TextAlignment alignment = TextAlignment::upperLeft) {
    auto& g = o.addComponent<G>();
    // The gap lies between neighbours only: in a row from x 100, a 50 wide child and a gap of 10
    // put the next at 160.
    g.spacing = spacing;
    // Alignment moves the block as a whole along the group's axis, and each child by itself across
    // it. For the lower right column, 30 + 10 + 40 makes a block 80 high standing on y 100, so the
    // first child sits at 140. Both right edges touch 500, giving x 450 and 420.
    g.childAlignment = alignment;
    return g;
}
// The order is left, right, top, bottom; four plain floats are easily swapped by mistake.
void pad(LayoutGroup& g, float left, float right, float top, float bottom) {
    g.paddingLeft = left, g.paddingRight = right, g.paddingTop = top, g.paddingBottom = bottom;
}

// Their own size must not matter in a grid: the expected rects all have the size of the cell.
const std::vector<Vec2> kFive(5, Vec2{50, 40});

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroups,
    ::testing::Values(
        GroupCase{"grid of two fixed columns with padding and spacing",
                  [](GameObject& p) {
                      // The first cell starts at x 100 + 20 = 120 and y 400 - 30 - 50 = 320. The
                      // next column is 60 + 10 further right, the next row 50 + 5 further down,
                      // and the fifth child opens a third row at 210.
                      auto& g = grid(p, {60, 50}, {10, 5});
                      g.constraint = GridConstraint::fixedColumnCount;
                      g.constraintCount = 2;
                      pad(g, 20, 0, 30, 0);
                  },
                  kFive,
                  {{120, 320, 60, 50}, {190, 320, 60, 50}, {120, 265, 60, 50}, {190, 265, 60, 50}, {120, 210, 60, 50}}},
        GroupCase{"flexible grid fits as many columns as the width holds",
                  [](GameObject& p) { grid(p, {120, 100}, {10, 0}); }, // (400 + 10) / 130 = 3 columns
                  kFive,
                  {{100, 300, 120, 100}, {230, 300, 120, 100}, {360, 300, 120, 100}, {100, 200, 120, 100}, {230, 200, 120, 100}}},
        GroupCase{"grid filling columns first from the lower right",
                  [](GameObject& p) {
                      // Three children in two rows need two columns. Filling goes up the right
                      // column, (200, 200) then (200, 300), and on to the left one at (100, 200);
                      // the cell at (100, 300) stays empty. The start corner changes the filling
                      // order, not where the block lies.
                      auto& g = grid(p, {100, 100});
                      g.constraint = GridConstraint::fixedRowCount;
                      g.constraintCount = 2;
                      g.startAxis = GridAxis::vertical;
                      g.startCorner = GridCorner::lowerRight;
                  },
                  std::vector<Vec2>(3, Vec2{1, 1}),
                  // 2 columns x 2 rows at the upper-left; the first cell is the lower right one
                  {{200, 200, 100, 100}, {200, 300, 100, 100}, {100, 200, 100, 100}}},
        GroupCase{"grid centred as a block",
                  [](GameObject& p) {
                      // The block is 200 x 100 in a 400 x 300 panel, which leaves 100 on every
                      // side, so it starts at (200, 200).
                      auto& g = grid(p, {100, 100});
                      g.constraint = GridConstraint::fixedColumnCount;
                      g.constraintCount = 2;
                      g.childAlignment = TextAlignment::middleCenter;
                  },
                  std::vector<Vec2>(2, Vec2{1, 1}),
                  {{200, 200, 100, 100}, {300, 200, 100, 100}}},
        GroupCase{"column from the top with spacing and padding",
                  [](GameObject& p) { pad(linear<VerticalLayoutGroup>(p, 10), 5, 0, 20, 0); },
                  {{50, 40}, {80, 30}, {60, 20}},
                  {{105, 340, 50, 40}, {105, 300, 80, 30}, {105, 270, 60, 20}}},
        GroupCase{"column aligned to the lower right: the block at the bottom, each child at the right",
                  [](GameObject& p) { linear<VerticalLayoutGroup>(p, 10, TextAlignment::lowerRight); },
                  {{50, 40}, {80, 30}},
                  {{450, 140, 50, 40}, {420, 100, 80, 30}}},
        GroupCase{"column centred",
                  [](GameObject& p) { linear<VerticalLayoutGroup>(p, 0, TextAlignment::middleCenter); },
                  {{50, 100}, {100, 100}},
                  {{275, 250, 50, 100}, {250, 150, 100, 100}}},
        GroupCase{"column controlling the children's widths and heights",
                  [](GameObject& p) {
                      // Width is 400 - 10 - 30 = 360. The height left after one gap, 300 - 10 =
                      // 290, is shared equally, 145 each, whatever sizes the children had: the
                      // first starts at 400 - 145 = 255, the second at 255 - 10 - 145 = 100.
                      auto& g = linear<VerticalLayoutGroup>(p, 10);
                      pad(g, 10, 30, 0, 0);
                      g.controlChildWidth = g.controlChildHeight = true;
                  },
                  {{50, 40}, {80, 30}},
                  {{110, 255, 360, 145}, {110, 100, 360, 145}}},
        GroupCase{"row from the left, each child at the top",
                  [](GameObject& p) { linear<HorizontalLayoutGroup>(p, 10); },
                  {{50, 40}, {80, 30}},
                  {{100, 360, 50, 40}, {160, 370, 80, 30}}},
        GroupCase{"row controlling heights only",
                  [](GameObject& p) { linear<HorizontalLayoutGroup>(p, 0).controlChildHeight = true; },
                  {{50, 40}, {80, 30}},
                  {{100, 100, 50, 300}, {150, 100, 80, 300}}}),
    CaseName());

// Level data may give a grid anything: it still takes a sane shape.
struct ShapeCase {
    const char* what;
    GridConstraint constraint;
    int constraintCount;
    Vec2 cellSize;
    int count;
    // Expected shape; columns times rows must be at least count, or a child would have no cell.
    int columns, rows;
};

class GridShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GridShapes, HoldEveryChild) {
    const ShapeCase& c = GetParam();
    // Needs no scene or game object, since shapeFor gets the child count and the rect's size as
    // arguments.
    GridLayoutGroup grid;
    grid.constraint = c.constraint;
    grid.constraintCount = c.constraintCount;
    grid.cellSize = c.cellSize;
    GridLayoutGroup::Shape shape = grid.shapeFor(c.count, {400, 300});
    EXPECT_EQ(shape.columns, c.columns);
    EXPECT_EQ(shape.rows, c.rows);
}

// A fixed count is held between one and the number of children, so four columns for three children
// give 3 x 1. The largest int guards against rounding sums that would overflow. A cell width of
// zero or NaN yields no usable column count, and converting NaN to int is undefined, so such grids
// fall back to one column.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridShapes,
    ::testing::Values(
        ShapeCase{"no children", GridConstraint::fixedColumnCount, 3, {10, 10}, 0, 0, 0},
        ShapeCase{"fewer children than columns", GridConstraint::fixedColumnCount, 4, {10, 10}, 3, 3, 1},
        ShapeCase{"the largest column count", GridConstraint::fixedColumnCount, 2147483647, {10, 10}, 5, 5, 1},
        ShapeCase{"the largest row count", GridConstraint::fixedRowCount, 2147483647, {10, 10}, 5, 1, 5},
        ShapeCase{"a count below one counts as one", GridConstraint::fixedColumnCount, -3, {10, 10}, 3, 1, 3},
        ShapeCase{"cells wider than the rect: one column", GridConstraint::flexible, 0, {1000, 10}, 3, 1, 3},
        ShapeCase{"cells of no size", GridConstraint::flexible, 0, {0, 0}, 3, 1, 3},
        ShapeCase{"cells of no number", GridConstraint::flexible, 0, {std::nanf(""), 10}, 3, 1, 3}),
    CaseName());

// ---- relayout ---------------------------------------------------------------------------------------------------

struct ChangeCase {
    const char* what;
    // Runs between two builds of the draw list and asks for no layout itself.
    std::function<void(PanelScene&)> change;
    // Names only the children that still take a place in the column; a hidden, removed or moved
    // one is left out.
    std::vector<std::string> order; // top to bottom after the change
};

class Relayout : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(Relayout, FollowsTheChildrenBeforeTheNextDraw) {
    PanelScene s;
    linear<VerticalLayoutGroup>(s.panel, 0);
    for (const char* name : {"A", "B", "C"}) s.item(name, {50, 40});
    s.scene.begin();
    // Lays out the original three first, so that the second build has to notice the change instead
    // of doing a first layout.
    buildUiDrawList(s.scene);
    GetParam().change(s);
    buildUiDrawList(s.scene); // lays out again on its own
    // The panel's upper edge. Each child is 40 high with no gap, so A, B, C start at 360, 320 and
    // 280; with B hidden, C moves up to 320.
    float top = 400;
    for (const std::string& name : GetParam().order) {
        expectRect(s.rectOf(name), {100, top - 40, 50, 40}, name);
        top -= 40;
    }
}

// The added child relies on item()'s default size of 50 x 40, the size that is expected of every
// child.
INSTANTIATE_TEST_SUITE_P(
    Changes, Relayout,
    ::testing::Values(ChangeCase{"a child added", [](PanelScene& s) { s.item("D"); }, {"A", "B", "C", "D"}},
                      ChangeCase{"a child hidden", [](PanelScene& s) { s.panel.findChild("B")->setActive(false); }, {"A", "C"}},
                      ChangeCase{"a child moved first", [](PanelScene& s) { s.panel.findChild("C")->setSiblingIndex(0); },
                                 {"C", "A", "B"}},
                      ChangeCase{"a child moved past the end is clamped to the last place",
                                 [](PanelScene& s) { s.panel.findChild("A")->setSiblingIndex(99); }, {"B", "C", "A"}},
                      ChangeCase{"a child taken to another parent",
                                 [](PanelScene& s) { s.panel.findChild("A")->setParent(&s.root); }, {"B", "C"}},
                      ChangeCase{"a child removed",
                                 [](PanelScene& s) {
                                     // The frame that follows carries the scene past the destroy
                                     // call, so the layout is checked after a full frame and not
                                     // straight after the call.
                                     s.scene.destroy(*s.panel.findChild("B"));
                                     s.scene.frame(kFrame);
                                 },
                                 {"A", "C"}}),
    CaseName());

TEST(Relayout, AResizedChildPushesTheNextOnesDown) {
    PanelScene s;
    linear<VerticalLayoutGroup>(s.panel, 0);
    s.item("A");
    s.item("B");
    s.scene.begin();
    layoutInterface(s.scene);
    // A plain field is written and nothing is notified, so the next layout has to pick it up by
    // itself. A now covers y 300 to 400, which moves B from 320 down to 260.
    s.panel.findChild("A")->getComponent<RectTransform>()->sizeDelta = {50, 100};
    layoutInterface(s.scene);
    expectRect(s.rectOf("B"), {100, 260, 50, 40}, "B");
}

// ---- content sized to its rows --------------------------------------------------------------------------------

TEST(ContentSizeFitter, GrowsAndShrinksWithTheRowsOfItsGroup) {
    PanelScene s;
    GameObject& content = s.box("Content", s.panel, {}, {0, 0}, false);
    auto& rt = *content.getComponent<RectTransform>();
    // The anchors span the parent sideways, so a zero size still gives a width of 400. Vertically
    // they coincide, which leaves the height to sizeDelta, the value the fitter sets.
    rt.anchorMin = {0, 1}; // across the whole width, hanging from the top
    rt.anchorMax = {1, 1};
    // With the pivot on the upper edge, the content grows downward and its top stays at 400.
    rt.pivot = {0, 1};
    auto& column = linear<VerticalLayoutGroup>(content, 5);
    pad(column, 0, 0, 10, 10);
    // Stretches the rows, made 10 wide, to the content's 400.
    column.controlChildWidth = true;
    content.addComponent<ContentSizeFitter>(); // vertical: preferred; horizontal: left to the anchors
    for (int i = 0; i < 4; ++i) s.box("Row" + std::to_string(i), content, {}, {10, 30});
    s.scene.begin();
    layoutInterface(s.scene);
    expectRect(rt.screenRect(), {100, 400 - 155, 400, 155}, "four rows: 10 + 4 x 30 + 3 x 5 + 10");
    // The last row stands on the bottom padding: 245 + 10 = 255.
    expectRect(content.findChild("Row3")->getComponent<RectTransform>()->screenRect(), {100, 255, 400, 30}, "last row");

    // Hidden rows must give up both their height and their gap: 10 + 2 x 30 + 5 + 10 = 85.
    content.findChild("Row0")->setActive(false);
    content.findChild("Row1")->setActive(false);
    layoutInterface(s.scene);
    EXPECT_FLOAT_EQ(rt.screenRect().height, 85);
}

TEST(ContentSizeFitter, FitsAGridOfFixedColumnsBothWays) {
    PanelScene s;
    GameObject& content = s.box("Content", s.panel, {}, {0, 0}, false);
    auto& g = grid(content, {40, 40}, {4, 4});
    g.constraint = GridConstraint::fixedColumnCount;
    // Seven cells in three columns need three rows, the last holding one cell, so width and height
    // both come to 128.
    g.constraintCount = 3;
    auto& fit = content.addComponent<ContentSizeFitter>();
    // Has to be set here, as the fitter by default sizes only the height.
    fit.horizontalFit = FitMode::preferredSize;
    for (int i = 0; i < 7; ++i) s.box("Cell" + std::to_string(i), content, {}, {1, 1});
    s.scene.begin();
    layoutInterface(s.scene);
    // Exact comparison works because all the sums are whole numbers.
    EXPECT_EQ(content.getComponent<RectTransform>()->sizeDelta, (Vec2{3 * 40 + 2 * 4, 3 * 40 + 2 * 4}));
}

} // namespace
} // namespace grim::test
