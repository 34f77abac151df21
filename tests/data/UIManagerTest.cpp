// Widgets bound to game state: labels, sprites and tween groups driven through the manager.
#include "data/UIManager.h"
#include "data/BaseComValue.h"
#include "data/BaseLabel.h"
#include "data/BaseSprite.h"
#include "data/BaseTween.h"
#include "data/TweenBtn.h"
#include "platform/EngineHarness.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"

namespace mk::test {
namespace {

// Exposes the protected drive of BaseComValue, as a derived widget component would use it.
class ValueDriver : public BaseComValue {
public:
    using BaseComValue::BaseComValue;
    using BaseComValue::SetValue;
};

// Starts each test with one manager in the scene and offers helpers that build a widget with its
// binding on one object. The bindings register when they start, so a test has to run a frame after
// building them and before it drives the manager.
class UIManagerTest : public EngineHarness {
protected:
    UIManagerTest() { manager = engine.CreateObject("UIManager")->AddComponent<UIManager>(); }

    Label* BoundLabel(const char* name, UIState state, const char* text) {
        GameObject* o = engine.CreateObject(name);
        Label* label = o->AddComponent<Label>();
        label->SetText(text);
        // The state is set after the component is added, which is early enough: the binding starts
        // in the next frame and not inside AddComponent.
        o->AddComponent<BaseLabel>()->uiState = state;
        return label;
    }
    Sprite* BoundSprite(UIState state, const char* picture) {
        GameObject* o = engine.CreateObject("Icon");
        Sprite* sprite = o->AddComponent<Sprite>();
        // The picture is given before the binding exists, so a test can tell a kept picture from
        // one set through the manager.
        sprite->SetSpriteName(picture);
        o->AddComponent<BaseSprite>()->uiState = state;
        return sprite;
    }

    // Owned by the engine through its object. A test that destroys the object must not use this
    // pointer afterwards.
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, NewestManagerTakesThePlaceAndItsEndClearsIt) {
    EXPECT_EQ(UIManager::instance, manager);
    // The first manager is still alive here, so the newer one takes over the static pointer
    // without waiting for the older to end.
    UIManager* next = engine.CreateObject("NextUIManager")->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::instance, next);
    // A manager may clear the static pointer on its end only if it still points to itself. The
    // older one ends first to show this; a frame passes so that the destruction has been carried
    // out before the check.
    engine.Destroy(&manager->Owner());
    Frames(1);
    EXPECT_EQ(UIManager::instance, next) << "the older one's end leaves the newer in place";
    engine.Destroy(&next->Owner());
    Frames(1);
    EXPECT_EQ(UIManager::instance, nullptr);
}

TEST_F(UIManagerTest, LabelsShowTheTextOfTheirStateOnly) {
    // Two labels share the Coin state, so one call has to reach both and leave the Wave label
    // alone.
    Label* coinA = BoundLabel("CoinA", UIState::Coin, "0");
    Label* coinB = BoundLabel("CoinB", UIState::Coin, "0");
    Label* wave = BoundLabel("Wave", UIState::Wave, "Wave 1");
    Frames(1);
    ASSERT_EQ(manager->labels.size(), 3u);
    EXPECT_EQ(manager->labels[0]->LabelWidget(), coinA) << "registration order";
    manager->SetLabel(UIState::Coin, "100", true);
    EXPECT_EQ(coinA->Text(), "100");
    EXPECT_EQ(coinB->Text(), "100");
    EXPECT_EQ(wave->Text(), "Wave 1");

    wave->SetEnabled(false);
    // Empty text means "leave the text as it is", but the flag still applies. This lets a caller
    // show or hide a label without knowing what it says.
    manager->SetLabel(UIState::Wave, "", true);
    EXPECT_TRUE(wave->Enabled()) << "an empty text re-enables and keeps the text";
    EXPECT_EQ(wave->Text(), "Wave 1");
    // Text and flag are applied together: the 7 is written even though the label is hidden by the
    // same call.
    manager->SetLabel(UIState::Coin, "7", false);
    EXPECT_EQ(coinA->Text(), "7");
    EXPECT_FALSE(coinA->Enabled());
    EXPECT_TRUE(coinA->Owner().ActiveSelf()) << "only the widget hides, not its object";
    manager->SetLabel(UIState::Day, "Day 3", true); // nothing bound: nothing happens
}

TEST_F(UIManagerTest, BindingWithoutWidgetIsLoggedRegisteredAndSkipped) {
    // These objects get a binding but no label or sprite. Each must log an error with its object's
    // path, yet still enter the manager's list.
    engine.CreateObject("Bare")->AddComponent<BaseLabel>()->uiState = UIState::Elixir;
    engine.CreateObject("BareIcon")->AddComponent<BaseSprite>()->uiState = UIState::Elixir;
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "/Bare"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "/BareIcon"));
    EXPECT_EQ(manager->labels.size(), 1u);
    EXPECT_EQ(manager->sprites.size(), 1u);
    // The manager now holds bindings without a widget, so both calls pass only if it steps over
    // them.
    manager->SetLabel(UIState::Elixir, "5", true);
    manager->SetSprite(UIState::Elixir, "IconCoin", true);
}

TEST_F(UIManagerTest, BindingsRegisterBeforeOtherComponentsStart) {
    // Stands for game code that sets a label in its own start, the earliest moment at which it
    // can.
    struct Controller : Component {
        UIManager* ui = nullptr;
        void OnStart() override { ui->SetLabel(UIState::Day, "Day 1", true); }
    };
    // The controller is created before the label, so plain creation order would start it first and
    // its text would find no binding. The test passes only if bindings register ahead of all
    // OnStart calls of that frame.
    engine.CreateObject("Controller")->AddComponent<Controller>()->ui = manager;
    Label* day = BoundLabel("Day", UIState::Day, "");
    Frames(1);
    EXPECT_EQ(day->Text(), "Day 1");
}

TEST_F(UIManagerTest, SpritesTakeTheirPictureName) {
    Sprite* icon = BoundSprite(UIState::UpCost, "IconElixir");
    Frames(1);
    // As with labels, the picture changes even when the same call hides the sprite.
    manager->SetSprite(UIState::UpCost, "IconCoin", false);
    EXPECT_EQ(icon->SpriteName(), "IconCoin");
    EXPECT_FALSE(icon->Enabled());
    // An empty picture name keeps the current one and only applies the flag.
    manager->SetSprite(UIState::UpCost, "", true);
    EXPECT_EQ(icon->SpriteName(), "IconCoin");
    EXPECT_TRUE(icon->Enabled());
}

TEST_F(UIManagerTest, TweenGroupsPlayRestartReverseAndToggle) {
    GameObject* o = engine.CreateObject("Panel");
    auto* move = o->AddComponent<TweenPosition>();
    auto* fade = o->AddComponent<TweenAlpha>();
    // No tweens are listed on the group, so it has to gather those of its own object; both the
    // position and the alpha tween are checked below.
    o->AddComponent<BaseTween>()->uiState = UIState::Respawn;
    Frames(1);
    ASSERT_EQ(manager->tweens.size(), 1u);
    struct Case {
        bool isPlay, isToggle;
        float factorBefore;
        bool forwardBefore;
        bool forwardAfter;
        float factorAfter; // right after the call, before any frame
    };
    // Without toggle, isPlay picks the direction: forward starts again from 0, backward goes on
    // from 0.6. With toggle, the direction before the call is reversed and the factor stays, so
    // rows three and four turn opposite ways although isPlay would ask for the reverse.
    const Case cases[] = {
        {true, false, 0.6f, true, true, 0.0f},   // restart from the beginning
        {false, false, 0.6f, true, false, 0.6f}, // play back from where it is
        {true, true, 0.6f, true, false, 0.6f},   // toggle whatever isPlay says
        {false, true, 0.6f, false, true, 0.6f},
    };
    for (const Case& c : cases) {
        for (Tween* t : {static_cast<Tween*>(move), static_cast<Tween*>(fade)}) {
            // Play sets the direction and Stop then halts the tween, so IsPlaying after the call
            // can only come from SetTween. The factor is set last to make the starting point
            // exact.
            t->Play(c.forwardBefore);
            t->Stop();
            t->SetFactor(c.factorBefore);
        }
        // No frame runs between this call and the checks, since a frame would move the factor.
        manager->SetTween(UIState::Respawn, c.isPlay, c.isToggle);
        for (Tween* t : {static_cast<Tween*>(move), static_cast<Tween*>(fade)}) {
            EXPECT_TRUE(t->IsPlaying());
            EXPECT_EQ(t->IsForward(), c.forwardAfter) << c.isPlay << c.isToggle;
            EXPECT_FLOAT_EQ(t->Factor(), c.factorAfter) << c.isPlay << c.isToggle;
        }
    }
}

TEST_F(UIManagerTest, TweenRangesGoToTheTweensOfTheirKind) {
    GameObject* a = engine.CreateObject("A");
    auto* move = a->AddComponent<TweenPosition>();
    auto* scale = a->AddComponent<TweenScale>();
    GameObject* b = engine.CreateObject("B");
    auto* turn = b->AddComponent<TweenRotation>();
    auto* fade = b->AddComponent<TweenAlpha>();
    BaseTween* group = engine.CreateObject("Group")->AddComponent<BaseTween>();
    // The group's own object has no tweens. It lists only the position tween of A and the rotation
    // tween of B; scale and alpha are left out on purpose.
    group->tween = {Ref<Tween>(move), Ref<Tween>(turn)};
    Frames(1);
    EXPECT_EQ(group->tween.size(), 2u) << "a set group is kept";
    // Each setter looks for tweens of its kind on the objects of the group's members. The scale
    // tween is found beside the position tween on A, and the alpha tween beside the rotation tween
    // on B.
    group->SetTweenPos({1, 2, 0}, {3, 4, 0});
    group->SetTweenRot({0, 0, 10}, {0, 0, 90});
    group->SetTweenAlpha(0.25f, 0.75f);
    group->SetTweenScale({2, 2, 1}, {3, 3, 1});
    EXPECT_EQ(move->to, (Vector3{3, 4, 0}));
    EXPECT_EQ(turn->from, (Vector3{0, 0, 10}));
    EXPECT_EQ(fade->to, 0.75f) << "the alpha tween beside a member is reached through it";
    EXPECT_EQ(scale->from, (Vector3{2, 2, 1}));
}

TEST_F(UIManagerTest, ComValueDrivesTheChosenKindOnly) {
    Label* coin = BoundLabel("Coin", UIState::Coin, "0");
    Sprite* icon = BoundSprite(UIState::Coin, "IconCoin");
    GameObject* o = engine.CreateObject("Driver");
    // Three drivers with the same state sit on one object and differ only in the kind they drive.
    // A label and a sprite share that state too, so any change to the wrong one shows.
    auto* label = o->AddComponent<ValueDriver>(UIState::Coin, ComponentState::Label);
    auto* none = o->AddComponent<ValueDriver>(UIState::Coin, ComponentState::None);
    auto* sprite = o->AddComponent<ValueDriver>(UIState::Coin, ComponentState::Sprite);
    Frames(1);
    // The first argument is the shown flag. Passing false with a new text would both hide and
    // rewrite the label if the None kind reached it.
    none->SetValue(false, false, "9");
    EXPECT_EQ(coin->Text(), "0");
    EXPECT_TRUE(coin->Enabled());
    EXPECT_EQ(icon->SpriteName(), "IconCoin");
    label->SetValue(true, false, "42");
    EXPECT_EQ(coin->Text(), "42");
    EXPECT_EQ(icon->SpriteName(), "IconCoin");
    // The same text argument serves as a picture name for the sprite kind, and the false flag
    // hides the icon.
    sprite->SetValue(false, false, "IconElixir");
    EXPECT_EQ(icon->SpriteName(), "IconElixir");
    EXPECT_FALSE(icon->Enabled());
}

TEST_F(UIManagerTest, TweenBtnTapChangesNothing) {
    Label* coin = BoundLabel("Coin", UIState::Coin, "5");
    GameObject* o = engine.CreateObject("Btn");
    auto* tween = o->AddComponent<TweenScale>();
    o->AddComponent<BaseTween>()->uiState = UIState::Coin;
    // The button has the state and kind of the group on its own object, so a tap that did drive
    // anything would set the scale tween playing.
    auto* button = o->AddComponent<TweenBtn>(UIState::Coin, ComponentState::Tween);
    Frames(1);
    button->OnTap();
    EXPECT_EQ(coin->Text(), "5");
    EXPECT_FALSE(tween->IsPlaying());
}

} // namespace
} // namespace mk::test
