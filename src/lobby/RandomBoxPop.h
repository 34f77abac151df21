#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>

namespace mk {

class GameObject;
class Label;
class Sprite;

// The random box popup's content: the tower won, in its card layout, and the amount.
class RandomBoxPop : public Component {
public:
    int patternNum = 0;
    // Scene data.
    std::array<Ref<GameObject>, 2> patternObj;
    std::array<Ref<Sprite>, 2> towerIcon;
    Ref<Sprite> bottonIcon;
    Ref<Sprite> towerFrame;
    Ref<Label> getText;

    void GetTowerSetting(int num);
    void ResetTower();

    // The tower shown last; -1 before the first box.
    int TowerShown() const { return towerShown; }
    void DumpState(DumpWriter& out) const override;

private:
    int towerShown = -1;
};

} // namespace mk
