// Every button a player can see is at least a fingertip wide and tall (48 pixels each way on
// the smallest phone screen, 540x960, as the touches see it): on each page and popup of the
// lobby, and in the first battle with its guide and in each of the battle's popups.

#include "BattleFromLobby.h"

#include "platform/ui/Button.h"
#include "platform/ui/ScreenPlace.h"

#include <cmath>
#include <sstream>

namespace mk::test {
namespace {

constexpr float kFingertip = 48;
constexpr Vector2 kPhone{540, 960};

class TouchTargetTest : public BattleFromLobby {
protected:
    // The buttons on screen smaller than a fingertip either way, with their size in pixels.
    std::string SmallTargets() {
        std::ostringstream small;
        GameObject* ui = engine.Find("/UI");
        if (ui == nullptr)
            return "no /UI";
        for (const Button* button : ui->GetComponentsInChildren<Button>()) {
            const GameObject& o = button->Owner();
            if (!o.ActiveInHierarchy())
                continue;
            const std::optional<Rect> box = ScreenPlace::ScreenBox(engine, o);
            // Pages scrolled away and popups slid out lie off the screen.
            if (!box || box->maxX <= 0 || box->minX >= kPhone.x || box->maxY <= 0 ||
                box->minY >= kPhone.y)
                continue;
            const float w = box->maxX - box->minX;
            const float h = box->maxY - box->minY;
            if (w < kFingertip || h < kFingertip)
                small << " " << o.Path() << " " << std::lround(w) << "x" << std::lround(h);
        }
        return small.str();
    }
    void ExpectFingertipSized(std::string_view screen) { EXPECT_EQ(SmallTargets(), "") << screen; }
};

TEST_F(TouchTargetTest, EveryButtonOfTheLobbyAndTheFirstBattleTakesAFingertip) {
    engine.SetScreenSize(kPhone);
    Frames(2);
    ExpectFingertipSized("the stage page");
    Tap("/UI/Tabs/DeckTab");
    Seconds(1.5f);
    ExpectFingertipSized("the deck page");
    Controller().CallTowerState(Data().towerDataList[0], false);
    Seconds(0.5f);
    ExpectFingertipSized("a tower's detail popup");
    Controller().CloseTowerState();
    Seconds(0.5f);
    Tap("/UI/Tabs/ShopTab");
    Seconds(1.5f);
    ExpectFingertipSized("the shop page");
    SetCoins(200);
    Tap("/UI/CenterScroll/Pages/ShopPage/BoxPanel/RandomBoxBtn");
    Seconds(2);
    ExpectFingertipSized("the random box popup");
    Controller().CloseRandomBox();
    Seconds(0.5f);
    Controller().CallOptionPop();
    Seconds(0.5f);
    ExpectFingertipSized("the option popup");
    Controller().CloseOptionPop();
    Seconds(0.5f);

    Battle(0, 0);
    ExpectFingertipSized("the first battle with its guide");
    for (size_t i = 0; i < enum_names::kIngamePop.size(); ++i) {
        Pops().SetPopUpState(static_cast<int>(i), true);
        Seconds(0.5f);
        ExpectFingertipSized("the battle's " + ToString(static_cast<IngamePop>(i)));
        Pops().SetPopUpState(static_cast<int>(i), false);
        Seconds(0.5f);
    }
}

} // namespace
} // namespace mk::test
