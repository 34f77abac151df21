#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace mk {

class Tween;

// Binds a group of tweens to a piece of game state: the scene's UIManager passes it every
// tween movement asked for `uiState`. Registers itself before its first frame.
class BaseTween : public Component {
public:
    // The tweens driven together; left empty, every tween of its own object.
    std::vector<Ref<Tween>> tween;
    UIState uiState = UIState::None;

    // For each tween, in order: toggle it when `isToggle`; else restart it from its beginning
    // and play it forward when `isPlay`; else play it back from where it is.
    virtual void SetTween(bool isPlay, bool isToggle);
    // For each tween whose object has a tween of that kind: that tween's from and to.
    virtual void SetTweenPos(Vector3 from, Vector3 to);
    virtual void SetTweenAlpha(float startVal, float endVal);
    virtual void SetTweenRot(Vector3 from, Vector3 to);
    virtual void SetTweenScale(Vector3 from, Vector3 to);

    int StartOrder() const override;
    void OnStart() override;
};

} // namespace mk
