// What the label, sprite and tween bindings share at their start: the widget of their own
// object, one error line for what is missing, and the registration with the scene's manager.
#include "data/UiBinding.h"

#include "data/BaseLabel.h"
#include "data/BaseSprite.h"
#include "data/BaseTween.h"
#include "data/UIManager.h"
#include "platform/EngineHarness.h"
#include "platform/ui/Label.h"

namespace mk::test {
namespace {

class UiBindingTest : public EngineHarness {};

TEST_F(UiBindingTest, EachBindingNamesItselfWhenTheSceneHasNoManager) {
    // The static pointer outlives a single test, so this makes sure no manager was left behind by
    // an earlier one.
    ASSERT_EQ(UIManager::instance, nullptr);
    engine.CreateObject("Coins")->AddComponent<BaseLabel>()->uiState = UIState::Coin;
    engine.CreateObject("Icon")->AddComponent<BaseSprite>()->uiState = UIState::Coin;
    // None of the three objects has a widget or tween either; the missing manager must be reported
    // all the same.
    engine.CreateObject("Pulse")->AddComponent<BaseTween>()->uiState = UIState::Coin;
    Frames(1);
    for (const char* line : {"BaseLabel on /Coins: no UIManager in the scene",
                             "BaseSprite on /Icon: no UIManager in the scene",
                             "BaseTween on /Pulse: no UIManager in the scene"}) {
        // Each line names both the binding's type and the object's path, so one frame with several
        // faults can still be traced to its objects.
        EXPECT_TRUE(Log::Contains(LogLevel::Error, line)) << line;
    }
}

TEST_F(UiBindingTest, WidgetOfItsOwnObjectIsTakenAndAMissingOneNamed) {
    UIManager* manager = engine.CreateObject("UIManager")->AddComponent<UIManager>();
    GameObject* withLabel = engine.CreateObject("Elixir");
    Label* label = withLabel->AddComponent<Label>();
    // The state stays at its default here, because finding the widget does not depend on it.
    auto* bound = withLabel->AddComponent<BaseLabel>();
    engine.CreateObject("Bare")->AddComponent<BaseSprite>()->uiState = UIState::Wave;
    Frames(1);
    EXPECT_EQ(bound->LabelWidget(), label);
    // The message adds the state after the path, which tells apart bindings that show different
    // values.
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "BaseSprite on /Bare (Wave): no sprite widget on the object"));
    // The complete binding must stay silent, so errors point only to objects that lack something.
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "/Elixir"));
    EXPECT_EQ(manager->labels.size(), 1u);
    EXPECT_EQ(manager->sprites.size(), 1u) << "a binding without a widget still registers";
}

} // namespace
} // namespace mk::test
