/*
 * Checks a scroll view over a column of rows, and the grid layout that places them. The fixture
 * builds both and runs a frame; the tests then scroll by spring, by fraction or by a finger's drag
 * and compare the content's local position, which grows as the list scrolls towards its end.
 * Others check that hits and drawing stop at the view's edge, and that the bounds the view keeps
 * of its content follow each change made below it.
 */
#include "platform/ui/ScrollView.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/UiHarness.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace mk::test {
namespace {

// A 200x200 view at the origin over a column of five 100-unit rows: the content is 500 tall,
// so it scrolls 300 units; at the top its local y is 50.
class ScrollViewTest : public UiHarness {
protected:
    ScrollViewTest() {
        GameObject* viewObject = engine.CreateObject("List");
        view = viewObject->AddComponent<ScrollView>();
        view->viewSize = {200, 200};
        content = engine.CreateObject("Content", viewObject);
        content->SetLocalPosition({0, 50, 0});
        auto* grid = content->AddComponent<GridLayout>();
        grid->cellWidth = 200;
        grid->cellHeight = 100;
        grid->maxPerLine = 1;
        for (int i = 0; i < 5; ++i)
            rows.push_back(Box("Row" + std::to_string(i), 0, 0, 200, 100, 1, content));
        // All rows are created at (0, 0); the grid puts them at 0, -100 and on to -400 during this
        // frame, and the tests count on those places.
        Frames(1);
    }
    ScrollView* view = nullptr;
    GameObject* content = nullptr;
    std::vector<GameObject*> rows;
};

TEST_F(ScrollViewTest, SpringsToItsTargetAndScrollFractionsMatchTheBounds) {
    EXPECT_NEAR(view->ScrollFraction(ScrollView::Axis::Y), 0, 1e-4);
    // Halfway checks only need the content to be under way; after two seconds it must stand
    // exactly on the target and the spring must have ended.
    view->SpringTo({0, 250, 0}, 8);
    Frames(1);
    EXPECT_TRUE(view->IsSpringing());
    EXPECT_GT(content->LocalPosition().y, 50);
    EXPECT_LT(content->LocalPosition().y, 250);
    Seconds(2);
    EXPECT_FALSE(view->IsSpringing());
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 250);
    // The content starts at 50 and has 300 units of room, so 250 is (250 - 50) / 300 of the way.
    EXPECT_NEAR(view->ScrollFraction(ScrollView::Axis::Y), 200.0f / 300.0f, 1e-4);

    // Takes effect at once, without a frame: fraction 1 is 50 + 300 = 350 and one half is 200.
    view->SetScrollFraction(ScrollView::Axis::Y, 1);
    EXPECT_NEAR(content->LocalPosition().y, 350, 1e-3);
    view->SetScrollFraction(ScrollView::Axis::Y, 0.5f);
    EXPECT_NEAR(content->LocalPosition().y, 200, 1e-3);
    view->SetScrollFraction(ScrollView::Axis::X, 1); // no horizontal room: nothing moves
    EXPECT_NEAR(content->LocalPosition().x, 0, 1e-3);
    // Content and view are both 200 wide; with no room to divide by, the fraction is 0.
    EXPECT_EQ(view->ScrollFraction(ScrollView::Axis::X), 0);
}

TEST_F(ScrollViewTest, ClipsHitsAndDrawingOutsideItsArea) {
    // Row 0 spans y 0..100, row 1 is at y -50 (half inside), row 2 at y -150 (outside).
    EXPECT_EQ(router.Raycast(engine, Screen(0, 50)), rows[0]);
    // Row 1 covers y -100 to 0, so its lower end meets the view's bottom edge and -80 still hits
    // it.
    EXPECT_EQ(router.Raycast(engine, Screen(0, -80)), rows[1]);
    // Row 2 covers this point but lies beyond the view's edge at -100, so the clip must refuse the
    // hit.
    EXPECT_EQ(router.Raycast(engine, Screen(0, -150)), nullptr);
    // Not a child of the view, so it is not clipped: it takes the touch at the very point where
    // row 2 was refused.
    GameObject* below = Box("Below", 0, -150, 300, 300, 0);
    EXPECT_EQ(router.Raycast(engine, Screen(0, -150)), below);

    // The clip is the view's own 200x200 area, not the row's: 100 units to each side of the
    // origin.
    std::optional<Rect> clip = rows[2]->GetComponent<Sprite>()->WorldClip();
    ASSERT_TRUE(clip.has_value());
    EXPECT_FLOAT_EQ(clip->minY, -100);
    EXPECT_FLOAT_EQ(clip->maxX, 100);
    EXPECT_FALSE(below->GetComponent<Sprite>()->WorldClip().has_value());
}

TEST_F(ScrollViewTest, DragScrollsWithMomentumAndTheEdgeSpringsBack) {
    Input& in = engine.GetInput();
    in.PushTouchDown(0, Screen(0, 0));
    Frames(1);
    // One frame for each move, so the view sees a steady drag of 25 units a frame and has a speed
    // to carry on with.
    for (int y = 25; y <= 100; y += 25) {
        in.PushTouchMove(0, Screen(0, static_cast<float>(y)));
        Frames(1);
    }
    EXPECT_NEAR(content->LocalPosition().y, 150, 1e-3); // finger up 100: content up 100
    in.PushTouchUp(0, Screen(0, 100));
    Frames(1);
    // Taken after the frame that handled the release, so any further movement comes from momentum
    // and not from the finger.
    float released = content->LocalPosition().y;
    Frames(5);
    EXPECT_GT(content->LocalPosition().y, released); // momentum carries it on
    Seconds(3);
    // 350 is the end of the scroll room; momentum may overshoot on the way but must have settled
    // within the bounds by now.
    EXPECT_LE(content->LocalPosition().y, 350 + 1e-3);
    EXPECT_FALSE(view->IsDragging());

    // Pulled down past the top edge it gives at half pace and springs back when let go.
    view->SetScrollFraction(ScrollView::Axis::Y, 0);
    DragFinger(Screen(0, 0), Screen(0, -100), 4);
    EXPECT_LT(content->LocalPosition().y, 50);
    // At full pace the finger's 100 units would take the content from 50 to -50, so staying above
    // that shows the resistance.
    EXPECT_GT(content->LocalPosition().y, -50);
    Seconds(2);
    EXPECT_NEAR(content->LocalPosition().y, 50, 1e-3);

    // Disabled, it does not scroll.
    view->SetEnabled(false);
    DragFinger(Screen(0, 0), Screen(0, 100), 4);
    EXPECT_NEAR(content->LocalPosition().y, 50, 1e-3);
}

// With two items per line, Horizontal fills a row before going down and Vertical fills a column
// before going right; y falls by 50 for each row. The fourth item is therefore at (100, -50) in
// both, while the second is at (100, 0) or (0, -50).
TEST(GridLayoutTest, LaysOutByCellSizeAndItemsPerLine) {
    struct Case {
        GridLayout::Arrangement arrangement;
        GridLayout::Sorting sorting;
        // Listed in creation order even when sorted: the first entry of the alphabetic case is C's
        // place, the third cell at (0, -50).
        std::vector<Vector3> expected; // for children created C, A, B, E, D
    };
    using A = GridLayout::Arrangement;
    using S = GridLayout::Sorting;
    const Case cases[] = {
        {A::Horizontal, S::None, {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
        {A::Vertical, S::None, {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        // By name: A B C D E take the cells in that order.
        {A::Horizontal, S::Alphabetic, {{0, -50}, {0, 0}, {100, 0}, {0, -100}, {100, -50}}},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* gridObject = engine.CreateObject("Grid");
        auto* grid = gridObject->AddComponent<GridLayout>();
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        grid->maxPerLine = 2;
        grid->arrangement = c.arrangement;
        grid->sorting = c.sorting;
        std::vector<GameObject*> items;
        for (const char* name : {"C", "A", "B", "E", "D"})
            items.push_back(engine.CreateObject(name, gridObject));
        // The name sorts before A, so if a switched-off child took a cell, every item of the
        // alphabetic case would be one place off.
        GameObject* hidden = engine.CreateObject("0Hidden", gridObject);
        hidden->SetActive(false);
        hidden->SetLocalPosition({7, 7, 0});
        // Lays out at once; no frame runs in this test.
        grid->Reposition();
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i]->Name());
            EXPECT_EQ(items[i]->LocalPosition(), c.expected[i]);
        }
        EXPECT_EQ(hidden->LocalPosition(), (Vector3{7, 7, 0}));
    }
}

// The content's bounds are kept between frames: every change under the content must show.
TEST_F(ScrollViewTest, KeptContentBoundsFollowEveryChangeOfTheContent) {
    // Works the bounds out afresh as a reference: the box around the corners of all enabled
    // widgets under the content, in the view's local space. It keeps nothing between calls, so it
    // cannot be out of date.
    auto expected = [&] {
        std::optional<Rect> b;
        for (const Widget* w : content->GetComponentsInChildren<Widget>()) {
            if (!w->IsActiveAndEnabled())
                continue;
            for (Vector2 c : w->WorldCorners()) {
                // Into the view's own space, so scaling the view does not count as a change of the
                // content's size.
                Vector2 p = view->Owner().InverseTransformPoint({c.x, c.y, 0}).XY();
                b = b ? Rect{std::min(b->minX, p.x), std::min(b->minY, p.y), std::max(b->maxX, p.x),
                             std::max(b->maxY, p.y)}
                      : Rect{p.x, p.y, p.x, p.y};
            }
        }
        return b;
    };
    auto sprite = [&](int row) { return rows[static_cast<size_t>(row)]->GetComponent<Sprite>(); };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up and their order matters: row 4 is grown first and destroyed later, after
    // which its pointer must not be used. Row 0 and the added row stay under the content to the
    // end, so there are bounds to compare in every step.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"a row grows",
         [&] {
             sprite(4)->size = {200, 300};
         }},
        {"a row moves",
         [&] {
             rows[0]->SetLocalPosition({-150, 80, 0});
         }},
        {"a row is hidden", [&] { sprite(2)->SetEnabled(false); }},
        {"a row is switched off", [&] { rows[1]->SetActive(false); }},
        {"a row is added", [&] { Box("Extra", 0, -900, 50, 50, 1, content); }},
        {"a row is destroyed", [&] { engine.Destroy(rows[4]); }},
        {"the content scrolls",
         [&] {
             content->SetLocalPosition({0, 120, 0});
         }},
        {"the view is scaled",
         [&] {
             view->Owner().SetLocalScale({2, 2, 1});
         }},
        {"a pivot moves",
         [&] {
             sprite(3)->pivot = {0, 0};
         }},
        {"a row is moved out", [&] { rows[3]->SetParent(nullptr, KeepWorld::Yes); }},
    };
    view->SetEnabled(false); // no edge spring: only the changes move anything
    for (const Change& change : changes) {
        ASSERT_TRUE(view->ContentBounds()); // read, so the bounds are kept
        change.apply();
        // Gives a destroyed row the frame in which it goes before both sides are measured.
        Frames(1);
        std::optional<Rect> got = view->ContentBounds();
        std::optional<Rect> want = expected();
        // Stops here on a mismatch, since the lines below read through both optionals.
        ASSERT_EQ(got.has_value(), want.has_value()) << change.what;
        EXPECT_NEAR(got->minX, want->minX, 1e-3) << change.what;
        EXPECT_NEAR(got->minY, want->minY, 1e-3) << change.what;
        EXPECT_NEAR(got->maxX, want->maxX, 1e-3) << change.what;
        EXPECT_NEAR(got->maxY, want->maxY, 1e-3) << change.what;
    }
}

} // namespace
} // namespace mk::test
