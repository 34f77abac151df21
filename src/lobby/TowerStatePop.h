#pragma once

#include "data/TowerData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace mk {

class Button;
class GameObject;
class Label;
class Sprite;

// The tower detail popup's content: picture and frame, grade, cost, type, description, the
// range drawn to scale and the level-dependent values, with the pieces held and needed. Its
// upgrade button spends pieces for a level; its use button starts a deck change.
class TowerStatePop : public Component {
public:
    // Range units per unit of range sprite width.
    static constexpr float rangePer = 3.75f;
    // What the piece need reads at the highest level, where there is no next upgrade.
    static constexpr const char* kMaxText = "MAX";

    int patternNum = 0;
    TowerData myTowerData;
    // Scene data.
    std::array<Ref<GameObject>, 2> patternObj;
    std::vector<std::string> towerEx;
    Ref<Label> towerLevelText;
    Ref<Label> towerGradeText;
    Ref<Label> towerCostText;
    Ref<Label> towerHpText;
    Ref<Label> towerAtkText;
    Ref<Label> towerSpeedText;
    Ref<Label> towerPieceText;
    Ref<Label> upgradePieceText;
    Ref<Label> towerTypeText;
    Ref<Label> towerExText;
    Ref<Sprite> towerFrame;
    std::array<Ref<Sprite>, 2> towerIcon;
    Ref<Sprite> bottomIcon;
    std::array<Ref<Sprite>, 3> rangeSprite;
    // Optional: a faint track as long as the longest reach in the tower table, so a bar can
    // be judged against it (a tower of no reach shows the track alone).
    Ref<Sprite> rangeTrack;
    Ref<Button> upgradeBtn;
    Ref<Button> useBtn;

    void SetTowerData(const TowerData& td, bool set);
    void SetTowerState();
    // The line a refused upgrade tap shows: the pieces still missing.
    std::string MissingPiecesText() const;
    // A tap on the upgrade while the pieces fall short says how many are missing.
    void OnStart() override;
    void ResetTowerState();
    void ClickUpgradeButton();
    void ClickUseButton();

    void DumpState(DumpWriter& out) const override;
};

} // namespace mk
