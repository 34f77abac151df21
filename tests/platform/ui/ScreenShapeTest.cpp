// The screen's shape: the game area within its limits, the design frame grown into a taller or
// wider screen, the cameras that keep that frame in view and the anchors that hold the
// interface at the screen's edges.
#include "platform/EngineHarness.h"

#include "platform/physics/Collider2D.h"
#include "platform/ui/Camera.h"
#include "platform/ui/ScreenAnchor.h"
#include "platform/ui/ScreenShape.h"
#include "platform/ui/Sprite.h"

namespace mk::test {
namespace {

// A 9:16 frame, 0.5625 wide for each unit of height; every expected size below follows from it.
constexpr Vector2 kDesign{1125, 2000};

// The side that is short for the screen's shape is enlarged and the other kept. At 1080x2400 the
// height becomes 1125 * 2400 / 1080 = 2500; at 1920x1080 the width becomes 2000 * 1920 / 1080 =
// 3555.56. Only the ratio counts, so doubling the screen changes nothing, and an empty screen
// gives back the design itself instead of dividing by zero.
TEST(ScreenShapeTest, TheDesignFrameGrowsInTheScreensLongDirectionOnly) {
    struct Case {
        const char* name;
        Vector2 screen;
        Vector2 grown;
    };
    const Case cases[] = {
        {"the design's shape", {540, 960}, {1125, 2000}},
        {"twice as large", {1080, 1920}, {1125, 2000}},
        {"a 20:9 phone: more height", {1080, 2400}, {1125, 2500}},
        {"landscape: more width", {1920, 1080}, {3555.5557f, 2000}},
        {"a square", {1000, 1000}, {2000, 2000}},
        {"no screen", {0, 0}, {1125, 2000}},
    };
    for (const Case& c : cases) {
        const Vector2 g = ScreenShape::Grown(kDesign, c.screen);
        EXPECT_NEAR(g.x, c.grown.x, 0.01f) << c.name;
        EXPECT_NEAR(g.y, c.grown.y, 0.01f) << c.name;
    }
}

// The limits are a ratio of 22:9 in either direction. A 900x3000 screen keeps 900 * 22 / 9 = 2200
// rows, and the 800 left over are split into 400 above and 400 below. 4400x900 does the same
// sideways, with 1100 on each side. A screen without width gives an empty area.
TEST(ScreenShapeTest, TheGameAreaIsTheWholeScreenWithinTheLimitsAndCentredPastThem) {
    using A = ScreenShape::Area;
    EXPECT_EQ(ScreenShape::GameArea(1080, 2400), (A{0, 0, 1080, 2400}));
    EXPECT_EQ(ScreenShape::GameArea(1920, 1080), (A{0, 0, 1920, 1080}));
    // Exactly at the limits: no bar yet.
    EXPECT_EQ(ScreenShape::GameArea(900, 2200), (A{0, 0, 900, 2200}));
    EXPECT_EQ(ScreenShape::GameArea(2200, 900), (A{0, 0, 2200, 900}));
    EXPECT_EQ(ScreenShape::GameArea(900, 3000), (A{0, 400, 900, 2200}));
    EXPECT_EQ(ScreenShape::GameArea(4400, 900), (A{1100, 0, 2200, 900}));
    EXPECT_EQ(ScreenShape::GameArea(0, 900), A{});
}

class ShapedScreenTest : public EngineHarness {
protected:
    // A designAspect of 0 turns the frame keeping off: such a camera holds its orthographicSize on
    // every screen.
    Camera* MakeCamera(float designAspect) {
        Camera* c = engine.CreateObject("Camera")->AddComponent<Camera>();
        c->orthographicSize = 1000;
        c->designAspect = designAspect;
        return c;
    }
};

TEST_F(ShapedScreenTest, ACameraWithADesignShapeKeepsItsFrameWholeAndMapsTapsToWhatItDraws) {
    Camera* kept = MakeCamera(9.0f / 16);
    Camera* plain = MakeCamera(0);
    struct Case {
        const char* name;
        Vector2 screen;
        Rect keptView;
        float plainHalfHeight;
    };
    // The kept frame is 1125x2000 units. On the 20:9 phone the width must stay 562.5 to each side,
    // so the half height becomes 562.5 * 2400 / 1080 = 1250. In landscape the height already fits
    // and the half width grows to 1000 * 1920 / 1080 = 1777.78. The plain camera stays at 1000 and
    // so shows less width on the phone.
    const Case cases[] = {
        {"the design's shape", {540, 960}, {-562.5f, -1000, 562.5f, 1000}, 1000},
        {"a 20:9 phone", {1080, 2400}, {-562.5f, -1250, 562.5f, 1250}, 1000},
        {"landscape", {1920, 1080}, {-1777.78f, -1000, 1777.78f, 1000}, 1000},
    };
    for (const Case& c : cases) {
        const Rect v = kept->WorldView(c.screen);
        EXPECT_NEAR(v.minX, c.keptView.minX, 0.01f) << c.name;
        EXPECT_NEAR(v.maxY, c.keptView.maxY, 0.01f) << c.name;
        EXPECT_NEAR(v.minY, c.keptView.minY, 0.01f) << c.name;
        EXPECT_NEAR(plain->HalfHeight(c.screen), c.plainHalfHeight, 0.01f) << c.name;
        // A screen corner maps to the view's corner and back.
        const Vector2 topLeft = kept->ScreenToWorld({0, 0}, c.screen);
        EXPECT_NEAR(topLeft.x, v.minX, 0.01f) << c.name;
        EXPECT_NEAR(topLeft.y, v.maxY, 0.01f) << c.name;
        // A point off both axes shows a swapped sign or a wrong scale that the corner might hide:
        // on the phone it lies at pixel (636, 1392), 0.96 pixels to the unit.
        const Vector2 back = kept->WorldToScreen({100, -200}, c.screen);
        const Vector2 world = kept->ScreenToWorld(back, c.screen);
        EXPECT_NEAR(world.x, 100, 0.01f) << c.name;
        EXPECT_NEAR(world.y, -200, 0.01f) << c.name;
    }
}

TEST_F(ShapedScreenTest, AnchorsFollowTheScreensEdgesAndScreenWideWidgetsGrowWithIt) {
    engine.SetScreenSize({540, 960});
    // Sprite and collider start at the same design-wide size, so the test can tell whether the
    // touch area grows together with the picture.
    auto anchored = [&](const char* name, Vector2 at, uint8_t edges, bool growW, bool growH) {
        GameObject* o = engine.CreateObject(name);
        o->SetLocalPosition({at.x, at.y, 0});
        o->AddComponent<Sprite>()->size = {kDesign.x, 100};
        o->AddComponent<BoxCollider2D>()->size = {kDesign.x, 100};
        ScreenAnchor* a = o->AddComponent<ScreenAnchor>();
        a->edges = edges;
        a->growWidth = growW;
        a->growHeight = growH;
        a->design = kDesign;
        return o;
    };
    GameObject* top = anchored("Top", {0, 930}, ScreenAnchor::Top, true, false);
    GameObject* corner =
        anchored("Corner", {-400, -900}, ScreenAnchor::Bottom | ScreenAnchor::Left, false, false);
    GameObject* middle = anchored("Middle", {10, 20}, ScreenAnchor::Centre, false, false);
    Frames(1);
    EXPECT_FLOAT_EQ(top->LocalPosition().y, 930) << "the design's shape moves nothing";
    EXPECT_FLOAT_EQ(top->GetComponent<Sprite>()->size.x, kDesign.x);

    // A 20:9 phone: 500 more units of height, 250 of them above the design frame.
    engine.SetScreenSize({1080, 2400});
    Frames(1);
    EXPECT_FLOAT_EQ(top->LocalPosition().y, 1180);
    // The bottom anchor moves down by the same 250 units. The left edge has not moved, since the
    // width did not grow, so x stays at -400.
    EXPECT_FLOAT_EQ(corner->LocalPosition().y, -1150);
    EXPECT_FLOAT_EQ(corner->LocalPosition().x, -400);
    EXPECT_FLOAT_EQ(middle->LocalPosition().y, 20);
    EXPECT_FLOAT_EQ(top->GetComponent<Sprite>()->size.x, kDesign.x) << "no wider";

    // Another mover's offset stays when the screen turns to landscape.
    top->SetLocalPosition({0, top->LocalPosition().y - 30, 0});
    engine.SetScreenSize({1920, 1080});
    Frames(1);
    // 3555.56 - 1125 = 2430.56 units, half of them on each side of the frame.
    const float extraWidth = kDesign.y * 1920 / 1080 - kDesign.x;
    // The anchor takes back only its own 250 units: 1150 - 250 = 900. Setting the laid out 930
    // again would wipe out the other mover's 30.
    EXPECT_FLOAT_EQ(top->LocalPosition().y, 900);
    EXPECT_NEAR(top->GetComponent<Sprite>()->size.x, kDesign.x + extraWidth, 0.01f);
    EXPECT_NEAR(top->GetComponent<BoxCollider2D>()->size.x, kDesign.x + extraWidth, 0.01f);
    EXPECT_FLOAT_EQ(top->GetComponent<Sprite>()->size.y, 100) << "grows in width only";
    // The left edge moves out by half the extra width, 1215.28 units, and the object with it.
    EXPECT_NEAR(corner->LocalPosition().x, -400 - extraWidth / 2, 0.01f);
    EXPECT_FLOAT_EQ(corner->LocalPosition().y, -900);

    // Back to the design's shape: everything where it was laid out.
    engine.SetScreenSize({540, 960});
    Frames(1);
    // Still 30 below the laid out 930, because that offset belongs to the other mover.
    EXPECT_FLOAT_EQ(top->LocalPosition().y, 900);
    EXPECT_NEAR(top->GetComponent<Sprite>()->size.x, kDesign.x, 0.01f);
    EXPECT_NEAR(corner->LocalPosition().x, -400, 0.01f);
}

TEST_F(ShapedScreenTest, AnAnchorSwitchedOnLaterTakesTheScreenBeforeItIsDrawn) {
    engine.SetScreenSize({1080, 2400});
    GameObject* popup = engine.CreateObject("Popup");
    // Switched off before the child exists, so the anchor is not active in the frame that runs
    // below.
    popup->SetActive(false);
    GameObject* dim = engine.CreateObject("Dim", popup);
    dim->AddComponent<Sprite>()->size = kDesign;
    ScreenAnchor* a = dim->AddComponent<ScreenAnchor>();
    a->growWidth = true;
    a->growHeight = true;
    a->design = kDesign;
    Frames(1);
    popup->SetActive(true); // as a tap's handler opens a popup, mid-frame
    // Read with no frame in between: switching on must itself fit the size, or the popup could be
    // drawn once at 2000 units on a screen that shows 2500.
    EXPECT_FLOAT_EQ(dim->GetComponent<Sprite>()->size.y, 2500);
}

} // namespace
} // namespace mk::test
