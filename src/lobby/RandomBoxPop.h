#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>

namespace mk {

class GameObject;
class Label;
class ParticleEffect;
class Sprite;
class Widget;

// How far the box's reveal has got: the closed box shakes, bursts open (with a chime), then
// the tower's card pops up with its name and the pieces got; Done holds the end.
MK_GAME_ENUM(BoxReveal, Shake, Open, Show, Done)

// The random box popup's content: the tower won, in its card layout, and the amount, shown
// by a short reveal. The reveal only shows what was already bought and stored: closing the
// popup or quitting at any point of it loses nothing. A tap on the panel skips to the end.
class RandomBoxPop : public Component {
public:
    // Unscaled seconds each phase lasts; Done lasts until the next box.
    static constexpr float kShakeSeconds = 0.8f;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kShowSeconds = 0.45f;

    int patternNum = 0;
    // Scene data.
    std::array<Ref<GameObject>, 2> patternObj;
    std::array<Ref<Sprite>, 2> towerIcon;
    Ref<Sprite> bottonIcon;
    Ref<Sprite> towerFrame;
    Ref<Label> getText;
    // Scene data of the reveal: the closed box, the glow behind the card, the burst as it
    // opens, the card (a plain widget over the frame and both layouts, so it fades as one),
    // the "YOU GOT" title and the tower's name.
    Ref<Sprite> boxIcon;
    Ref<Sprite> glow;
    Ref<ParticleEffect> burst;
    Ref<Widget> card;
    Ref<Label> titleText;
    Ref<Label> nameText;

    // Fills the popup with tower `num` and starts its reveal from the shaking box.
    void GetTowerSetting(int num);
    void ResetTower();
    // Jumps to the end of the reveal: the card, its name and the amount at rest.
    void SkipReveal();

    // The tower shown last; -1 before the first box.
    int TowerShown() const { return towerShown; }
    BoxReveal Phase() const { return phase; }

    void OnTap() override;
    void OnUpdate() override;
    void DumpState(DumpWriter& out) const override;

private:
    // Poses every piece for `elapsed` unscaled seconds into the reveal.
    void Pose(float elapsed);
    void PoseBox(float elapsed);
    void PoseCard(float elapsed);

    int towerShown = -1;
    BoxReveal phase = BoxReveal::Done;
    float elapsed = 0;
};

} // namespace mk
