/*
 * Checks colour parsing and the geometry of widgets: local rectangle, world corners and bounds,
 * inherited alpha and the filled part of a progress bar. The widget tests build a bare engine and
 * never step it, so positions, sizes and bounds have to be right as soon as they are asked for.
 * The expected numbers follow from pivot, size, scale, rotation and parent, applied in that order.
 */
#include "platform/ui/Widget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/ProgressBar.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(ColorTest, ReadsSixAndEightDigitHexAndRefusesTheRest) {
    Color red = Color::FromHex("FF5151");
    EXPECT_FLOAT_EQ(red.r, 1);
    EXPECT_FLOAT_EQ(red.g, 81.0f / 255);
    EXPECT_FLOAT_EQ(red.a, 1);
    EXPECT_EQ(red.ToHex(), "FF5151FF");
    EXPECT_FLOAT_EQ(Color::FromHex("#00000080").a, 128.0f / 255);
    EXPECT_EQ(Color::FromHex("ff5151"), red);
    // Wrong lengths, a letter outside the hex digits, a sign and a space. "+F5151" has six
    // characters, so a check of the length alone would let it through.
    for (const char* bad : {"", "FF515", "FF51511", "GG5151", "+F5151", "FF 5151"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Color::TryFromHex(bad).has_value());
        EXPECT_EQ(Color::FromHex(bad), Color::White());
    }
}

TEST(WidgetTest, GeometryHonoursPivotScaleRotationAndParentAlpha) {
    Engine engine;
    GameObject* root = engine.CreateObject("Popup");
    auto* panel = root->AddComponent<Widget>();
    panel->alpha = 0.5f;
    root->SetLocalScale({2, 2, 1});
    GameObject* o = engine.CreateObject("Bar", root);
    o->SetLocalPosition({10, 0, 0});
    auto* bar = o->AddComponent<ProgressBar>();
    bar->size = {100, 20};
    bar->pivot = {0, 1}; // top-left corner at the object
    bar->color.a = 0.5f;

    Rect local = bar->LocalRect();
    EXPECT_EQ(local.minX, 0);
    EXPECT_EQ(local.maxY, 0);
    EXPECT_EQ(local.minY, -20);
    // The parent doubles everything: the left edge is 10 * 2 = 20, the right one (10 + 100) * 2 =
    // 220 and the bottom -20 * 2 = -40.
    Rect world = bar->WorldBounds();
    EXPECT_FLOAT_EQ(world.minX, 20);
    EXPECT_FLOAT_EQ(world.maxX, 220);
    EXPECT_FLOAT_EQ(world.minY, -40);
    // The bar's own 0.5 times the parent panel's 0.5.
    EXPECT_FLOAT_EQ(bar->FinalAlpha(), 0.25f);

    root->SetLocalRotation(90); // a quarter turn: the bar now hangs to the left of x=0
    auto corners = bar->WorldCorners();
    // In the root's space the corner is (10, -20), doubled (20, -40); a quarter turn takes (x, y)
    // to (-y, x), which gives (40, 20).
    EXPECT_NEAR(corners[0].x, 40, 1e-3); // bottom-left corner (0,-20) scaled and turned
    EXPECT_NEAR(corners[0].y, 20, 1e-3);
    EXPECT_NEAR(bar->WorldBounds().maxY, 220, 1e-3);

    // Values above 1 are held at 1, so the bar can't fill beyond its frame.
    bar->SetValue(1.5f);
    EXPECT_EQ(bar->Value(), 1);
    bar->SetValue(0.25f);
    // The filled part grows from the left edge: a quarter of the width 100.
    EXPECT_FLOAT_EQ(bar->ForegroundLocalRect().maxX, 25);
}

// The world bounds are kept between asks, so every change they come from must show at the
// next ask: the widget's own move, turn and scale, a move of its parent, a new parent, its
// size and its pivot.
TEST(WidgetTest, WorldBoundsFollowEveryChangeTheyComeFrom) {
    Engine engine;
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* other = engine.CreateObject("Other");
    other->SetLocalPosition({1000, 0, 0});
    GameObject* o = engine.CreateObject("Picture", parent);
    auto* w = o->AddComponent<Widget>();
    w->size = {10, 20};
    struct Case {
        const char* what;
        void (*change)(GameObject& parent, GameObject& other, GameObject& o, Widget& w);
        Rect expected;
    };
    // The steps build on one another, so their order matters: every expected rectangle includes
    // the changes made by the rows above it.
    const Case cases[] = {
        {"as made", [](GameObject&, GameObject&, GameObject&, Widget&) {}, {-5, -10, 5, 10}},
        {"own move",
         [](GameObject&, GameObject&, GameObject& o, Widget&) {
             o.SetLocalPosition({100, 0, 0});
         },
         {95, -10, 105, 10}},
        {"parent move",
         [](GameObject& p, GameObject&, GameObject&, Widget&) {
             p.SetLocalPosition({0, 50, 0});
         },
         {95, 40, 105, 60}},
        {"own scale",
         [](GameObject&, GameObject&, GameObject& o, Widget&) {
             // Doubles the width to 20, the same as the height. The box is then a square around
             // (100, 50), so the quarter turn in the next row keeps the same bounds.
             o.SetLocalScale({2, 1, 1});
         },
         {90, 40, 110, 60}},
        {"own turn",
         [](GameObject&, GameObject&, GameObject& o, Widget&) { o.SetLocalRotation(90); },
         {90, 40, 110, 60}},
        {"size",
         [](GameObject&, GameObject&, GameObject& o, Widget& w) {
             // Turn and scale are undone first, so the new size alone sets the bounds: 100 plus
             // and minus 20, 50 plus and minus 10.
             o.SetLocalRotation(0);
             o.SetLocalScale({1, 1, 1});
             w.size = {40, 20};
         },
         {80, 40, 120, 60}},
        {"pivot",
         [](GameObject&, GameObject&, GameObject&, Widget& w) {
             // The object's position is now the lower left corner, and the box reaches from (100,
             // 50) to (140, 70).
             w.pivot = {0, 0};
         },
         {100, 50, 140, 70}},
        {"new parent",
         [](GameObject&, GameObject& other, GameObject& o, Widget&) {
             // The local position (100, 0) is kept and the world place is not, so the box moves to
             // 1000 + 100 and loses the old parent's 50 in y.
             o.SetParent(&other, KeepWorld::No);
         },
         {1100, 0, 1140, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*parent, *other, *o, *w);
        // Asking on every pass also fills the kept bounds before the next change, which is what
        // the unchanged first row is for.
        const Rect b = w->WorldBounds();
        EXPECT_NEAR(b.minX, c.expected.minX, 1e-3f);
        EXPECT_NEAR(b.minY, c.expected.minY, 1e-3f);
        EXPECT_NEAR(b.maxX, c.expected.maxX, 1e-3f);
        EXPECT_NEAR(b.maxY, c.expected.maxY, 1e-3f);
    }
}

} // namespace
} // namespace mk
