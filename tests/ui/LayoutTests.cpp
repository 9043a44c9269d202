// Rect layout: where anchors, pivot, size and offset put a widget on an 800 x 600 screen, through
// nested rects and a scaling canvas, and screen points turned into a rect's own coordinates.
#include <optional>

#include "platform/Display.h"

#include "UiTestKit.h"

namespace grim::test {
namespace {

// Left at its defaults, this is a 100 x 100 box centred in its parent, which is what an empty {}
// in the widget column means. On the 800 x 600 screen it lands at 400 - 50 = 350 and 300 - 50 =
// 250.
struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, sizeDelta{100, 100}, anchoredPosition;
    // Overwrites all five fields, so none of the component's own defaults leak into a case.
    void applyTo(RectTransform& rt) const {
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.sizeDelta = sizeDelta;
        rt.anchoredPosition = anchoredPosition;
    }
};

// The braces fill RectSpec in its declaration order. The five fields share one type, so reordering
// them there would still compile and silently swap values here.
RectSpec spec(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition = {}) {
    return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition};
}

struct LayoutCase {
    const char* what;
    // Here {} means no panel at all, unlike the widget's {}, which is a default RectSpec.
    std::optional<RectSpec> parent; // a panel between the canvas and the widget
    RectSpec widget;
    Rect expected;                  // screen pixels, origin bottom-left
    Vec2 referenceResolution;       // of the canvas; zero: no scaling
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PutsTheWidgetWhereItsAnchorsSay) {
    const LayoutCase& c = GetParam();
    UiScene s;
    GameObject& canvas = s.canvas();
    canvas.getComponent<Canvas>()->referenceResolution = c.referenceResolution;
    GameObject* parent = &canvas;
    // With a panel in between, the widget's anchors become fractions of the panel's rect instead
    // of the canvas's.
    if (c.parent) {
        parent = &s.scene.createObject("Panel", &canvas);
        c.parent->applyTo(parent->addComponent<RectTransform>());
    }
    GameObject& widget = s.scene.createObject("Widget", parent);
    auto& rt = widget.addComponent<RectTransform>();
    c.widget.applyTo(rt);

    // No frame has run since the fields were set, so screenRect() has to work from their current
    // values.
    Rect r = rt.screenRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    // The local rect is the same rect, in canvas units, measured from the pivot.
    float scale = canvas.getComponent<Canvas>()->scaleFactor();
    Rect local = rt.rect();
    EXPECT_FLOAT_EQ(local.width * scale, c.expected.width);
    EXPECT_FLOAT_EQ(local.x, -rt.pivot.x * local.width);
    EXPECT_FLOAT_EQ(local.y, -rt.pivot.y * local.height);
}

// The size is the span between the anchors plus sizeDelta: a full stretch with {-20, -40} gives
// 800 - 20 = 780 by 600 - 40 = 560, with the loss split evenly by the centred pivot. In the
// upper-right case the pivot sits at 795, 595, and taking off the size leaves 695, 555. For the
// right half, the panel is 700 x 500 at 50, 50, so half of it starts at 50 + 350 = 400. A 400 x
// 300 reference doubles both offsets and sizes.
INSTANTIATE_TEST_SUITE_P(
    Rects, Layout,
    ::testing::Values(
        LayoutCase{"centred", {}, {}, {350, 250, 100, 100}, {}},
        LayoutCase{"stretched over the screen", {}, spec({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}), {0, 0, 800, 600}, {}},
        LayoutCase{"stretched with a margin", {}, spec({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}), {10, 20, 780, 560}, {}},
        LayoutCase{"stretched and shifted", {}, spec({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {15, -5}), {15, -5, 800, 600}, {}},
        LayoutCase{"lower-left corner", {}, spec({0, 0}, {0, 0}, {0, 0}, {200, 50}, {10, 10}), {10, 10, 200, 50}, {}},
        LayoutCase{"upper-right corner", {}, spec({1, 1}, {1, 1}, {1, 1}, {100, 40}, {-5, -5}), {695, 555, 100, 40}, {}},
        LayoutCase{"bar along the bottom", {}, spec({0, 0}, {1, 0}, {0.5f, 0}, {0, 80}), {0, 0, 800, 80}, {}},
        LayoutCase{"pivot at its upper-left", {}, spec({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 50}), {400, 250, 100, 50}, {}},
        LayoutCase{"stretched inside a corner panel", spec({0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 10}),
                   spec({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}), {20, 20, 180, 80}, {}},
        LayoutCase{"centred in a corner panel", spec({0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 10}), {},
                   {60, 10, 100, 100}, {}},
        LayoutCase{"right half inside a stretched panel", spec({0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}),
                   spec({0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}), {400, 50, 350, 500}, {}},
        LayoutCase{"corner of a canvas scaled up twice", {}, spec({0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}),
                   {20, 20, 200, 100}, {400, 300}},
        LayoutCase{"stretched over a scaled canvas", {}, spec({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}), {0, 0, 800, 600},
                   {1600, 1200}}),
    CaseName());

// A phone's notch and home bar: the canvas that keeps to the safe area moves its corner widgets inward;
// one that does not ignores the insets, and insets bigger than the screen leave an empty rect, never a
// negative one.
struct SafeAreaCase {
    const char* what;
    bool keep;
    SafeAreaInsets insets;
    Vec2 referenceResolution;
    Rect upperRight; // where a 100 x 40 box anchored at the upper-right corner lands, screen pixels
};

class SafeArea : public ::testing::TestWithParam<SafeAreaCase> {};

// Builds its own scene rather than a UiScene, because the display carrying the insets has to be in
// the services before the Scene is constructed from them.
TEST_P(SafeArea, CornerWidgetsStayClearOfTheInsets) {
    const SafeAreaCase& c = GetParam();
    RecordingDisplay display;
    display.insets = c.insets;
    MemoryLogger log;
    SceneServices services{&log};
    services.display = &display;
    Scene scene{"Ui", services};
    // The screen size that the expected numbers are worked out from.
    scene.addSystem<UiEvents>(scene, Vec2{800, 600});
    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    auto& root = canvas.addComponent<Canvas>();
    root.keepInSafeArea = c.keep;
    root.referenceResolution = c.referenceResolution;
    GameObject& box = scene.createObject("Box", &canvas);
    // Anchor and pivot are both the upper-right corner with no offset, so the box's right and top
    // edges lie exactly on the edges of the area the canvas keeps to.
    spec({1, 1}, {1, 1}, {1, 1}, {100, 40}).applyTo(box.addComponent<RectTransform>());
    const Rect r = box.getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(r.x, c.upperRight.x);
    EXPECT_FLOAT_EQ(r.y, c.upperRight.y);
    EXPECT_FLOAT_EQ(r.width, c.upperRight.width);
    EXPECT_FLOAT_EQ(r.height, c.upperRight.height);
    // Insets of 500 on both sides exceed the 800 pixels of width. The case expects the box's right
    // edge at 400 + 100 = 500, so the collapsed area has zero width there instead of running
    // backwards to 300.
    const Rect whole = root.canvasRect();
    EXPECT_GE(whole.width, 0);
    EXPECT_GE(whole.height, 0);
}

// The second inset comes off the top and the third off the right: 800 - 44 - 100 = 656 and 600 -
// 30 - 40 = 530. Insets are screen pixels and do not grow with the canvas, while the box does: at
// a factor of 2 it is 200 x 80, giving 800 - 44 - 200 = 556 and 600 - 30 - 80 = 490.
INSTANTIATE_TEST_SUITE_P(
    Canvas, SafeArea,
    ::testing::Values(
        SafeAreaCase{"no insets", true, {}, {}, {700, 560, 100, 40}},
        SafeAreaCase{"notch on the right and a top bar", true, {0, 30, 44, 0}, {}, {656, 530, 100, 40}},
        SafeAreaCase{"insets ignored without the flag", false, {0, 30, 44, 0}, {}, {700, 560, 100, 40}},
        SafeAreaCase{"on a canvas scaled up twice", true, {0, 30, 44, 0}, {400, 300}, {556, 490, 200, 80}},
        SafeAreaCase{"negative insets count as none", true, {-10, -10, -10, -10}, {}, {700, 560, 100, 40}},
        SafeAreaCase{"insets wider than the screen", true, {500, 0, 500, 0}, {}, {400, 560, 100, 40}}),
    CaseName());

// The blend is geometric, not linear: factors of 2 by width and 1 by height meet at the square
// root of 2, where a plain average would give 1.5. The canvas rect shrinks by the same factor, to
// about 565.7 units wide, so multiplying back has to return 800.
TEST(Layout, ACanvasFollowsWidthHeightOrABlendOfBoth) {
    UiScene s; // 800 x 600
    auto& canvas = *s.canvas().getComponent<Canvas>();
    canvas.referenceResolution = {400, 600}; // twice as wide, as high
    canvas.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
    canvas.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
    canvas.matchWidthOrHeight = 0.5f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), std::sqrt(2.f));
    EXPECT_FLOAT_EQ(canvas.canvasRect().width * canvas.scaleFactor(), 800);
}

// The screen point is in pixels, while the expected one is in canvas units counted from the pivot.
struct LocalPointCase {
    const char* what;
    Vec2 pivot;
    Vec2 screen;
    Vec2 expected;
    Vec2 referenceResolution;
};

class ScreenToLocal : public ::testing::TestWithParam<LocalPointCase> {};

TEST_P(ScreenToLocal, MeasuresFromThePivotInTheRectsOwnUnits) {
    const LocalPointCase& c = GetParam();
    UiScene s;
    GameObject& canvas = s.canvas();
    canvas.getComponent<Canvas>()->referenceResolution = c.referenceResolution;
    auto& rt = s.scene.createObject("Stick", &canvas).addComponent<RectTransform>(); // 100 x 100, centred
    rt.pivot = c.pivot;
    // For a pivot of {0, 0} this is {-50, -50}, which puts the pivot at 350, 250, so the screen's
    // centre reads as {50, 50}.
    rt.anchoredPosition = {(c.pivot.x - 0.5f) * 100, (c.pivot.y - 0.5f) * 100}; // the box stays centred
    // Starts away from zero, so that the centre case, which expects {0, 0}, cannot pass on an
    // output that was never written.
    Vec2 local{-1, -1};
    ASSERT_TRUE(screenPointToLocal(rt, c.screen, nullptr, local));
    EXPECT_FLOAT_EQ(local.x, c.expected.x);
    EXPECT_FLOAT_EQ(local.y, c.expected.y);
}

// In the scaled case the box covers 200 pixels, from 300 to 500, so its right edge is (500 - 400)
// / 2 = 50 units from the pivot.
INSTANTIATE_TEST_SUITE_P(
    Points, ScreenToLocal,
    ::testing::Values(LocalPointCase{"centre", {0.5f, 0.5f}, {400, 300}, {0, 0}, {}},
                      LocalPointCase{"right edge", {0.5f, 0.5f}, {450, 300}, {50, 0}, {}},
                      LocalPointCase{"lower-left corner", {0.5f, 0.5f}, {350, 250}, {-50, -50}, {}},
                      LocalPointCase{"centre from a lower-left pivot", {0, 0}, {400, 300}, {50, 50}, {}},
                      LocalPointCase{"right edge on a canvas scaled twice", {0.5f, 0.5f}, {500, 300}, {50, 0}, {400, 300}}),
    CaseName());

// The object has no parent and so no Canvas above it, which leaves nothing to measure against; the
// call reports this through its result.
TEST(ScreenToLocal, FailsForARectOutsideEveryCanvas) {
    UiScene s;
    auto& loose = s.scene.createObject("Loose").addComponent<RectTransform>();
    Vec2 local;
    EXPECT_FALSE(screenPointToLocal(loose, {400, 300}, nullptr, local));
    EXPECT_EQ(loose.canvas(), nullptr);
}

TEST(Layout, ObjectsWithoutARectFillTheirParent) {
    UiScene s;
    GameObject& canvas = s.canvas();
    GameObject& panel = s.box("Panel", canvas, {100, 100}, {200, 200}, false);
    GameObject& group = s.scene.createObject("Group", &panel); // no RectTransform of its own
    auto& inner = s.scene.createObject("Inner", &group).addComponent<RectTransform>();
    inner.anchorMin = {0, 0};
    inner.anchorMax = {1, 1};
    // Needed because sizeDelta is added to the anchors' span: the default 100 x 100 would make the
    // box 300 x 300 instead of the panel's 200 x 200.
    inner.sizeDelta = {};
    EXPECT_EQ(screenRectOf(group), (Rect{100, 100, 200, 200}));
    EXPECT_EQ(inner.screenRect(), (Rect{100, 100, 200, 200}));
}

} // namespace
} // namespace grim::test
