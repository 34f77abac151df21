#include "platform/EngineHarness.h"

#include "platform/physics/Collider2D.h"
#include "platform/ui/Camera.h"
#include "platform/ui/ScreenPlace.h"
#include "platform/ui/Sprite.h"

namespace mk::test {
namespace {

// A board seen from further away and off centre under an interface camera, as in a battle.
class ScreenPlaceTest : public EngineHarness {
protected:
    void SetUp() override {
        engine.SetScreenSize({540, 960});
        board = engine.CreateObject("BoardCamera")->AddComponent<Camera>();
        board->orthographicSize = 2000; // 4000 units on 960 pixels
        board->cullingMask = 1u << 8;
        board->uiEvents = true;
        board->Owner().SetPosition({100, -200, 0});
        ui = engine.CreateObject("UiCamera")->AddComponent<Camera>();
        ui->orthographicSize = 1000;
        ui->cullingMask = 1u << 5;
        ui->uiEvents = true;
        ui->SetDepth(1);
    }
    GameObject* On(int layer, Vector2 at) {
        GameObject* o = engine.CreateObject("Piece");
        o->SetLayer(layer);
        o->SetPosition({at.x, at.y, 0});
        return o;
    }
    Camera* board = nullptr;
    Camera* ui = nullptr;
};

TEST_F(ScreenPlaceTest, AnObjectsBoxOnTheScreenIsItsColliderElseItsWidgetThroughItsOwnCamera) {
    GameObject* tower = On(8, {100, -200}); // the board camera's middle: the screen's middle
    tower->AddComponent<Sprite>()->size = {400, 200};
    Rect box = *ScreenPlace::ScreenBox(engine, *tower);
    EXPECT_FLOAT_EQ(box.minX, 270 - 48); // 400 units are 96 pixels
    EXPECT_FLOAT_EQ(box.maxX, 270 + 48);
    EXPECT_FLOAT_EQ(box.minY, 480 - 24); // the top edge, y down
    EXPECT_FLOAT_EQ(box.maxY, 480 + 24);
    const Vector2 aim = *ScreenPlace::ScreenPoint(engine, *tower);
    EXPECT_FLOAT_EQ(aim.x, 270);
    EXPECT_FLOAT_EQ(aim.y, 480);
    // An enabled collider is what a touch meets; a disabled one is not.
    auto* col = tower->AddComponent<BoxCollider2D>();
    col->size = {800, 800};
    EXPECT_FLOAT_EQ(ScreenPlace::ScreenBox(engine, *tower)->minX, 270 - 96);
    col->SetEnabled(false);
    EXPECT_FLOAT_EQ(ScreenPlace::ScreenBox(engine, *tower)->minX, 270 - 48);

    // A point of the screen in the world of another layer's camera: an interface pointer
    // put there shows on the tower's top edge.
    GameObject* pointer = On(5, {0, 0});
    const Vector2 at = *ScreenPlace::WorldAt(engine, *pointer, {box.minX, box.minY});
    EXPECT_FLOAT_EQ(at.x, -48 * 1000.0f / 480);
    EXPECT_FLOAT_EQ(at.y, 24 * 1000.0f / 480);
    EXPECT_EQ(ScreenPlace::CameraSeeing(engine, *pointer), ui);

    // Seen by no interface camera: nowhere on the screen.
    ui->uiEvents = false;
    EXPECT_FALSE(ScreenPlace::ScreenBox(engine, *pointer).has_value());
    EXPECT_FALSE(ScreenPlace::ScreenPoint(engine, *pointer).has_value());
    EXPECT_FALSE(ScreenPlace::WorldAt(engine, *pointer, {0, 0}).has_value());
}

} // namespace
} // namespace mk::test
