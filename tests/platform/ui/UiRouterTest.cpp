/*
 * Pushes touches into the engine's input and checks what the router makes of them: which object is
 * hit, whether a touch ends as a tap or a drag, and where a dragged item lands. `Box` places
 * colliders in world units that equal screen pixels, so the distances in the tests can be read
 * directly as finger movement. Most gestures need a frame after the push, because the router
 * handles them as the engine steps. The drop tests share a fixture with an item under one parent
 * and an occupied container to its right.
 */
#include "platform/ui/Button.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/DropContainer.h"
#include "platform/ui/UiHarness.h"

#include <algorithm>

namespace mk::test {
namespace {

// Records the hooks a drag item hears, calling the base handling like a game item does.
class RecordingItem : public DragItem {
public:
    std::vector<std::string> calls;
    // What the last release was over; null when the finger was lifted over nothing.
    GameObject* surface = nullptr;
    void OnDragStart() override {
        calls.push_back("start");
        DragItem::OnDragStart();
    }
    void OnDragMove(Vector2 delta) override {
        calls.push_back("move");
        DragItem::OnDragMove(delta);
    }
    void OnDragRelease(GameObject* s) override {
        calls.push_back("release");
        surface = s;
        DragItem::OnDragRelease(s);
    }
};

using UiRouterTest = UiHarness;

TEST_F(UiRouterTest, PressReleaseAndTapReachTheObjectUnderTheFinger) {
    GameObject* button = Box("Button", 100, 0, 80, 40);
    auto* counter = button->AddComponent<TapCounter>();
    Box("Elsewhere", -100, 0, 80, 40)->AddComponent<TapCounter>();
    Frames(1);

    // The button covers x 60 to 140 and y -20 to 20, so (110, 10) is inside it but off its centre.
    Tap(Screen(110, 10));
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->releases, 1);
    EXPECT_EQ(counter->taps, 1);
    Tap(Screen(0, 0)); // between the two
    EXPECT_EQ(counter->taps, 1);
}

TEST_F(UiRouterTest, ThresholdSeparatesTapFromDragAndScalesWithDensity) {
    struct Case {
        float density;
        float move; // screen pixels
        bool tap;
    };
    // The limit is 8 pixels times the density and still counts as a tap when met exactly: 16
    // pixels at density 2 tap, 17 drag.
    const Case cases[] = {{1, 8, true}, {1, 8.5f, false}, {2, 16, true}, {2, 17, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "density " << c.density << " move " << c.move);
        engine.SetDisplayDensity(c.density);
        GameObject* item = Box("Item", 0, 0, 100, 100);
        auto* counter = item->AddComponent<TapCounter>();
        auto* drag = item->AddComponent<RecordingItem>();
        Frames(1);
        // A single step brings the whole movement in one frame, so the item must also make up the
        // part that lay within the threshold: 8.5 pixels, not 0.5.
        DragFinger(Screen(0, 0), Screen(c.move, 0), 1);
        EXPECT_EQ(counter->taps, c.tap ? 1 : 0);
        EXPECT_EQ(drag->calls.empty(), c.tap);
        if (!c.tap) {
            // The item followed the finger by the whole movement, release hook last.
            EXPECT_FLOAT_EQ(item->Position().x, c.move);
            EXPECT_EQ(drag->calls.back(), "release");
        }
        // The next case puts its item in the same place, so this one has to be gone before the
        // next touch.
        engine.Destroy(item);
        Frames(1);
    }
}

TEST_F(UiRouterTest, TopmostWidgetDepthWinsOverlappingColliders) {
    GameObject* low = Box("Low", 0, 0, 100, 100, 5);
    GameObject* high = Box("High", 0, 0, 100, 100, 7);
    Box("Later", 0, 0, 100, 100, 6); // created last but drawn below High
    Frames(1);
    EXPECT_EQ(router.Raycast(engine, Screen(0, 0)), high);
    // The order is now Later 6, Low 5, High 1. No frame runs before the next ray, so the depth
    // must be read at the time of asking.
    high->GetComponent<Sprite>()->depth = 1;
    EXPECT_EQ(router.Raycast(engine, Screen(0, 0))->Name(), "Later");
    (void)low;
}

TEST_F(UiRouterTest, UpperCameraDecidesAndCullingMaskFilters) {
    GameObject* boardCam = engine.CreateObject("BoardCamera");
    auto* board = boardCam->AddComponent<Camera>();
    board->orthographicSize = 480;
    board->uiEvents = true;
    // This camera sees layer 1 alone and the interface camera layer 5 alone, so the tower and the
    // card are each hit through a different camera.
    board->cullingMask = 1u << 1;
    board->SetDepth(-1);
    camera->cullingMask = 1u << 5;
    GameObject* tower = Box("Tower", 0, 0, 100, 100, 100);
    tower->SetLayer(1);
    GameObject* card = Box("Card", 0, 0, 100, 100, 0);
    card->SetLayer(5);
    Frames(1);
    // The interface camera is above the board camera, whatever the widget depths.
    EXPECT_EQ(router.Raycast(engine, Screen(0, 0)), card);
    // With the card gone the upper camera finds nothing on its layer, and the ray goes on to the
    // board camera below.
    card->SetActive(false);
    EXPECT_EQ(router.Raycast(engine, Screen(0, 0)), tower);
}

TEST_F(UiRouterTest, DisabledButtonAndDisabledColliderTakeNoTap) {
    GameObject* under = Box("Under", 0, 0, 200, 200, 0);
    auto* underCounter = under->AddComponent<TapCounter>();
    GameObject* top = Box("Top", 0, 0, 100, 100, 1);
    auto* topCounter = top->AddComponent<TapCounter>();
    auto* button = top->AddComponent<Button>();
    int clicks = 0;
    button->AddOnClick([&] { ++clicks; });
    Frames(1);

    Tap(Screen(0, 0));
    EXPECT_EQ(topCounter->taps, 1);
    EXPECT_EQ(clicks, 1);

    // A disabled button still covers what is beneath but takes no tap.
    button->SetIsEnabled(false);
    Tap(Screen(0, 0));
    EXPECT_EQ(topCounter->taps, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(underCounter->taps, 0);
    // The press still reaches the disabled button's object, so there are two by now, one for each
    // touch; just the tap and the click are held back.
    EXPECT_EQ(topCounter->presses, 2);

    // A disabled collider is not hit at all: the tap goes through to what lies beneath.
    button->SetIsEnabled(true);
    top->GetComponent<Collider2D>()->SetEnabled(false);
    Tap(Screen(0, 0));
    EXPECT_EQ(topCounter->taps, 1);
    EXPECT_EQ(underCounter->taps, 1);
}

TEST_F(UiRouterTest, ButtonShadesItsOwnColourWhilePressedOrDisabled) {
    GameObject* o = Box("Button", 0, 0, 100, 100);
    auto* sprite = o->GetComponent<Sprite>();
    sprite->color = Color::FromHex("2080C0");
    auto* button = o->AddComponent<Button>();
    button->disabledColor = Color::FromHex("80808080");
    Frames(1);
    EXPECT_EQ(sprite->color.ToHex(), "2080C0FF"); // the authored colour stays
    button->SetIsEnabled(false);
    // The disabled colour multiplies the authored one, alpha included: 80 hex is about 0.502, so
    // 20 becomes 10, 80 becomes 40, C0 becomes 60 and FF becomes 80. The adjacent literals join
    // into one string of eight digits.
    EXPECT_EQ(sprite->color.ToHex(), "104060"
                                     "80");
    button->SetIsEnabled(true);
    engine.GetInput().PushTouchDown(0, Screen(0, 0));
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_NE(sprite->color, Color::FromHex("2080C0"));
    engine.GetInput().PushTouchUp(0, Screen(0, 0));
    Frames(1);
    // The shade is taken from the stored authored colour, so pressing and disabling leave no trace
    // once they end.
    EXPECT_EQ(sprite->color.ToHex(), "2080C0FF");
}

TEST_F(UiRouterTest, OnClickKeyedCallbacksAreAddedOnceAndRemovable) {
    GameObject* top = Box("Button", 0, 0, 100, 100);
    auto* button = top->AddComponent<Button>();
    int clicks = 0;
    EXPECT_TRUE(button->AddOnClick("open", [&] { ++clicks; }));
    EXPECT_FALSE(button->AddOnClick("open", [&] { ++clicks; }));
    Frames(1);
    Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
    button->RemoveOnClick("open");
    Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
}

// Sets an item on its home at x -200 and a container at x 200 whose occupant covers x 175 to 225.
// The item's depth of 10 puts it above both of them, so its collider would be hit first if it
// stayed on during a drag.
class DropTest : public UiHarness {
protected:
    DropTest() {
        home = engine.CreateObject("Home");
        home->SetPosition({-200, 0, 0});
        item = Box("Item", 0, 0, 0, 0, 10, home);
        // `Box` has placed the item at the world origin, so it is moved onto its home here.
        item->SetPosition({-200, 0, 0});
        item->GetComponent<BoxCollider2D>()->size = {60, 60};
        drag = item->AddComponent<RecordingItem>();
        container = Box("Container", 200, 0, 150, 150, 1);
        container->AddComponent<DropContainer>();
        // A child of the container (a tower on a slot) covers its middle.
        child = Box("Occupant", 200, 0, 50, 50, 2, container);
        Frames(1);
    }
    GameObject* home = nullptr;
    GameObject* item = nullptr;
    RecordingItem* drag = nullptr;
    GameObject* container = nullptr;
    GameObject* child = nullptr;
};

TEST_F(DropTest, DropOverAChildOfAContainerGoesIntoTheContainer) {
    DragFinger(Screen(-200, 0), Screen(200, 0));
    // The occupant's depth 2 beats the container's 1, so the hook is given the child, and the
    // container is found through the child's parent.
    EXPECT_EQ(drag->surface, child);
    EXPECT_EQ(item->Parent(), container);
    EXPECT_EQ(drag->DragStartParent(), home);
    EXPECT_NEAR(item->Position().x, 200, 1e-3);
    EXPECT_TRUE(item->GetComponent<Collider2D>()->Enabled()); // back on after the drop
    EXPECT_FALSE(drag->IsDragging());
}

TEST_F(DropTest, DropOverNothingGoesBackToTheOldParent) {
    item->SetParent(nullptr);
    item->SetParent(home); // the parent before the drag is what counts
    // World (0, 300) lies outside every collider of the fixture, so the release has no surface.
    DragFinger(Screen(-200, 0), Screen(0, 300));
    EXPECT_EQ(drag->surface, nullptr);
    EXPECT_EQ(item->Parent(), home);
    EXPECT_EQ(drag->calls.front(), "start");
}

TEST_F(DropTest, ColliderIsOffWhileDraggedAndADisabledColliderTakesNoDrop) {
    Input& in = engine.GetInput();
    in.PushTouchDown(0, Screen(-200, 0));
    Frames(1);
    in.PushTouchMove(0, Screen(-150, 0));
    Frames(1);
    EXPECT_TRUE(drag->IsDragging());
    // Switched off for the drag so that the ray at the finger finds what lies under the item and
    // not the item itself.
    EXPECT_FALSE(item->GetComponent<Collider2D>()->Enabled());
    // The container and its occupant switch their colliders off (a slot out of view).
    container->GetComponent<Collider2D>()->SetEnabled(false);
    child->GetComponent<Collider2D>()->SetEnabled(false);
    in.PushTouchMove(0, Screen(200, 0));
    Frames(1);
    in.PushTouchUp(0, Screen(200, 0));
    Frames(1);
    EXPECT_EQ(drag->surface, nullptr);
    EXPECT_EQ(item->Parent(), home);
}

TEST_F(DropTest, NotDraggableItemTapsAndTwoFingersNeverDrag) {
    drag->draggable = false;
    // A path that would be a full drag into the container; with `draggable` off none of the three
    // hooks runs and the parent stays.
    DragFinger(Screen(-200, 0), Screen(200, 0));
    EXPECT_TRUE(drag->calls.empty());
    EXPECT_EQ(item->Parent(), home);

    drag->draggable = true;
    Input& in = engine.GetInput();
    in.PushTouchDown(0, Screen(-200, 0));
    in.PushTouchDown(1, Screen(300, 300));
    Frames(1);
    // Both fingers go far beyond the threshold in the same frame, yet the item must not start to
    // move.
    in.PushTouchMove(0, Screen(100, 0));
    in.PushTouchMove(1, Screen(350, 350));
    Frames(1);
    in.PushTouchUp(1, Screen(350, 350));
    Frames(1);
    in.PushTouchMove(0, Screen(200, 0)); // one finger left: still a pinch's finger
    Frames(1);
    in.PushTouchUp(0, Screen(200, 0));
    Frames(1);
    EXPECT_TRUE(drag->calls.empty());
    EXPECT_EQ(item->Parent(), home);
}

TEST_F(DropTest, DeactivatedMidDragEndsTheDragWithoutARelease) {
    Input& in = engine.GetInput();
    in.PushTouchDown(0, Screen(-200, 0));
    Frames(1);
    in.PushTouchMove(0, Screen(0, 0));
    Frames(1);
    ASSERT_TRUE(drag->IsDragging());
    // Deactivating has to end the drag and give the collider back at once, since the checks that
    // follow run before another frame.
    item->SetActive(false);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_TRUE(item->GetComponent<Collider2D>()->Enabled());
    item->SetActive(true);
    // The same finger goes on moving over the item's restored state, which must not pick the drag
    // up again.
    in.PushTouchMove(0, Screen(100, 0));
    Frames(1);
    EXPECT_EQ(router.DraggedItem(0), nullptr); // the router let go of it
    in.PushTouchUp(0, Screen(200, 0));
    Frames(1);
    // The finger was lifted over the container, but a drag that was cut short gives no release, so
    // nothing is dropped there.
    EXPECT_EQ(std::count(drag->calls.begin(), drag->calls.end(), "release"), 0);
}

TEST_F(DropTest, MoveFactorScalesTheFingerMovementInInterfaceUnits) {
    // An interface camera twice the size: a finger pixel is two world units.
    camera->orthographicSize = 960;
    drag->moveFactor = 0.5f;
    // World (-200, 0) is now screen (170, 480).
    DragFinger({170, 480}, {270, 480});
    // 100 pixels make 200 world units, halved by the factor: the item ends at -100. It was let go
    // over nothing and stays where it was released, since going home changes the parent and not
    // the place.
    EXPECT_NEAR(item->Position().x, -200 + 100 * 2 * 0.5f, 1e-3);
}

} // namespace
} // namespace mk::test
