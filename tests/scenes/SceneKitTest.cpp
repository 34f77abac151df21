/*
 * Checks what SceneKit builds by reading the finished objects back and, for the button, by sending
 * a real touch through the engine. One test covers the interface camera's layers and the size of
 * its view; the other covers a button's parts and the path of a tap from input through the router
 * to the click handler.
 */
#include "scenes/SceneKit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRouter.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(SceneKitTest, TheInterfaceCameraSeesItsLayerAndOneUnitIsOneBoardUnit) {
    Engine engine;
    SceneKit kit(engine);
    Camera* ui = kit.UiCamera("UICamera");
    EXPECT_TRUE(ui->uiEvents);
    EXPECT_FLOAT_EQ(ui->orthographicSize, 1000);
    EXPECT_TRUE(ui->SeesLayer(SceneKit::kUiLayer));
    EXPECT_FALSE(ui->SeesLayer(SceneKit::kDefaultLayer));
    EXPECT_EQ(ui->Owner().Layer(), SceneKit::kUiLayer);
    // The 540x960 screen sees 1125 x 2000 units.
    Rect view = ui->WorldView(engine.ScreenSize());
    EXPECT_FLOAT_EQ(view.maxX - view.minX, SceneKit::kScreenWidth);
    EXPECT_FLOAT_EQ(view.maxY - view.minY, SceneKit::kScreenHeight);

    SceneKit everything(engine, SceneKit::kDefaultLayer);
    Camera* all = everything.UiCamera("Camera", SceneKit::CameraSees::AllLayers);
    EXPECT_TRUE(all->SeesLayer(SceneKit::kUiLayer) && all->SeesLayer(SceneKit::kDefaultLayer));
}

TEST(SceneKitTest, AButtonIsASpriteWithAColliderOfItsSizeAndACaptionAbove) {
    Log::SetConsole(false);
    Engine engine;
    UiRouter router;
    // Without a router, the touches pushed below would have nothing to carry them to the button.
    engine.SetInputRouter(&router);
    SceneKit kit(engine);
    kit.UiCamera("UICamera");
    GameObject* ui = kit.Object("UI", nullptr);
    Button* button =
        kit.AddButton("Go", ui, {100, -200}, {400, 120}, "Go!", Color::FromHex("2980B9"), 4);
    int taps = 0;
    button->AddOnClick([&] { ++taps; });

    GameObject& o = button->Owner();
    EXPECT_EQ(o.Path(), "/UI/Go");
    EXPECT_EQ(o.Layer(), SceneKit::kUiLayer);
    auto* box = o.GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vector2{400, 120}));
    GameObject* caption = o.FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    auto* label = caption->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Go!");
    EXPECT_GT(label->depth, o.GetComponent<Sprite>()->depth);

    // A tap at the button's place on screen reaches it through the router.
    engine.RunFrame(1.0f / 60);
    // The touch is given in screen pixels, so the button's place in units is converted by the same
    // camera that shows it.
    Vector2 at = engine.Cameras().front()->WorldToScreen({100, -200}, engine.ScreenSize());
    engine.GetInput().PushTouchDown(0, at);
    engine.GetInput().PushTouchUp(0, at);
    // Both touch events are already queued; a few frames let them be handled, and the count must
    // be exactly 1.
    for (int i = 0; i < 3; ++i)
        engine.RunFrame(1.0f / 60);
    EXPECT_EQ(taps, 1);
    Log::SetConsole(true);
}

} // namespace
} // namespace mk
