#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

#include <string_view>
#include <vector>

namespace mk {

class BaseLabel;
class BaseSprite;
class BaseTween;

// The scene's registry of widgets bound to game state. Logic never holds the widgets that
// show its numbers: it asks the manager to show a text, a sprite or a tween movement for a
// UIState, and the manager passes it to every widget bound to that state, in the order they
// registered. Bindings register before their first frame; nothing is ever removed, so a
// registry lives and dies with its scene (entries whose widget is gone are skipped).
class UIManager : public Component, public SingleInstance<UIManager, InstanceRule::NewestReplaces> {
public:
    // `instance` (from SingleInstance): the manager of the current scene, the one made last.
    // Bindings start before the scene's other components (StartOrder), so that what a
    // controller shows in its own start-up reaches them.
    static constexpr int kBindingStartOrder = -100;

    std::vector<Ref<BaseSprite>> sprites;
    std::vector<Ref<BaseLabel>> labels;
    std::vector<Ref<BaseTween>> tweens;

    void InitLabel(BaseLabel* addLabel);
    void InitSprite(BaseSprite* addSprite);
    void InitTween(BaseTween* addTween);

    // Every label bound to `enumState` shows `name` (an empty text keeps the current one) and
    // is shown or hidden by `isShow`.
    void SetLabel(UIState enumState, std::string_view name, bool isShow);
    // The same for sprites, with `name` the picture name.
    void SetSprite(UIState enumState, std::string_view name, bool isShow);
    // Every tween group bound to `enumState` toggles, restarts or plays back (BaseTween).
    void SetTween(UIState enumState, bool isPlay, bool isToggle);

    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace mk
