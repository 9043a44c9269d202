// Scrolling views and masks on an 800 x 600 screen: the content clamped inside its viewport, moved by
// dragging, by the wheel and by a linked scroll bar; masks clip draw items and hit tests; sibling order
// decides drawing, hit testing and look-ups.
#include <functional>

#include "UiTestKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace grim::test {
namespace {

// A 200 x 200 masked viewport at (100, 100) holding a column of `rows` rows of 50, fitted to them.
struct ListScene : UiScene {
    // Members are initialised in declaration order, and the later ones use the earlier: view needs
    // root, content and scroll need view. Reordering them would read references that are not bound
    // yet.
    GameObject& root = canvas();
    GameObject& view = box("View", root, {100, 100}, {200, 200});
    GameObject& content = box("Content", view, {}, {0, 0}, false);
    ScrollRect& scroll = view.addComponent<ScrollRect>();

    explicit ListScene(int rows = 10) {
        view.addComponent<RectMask>();
        auto& rt = *content.getComponent<RectTransform>();
        // Anchored to the view's upper edge across its full width, with the pivot at the upper
        // left, so the content grows downwards: ten rows of 50 reach from y 300 to y -200.
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0, 1};
        content.addComponent<VerticalLayoutGroup>().controlChildWidth = true;
        content.addComponent<ContentSizeFitter>();
        for (int i = 0; i < rows; ++i) box("Row" + std::to_string(i), content, {}, {10, 50});
        scroll.content = &rt;
        scene.begin();
        // Called for its effect, not its result: it brings layout and scroll position up to date,
        // which the tests rely on before they read a rect.
        buildUiDrawList(scene);
    }
    Rect contentRect() const { return content.getComponent<RectTransform>()->screenRect(); }
    float contentTop() const { return contentRect().yMax(); }
    // The halfway move starts the drag and the second finishes it. The full distance counts: from
    // y 150 to 270 the content's top goes from 300 to 420, with nothing lost to the drag
    // threshold.
    void drag(Vec2 from, Vec2 to) {
        ui.pointerDown(UiEvents::kMouse, from);
        ui.pointerMove(UiEvents::kMouse, from + (to - from) * 0.5f);
        ui.pointerMove(UiEvents::kMouse, to);
        ui.pointerUp(UiEvents::kMouse, to);
        buildUiDrawList(scene);
    }
};

struct ScrollCase {
    const char* what;
    int rows;
    std::function<void(ListScene&)> act;
    // y grows upwards, so scrolling on raises this value, from 300 at the top of the list to 600
    // at the end of ten rows.
    float expectedTop; // the content's upper edge, screen pixels (the view's is 300)
};

class Scrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolling, MovesTheContentWithinRange) {
    ListScene s(GetParam().rows);
    GetParam().act(s);
    EXPECT_FLOAT_EQ(s.contentTop(), GetParam().expectedTop);
}

// The range of travel is the content's height less the view's. Ten rows give 500 - 200 = 300; two
// rows are shorter than the view and give none. A wheel step of -2 moves the content by 80 and a
// step of -1 by 40, so the sensitivity is 40 pixels a step. A normalized position of 0 is the
// bottom, hence 600.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scrolling,
    ::testing::Values(
        ScrollCase{"starts at the top", 10, [](ListScene&) {}, 300},
        ScrollCase{"dragged up shows later rows", 10, [](ListScene& s) { s.drag({150, 150}, {150, 270}); }, 420},
        ScrollCase{"dragged far up stops at the last row", 10, [](ListScene& s) { s.drag({150, 110}, {150, 590}); },
                   600}, // 500 of rows, 200 in view: 300 of travel
        ScrollCase{"dragged down at the top stays", 10, [](ListScene& s) { s.drag({150, 250}, {150, 110}); }, 300},
        ScrollCase{"the wheel turned down moves by its sensitivity", 10,
                   [](ListScene& s) { s.ui.pointerScroll(UiEvents::kMouse, {150, 150}, {0, -2}); }, 380},
        ScrollCase{"the wheel over a row reaches the list", 10,
                   [](ListScene& s) {
                       s.box("Row0Button", *s.content.findChild("Row0"), {}, {10, 10}).addComponent<Button>();
                       // The point lies in Row0, which spans y 250..300, so the event has to climb
                       // from inside the content to the view's ScrollRect.
                       s.ui.pointerScroll(UiEvents::kMouse, {105, 295}, {0, -1});
                   },
                   340},
        ScrollCase{"the wheel outside the view does nothing", 10,
                   [](ListScene& s) { s.ui.pointerScroll(UiEvents::kMouse, {500, 500}, {0, -1}); }, 300},
        ScrollCase{"a list shorter than the view stays at the top", 2, [](ListScene& s) { s.drag({150, 250}, {150, 290}); },
                   300},
        ScrollCase{"set to the bottom", 10, [](ListScene& s) { s.scroll.setNormalizedPosition({0, 0}); }, 600},
        ScrollCase{"rows removed at the bottom bring the content back in range", 10,
                   [](ListScene& s) {
                       s.scroll.setNormalizedPosition({0, 0});
                       // Five rows are left, 250 high, with just 50 of travel, so a top of 600 is
                       // out of range; the next build pulls it back to 300 + 50 = 350.
                       for (int i = 5; i < 10; ++i) s.content.findChild("Row" + std::to_string(i))->setActive(false);
                       buildUiDrawList(s.scene);
                   },
                   350},
        ScrollCase{"a vertical-only view ignores sideways drags", 10,
                   [](ListScene& s) { s.drag({150, 150}, {290, 150}); }, 300}),
    CaseName());

TEST(Scrolling, ReadsItsPositionAndDrivesALinkedScrollbar) {
    ListScene s;
    GameObject& barObject = s.box("Bar", s.root, {300, 100}, {20, 200});
    auto& bar = barObject.addComponent<Scrollbar>();
    bar.direction = SlideDirection::bottomToTop;
    s.scroll.verticalScrollbar = &bar;
    buildUiDrawList(s.scene);
    EXPECT_FLOAT_EQ(bar.size(), 0.4f) << "200 of 500 in view";
    EXPECT_FLOAT_EQ(bar.value(), 1) << "the top";

    s.scroll.scrollBy({0, 150});
    EXPECT_FLOAT_EQ(s.scroll.normalizedPosition().y, 0.5f);
    buildUiDrawList(s.scene);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);

    // The link works both ways: the build has to notice that the bar moved and follow it, not
    // write the old 0.5 back.
    bar.setValue(0); // the player moved the bar to the bottom
    buildUiDrawList(s.scene);
    EXPECT_FLOAT_EQ(s.contentTop(), 600);
}

// ---- masks ------------------------------------------------------------------------------------------------------

TEST(RectMask, ClipsDrawItemsAndLeavesOutThoseWhollyOutside) {
    ListScene s;
    std::vector<UiDrawItem> items = buildUiDrawList(s.scene);
    // Row4 spans y 50..100 and merely touches the mask's lower edge at 100, which does not count
    // as showing.
    ASSERT_EQ(items.size(), 5u) << "the view and the four rows that reach into it";
    EXPECT_EQ(items[0].graphic->gameObject().name, "View");
    for (const UiDrawItem& item : items) {
        ASSERT_TRUE(item.clip) << item.graphic->gameObject().name;
        EXPECT_EQ(*item.clip, (Rect{100, 100, 200, 200}));
    }
    // Row0 now spans y 275..325 and Row4 75..125, so both cross an edge of the mask and are drawn:
    // the view plus five rows.
    s.scroll.scrollBy({0, 25}); // rows 0..4 now show, rows 0 and 4 in part
    items = buildUiDrawList(s.scene);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1].graphic->gameObject().name, "Row0");
    EXPECT_EQ(items[5].graphic->gameObject().name, "Row4");
}

TEST(RectMask, NestedMasksClipToWhatBothShare) {
    UiScene s;
    GameObject& root = s.canvas();
    GameObject& outer = s.box("Outer", root, {100, 100}, {200, 200});
    outer.addComponent<RectMask>();
    GameObject& inner = s.box("Inner", outer, {150, 50}, {200, 100});
    inner.addComponent<RectMask>();
    s.box("Leaf", inner, {0, 0}, {200, 100});
    s.box("Free", root, {0, 0}, {50, 50});
    s.scene.begin();
    std::vector<UiDrawItem> items = buildUiDrawList(s.scene);
    ASSERT_EQ(items.size(), 4u);
    // Item 2 is Leaf. Inner spans x 250..450 and Outer ends at 300, so 50 of width remains; in
    // height Inner's 150..250 fits whole.
    EXPECT_EQ(*items[2].clip, (Rect{250, 150, 50, 100}));
    EXPECT_FALSE(items[3].clip) << "outside every mask";
}

TEST(RectMask, HitsOnlyInsideTheMask) {
    ListScene s;
    s.view.getComponent<Image>()->raycastTarget = false;
    GameObject& under = s.box("Under", s.root, {0, 0}, {800, 600});
    under.setSiblingIndex(0); // below the list
    // Row4 spans y 50..100 under the view's bottom edge: masked off there.
    GameObject* hit = s.ui.raycast({150, 90});
    EXPECT_EQ(hit ? hit->name : "", "Under");
    hit = s.ui.raycast({150, 110});
    EXPECT_EQ(hit ? hit->name : "", "Row3");
    s.view.getComponent<RectMask>()->setEnabled(false);
    hit = s.ui.raycast({150, 90});
    EXPECT_EQ(hit ? hit->name : "", "Row4");
}

// ---- sibling order ----------------------------------------------------------------------------------------------

TEST(SiblingOrder, DecidesDrawingHitTestingAndLookUps) {
    UiScene s;
    GameObject& root = s.canvas();
    // The three cards cover the same area, so nothing but sibling order decides between them.
    GameObject& a = s.box("A", root, {100, 100}, {200, 200});
    GameObject& b = s.box("B", root, {100, 100}, {200, 200});
    GameObject& c = s.box("C", root, {100, 100}, {200, 200});
    a.tag = b.tag = c.tag = "Card";
    s.scene.begin();
    EXPECT_EQ(s.ui.raycast({150, 150}), &c);
    EXPECT_EQ(a.siblingIndex(), 0);

    c.setSiblingIndex(0);
    EXPECT_EQ(c.siblingIndex(), 0);
    EXPECT_EQ(a.siblingIndex(), 1);
    EXPECT_EQ(s.ui.raycast({150, 150}), &b) << "the last sibling is on top";
    std::vector<UiDrawItem> items = buildUiDrawList(s.scene);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, c.getComponent<Image>());
    EXPECT_EQ(items[2].graphic, b.getComponent<Image>());
    // Look-ups go through siblings first to last and so return C, the bottom card, while a raycast
    // prefers the last, B.
    EXPECT_EQ(s.scene.findWithTag("Card"), &c);
    EXPECT_EQ(s.scene.findAllWithTag("Card"), (std::vector<GameObject*>{&c, &a, &b}));

    a.setSiblingIndex(-5); // clamped to the first place
    EXPECT_EQ(s.scene.findAllWithTag("Card"), (std::vector<GameObject*>{&a, &c, &b}));
    root.setSiblingIndex(3); // a top-level object moves among the scene's roots
    EXPECT_EQ(root.siblingIndex(), 0) << "the only root";
}

} // namespace
} // namespace grim::test
