/*
 * Drives a camera and a few 100-unit pictures through whole engine frames and checks when
 * visibility callbacks arrive, how screen and world points map, and in what order cameras are
 * kept. The fixture supplies one camera that sees a single layer; a counting component on a
 * picture's object records what it was told. A test changes a position, layer, size or switch,
 * runs a frame and then compares counts, because the callbacks are checked after the frame that
 * follows a change. The visibility system's awake count shows which pictures are judged every
 * frame.
 */
#include "platform/EngineHarness.h"

#include "platform/ui/Camera.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Visual.h"

#include <functional>
#include <vector>

namespace mk::test {
namespace {

// Counts callbacks instead of storing a flag, so a repeated or missing event shows up as well as a
// wrong final state.
class SeenCounter : public Component {
public:
    int visible = 0;
    int invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

class CameraTest : public EngineHarness {
protected:
    void SetUp() override {
        engine.SetScreenSize({540, 960});
        GameObject* camObject = engine.CreateObject("BoardCamera");
        camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 1000; // sees x in [-562.5, 562.5], y in [-1000, 1000]
        // Only bit 8 is set, which is why Piece puts its objects on layer 8 unless told otherwise.
        camera->cullingMask = 1u << 8;
    }
    GameObject* Piece(Vector2 at, int layer = 8) {
        GameObject* o = engine.CreateObject("Piece");
        o->SetLayer(layer);
        o->SetPosition({at.x, at.y, 0});
        // A 100-unit square reaches 50 units to each side of its position, the margin the edge
        // tests count on.
        o->AddComponent<Visual>()->size = {100, 100};
        return o;
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, VisibilityEventsComeOnEnteringAndLeavingTheView) {
    GameObject* piece = Piece({0, 0});
    auto* seen = piece->AddComponent<SeenCounter>();
    Frames(1);
    EXPECT_EQ(seen->visible, 1);

    // The left edge is at 611.5 - 50 = 561.5, one unit inside the view's edge at 562.5.
    piece->SetPosition({562.5f + 49, 0, 0}); // still overlaps the right edge
    Frames(1);
    EXPECT_EQ(seen->invisible, 0);
    // Two units further the left edge is at 563.5, past 562.5, so nothing overlaps any more.
    piece->SetPosition({562.5f + 51, 0, 0});
    Frames(1);
    EXPECT_EQ(seen->invisible, 1);

    // The view now spans x 37.5 to 1162.5 and the piece at 613.5 is inside it without having moved
    // itself.
    camera->Owner().SetPosition({600, 0, 0}); // the camera moves onto it
    Frames(1);
    EXPECT_EQ(seen->visible, 2);
    piece->SetActive(false); // switched off: it leaves every view
    Frames(1);
    EXPECT_EQ(seen->invisible, 2);
}

// A visual is judged again only when something its judgement came from changed: each such
// change must still be seen at the next frame.
TEST_F(CameraTest, AVisualIsJudgedAgainWhenItsObjectItsShapeOrACameraChanges) {
    GameObject* holder = engine.CreateObject("Holder");
    GameObject* piece = engine.CreateObject("Piece", holder);
    piece->SetLayer(8);
    // The left edge starts at 650, outside the view's 562.5, so the first case has to bring it in.
    piece->SetLocalPosition({700, 0, 0});
    auto* picture = piece->AddComponent<Sprite>();
    picture->size = {100, 100};
    auto* seen = piece->AddComponent<SeenCounter>();
    Frames(2);
    ASSERT_EQ(seen->visible, 0);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool visibleAfter;
    };
    // The cases run in order and each starts from the state the last one left. The parent's move
    // puts the piece at x 500. With the camera at 3000 the view begins at 2437.5; zoomed out to
    // 5000 it begins at 187.5 and takes the piece in. A width of 5200 reaches from -2100 to 3100,
    // and pivot x 1 then puts the right edge back at 500.
    const std::vector<Case> cases = {
        {"its parent moves it into view",
         [&] {
             holder->SetPosition({-200, 0, 0});
         },
         true},
        {"its layer leaves the camera's mask", [&] { piece->SetLayer(9); }, false},
        {"its layer comes back", [&] { piece->SetLayer(8); }, true},
        {"the camera looks away",
         [&] {
             camera->Owner().SetPosition({3000, 0, 0});
         },
         false},
        {"the camera zooms out over it", [&] { camera->orthographicSize = 5000; }, true},
        {"the mask stops taking its layer", [&] { camera->cullingMask = 1u << 3; }, false},
        {"the mask takes it again", [&] { camera->cullingMask = 1u << 8; }, true},
        {"the camera zooms in", [&] { camera->orthographicSize = 1000; }, false},
        {"its size reaches into view",
         [&] {
             picture->size = {5200, 100};
         },
         true},
        {"its pivot moves it out again",
         [&] {
             picture->pivot = {1.0f, 0.5f};
         },
         false},
    };
    // Totals are carried from case to case, so each change must add exactly one event of the
    // expected kind and none of the other.
    int visible = seen->visible;
    int invisible = seen->invisible;
    for (const Case& c : cases) {
        c.change();
        Frames(1);
        (c.visibleAfter ? visible : invisible) += 1;
        EXPECT_EQ(seen->visible, visible) << c.what;
        EXPECT_EQ(seen->invisible, invisible) << c.what;
        Frames(2); // and nothing more while nothing changes
        EXPECT_EQ(seen->visible + seen->invisible, visible + invisible) << c.what;
    }
}

TEST_F(CameraTest, SwitchedOffVisualsAreNotJudgedUntilSwitchedOnAgain) {
    GameObject* piece = Piece({0, 0});
    auto* seen = piece->AddComponent<SeenCounter>();
    GameObject* parked = Piece({0, 0});
    // Parked before the first frame, so it is never counted awake although it stands in the middle
    // of the view.
    parked->SetActive(false); // a pooled object waiting in its pool
    Frames(1);
    EXPECT_EQ(engine.Visibility().AwakeCount(), 1u);

    // Switched off while seen: it still hears that it left the view, then sleeps.
    piece->SetActive(false);
    Frames(1);
    EXPECT_EQ(seen->invisible, 1);
    EXPECT_EQ(engine.Visibility().AwakeCount(), 0u);
    Frames(2);
    EXPECT_EQ(seen->invisible, 1);

    // Switched on again, by its object or by the visual itself, it is judged at once.
    piece->SetActive(true);
    Frames(1);
    EXPECT_EQ(seen->visible, 2);
    // Only the visual is switched off here; the object and its counter stay active.
    piece->GetComponent<Visual>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(seen->invisible, 2);
    piece->GetComponent<Visual>()->SetEnabled(true);
    parked->SetActive(true);
    Frames(1);
    EXPECT_EQ(seen->visible, 3);
    // Nobody listens to the parked piece: it is not judged every frame, yet answers when asked.
    EXPECT_EQ(engine.Visibility().AwakeCount(), 1u);
    EXPECT_TRUE(parked->GetComponent<Visual>()->IsVisible());
    // No frame runs between the move and the question, so the answer must come from the present
    // position and not from the last frame's judgement.
    parked->SetPosition({5000, 0, 0});
    EXPECT_FALSE(parked->GetComponent<Visual>()->IsVisible());
}

TEST_F(CameraTest, AListenerAddedToAShownPictureHearsFromThenOn) {
    GameObject* piece = Piece({0, 0});
    Frames(2);
    // The picture is on screen but has no listener, so nothing needs judging each frame.
    EXPECT_EQ(engine.Visibility().AwakeCount(), 0u);
    // The picture was already in view when the counter joined, yet the counter must still get its
    // first visible event; otherwise it would wait for a change that may not come.
    auto* seen = piece->AddComponent<SeenCounter>();
    Frames(1);
    EXPECT_EQ(seen->visible, 1);
    piece->SetPosition({5000, 0, 0});
    Frames(1);
    EXPECT_EQ(seen->invisible, 1);
}

TEST_F(CameraTest, ACameraSeesOnlyItsLayers) {
    GameObject* ui = Piece({0, 0}, 5);
    auto* seen = ui->AddComponent<SeenCounter>();
    Frames(2);
    EXPECT_EQ(seen->visible, 0);
    // Adds layer 5 and keeps layer 8; the piece has not moved, so the mask alone makes it visible.
    camera->cullingMask |= 1u << 5;
    Frames(1);
    EXPECT_EQ(seen->visible, 1);
}

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
    camera->Owner().SetPosition({100, 200, 0});
    Vector2 screen = engine.ScreenSize();
    // The middle of the 540x960 screen is the camera's own position, whatever the zoom.
    EXPECT_EQ(camera->ScreenToWorld({270, 480}, screen), (Vector2{100, 200}));
    // One pixel is 1000 / 480 units, so 270 pixels left is 562.5 units. Screen y runs down and
    // world y up, so the top row maps to 200 + 1000.
    Vector2 topLeft = camera->ScreenToWorld({0, 0}, screen);
    EXPECT_FLOAT_EQ(topLeft.x, 100 - 562.5f);
    EXPECT_FLOAT_EQ(topLeft.y, 200 + 1000);
    Vector2 back = camera->WorldToScreen(topLeft, screen);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(CameraTest, CamerasAreKeptInDrawOrder) {
    auto* ui = engine.CreateObject("UiCamera")->AddComponent<Camera>();
    ui->SetDepth(5);
    auto* back = engine.CreateObject("Backdrop")->AddComponent<Camera>();
    back->SetDepth(-1);
    // Lowest depth first. The fixture's camera was created first and keeps its default depth, so
    // the order comes from depth and not from creation.
    EXPECT_EQ(engine.Cameras(), (std::vector<Camera*>{back, camera, ui}));
    engine.Destroy(&back->Owner());
    // The list is compared after a frame, once the destruction has been carried out.
    Frames(1);
    EXPECT_EQ(engine.Cameras(), (std::vector<Camera*>{camera, ui}));
}

} // namespace
} // namespace mk::test
