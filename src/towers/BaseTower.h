#pragma once

#include "data/GameEnums.h"
#include "data/TowerData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace mk {

class Animator;
class DragHandler;
class EnemyBase;
class GameObject;
class Label;
class ParticleEffect;
class ProgressBar;
class RotationToTarget;
class Sprite;

// What every tower on the battle board shares, the home included: stats from its table row
// and the player's level of it, the periodic action on the fixed step, health with its bar
// and label, one held power buff and one held speed buff, the two targeting routines, merges,
// the return to its pool, the range display and the state panel of a long press.
class BaseTower : public Component {
public:
    // Names of the timed routines, for starting and stopping them by name.
    static constexpr std::string_view kUpdateTarget = "UpdateTarget";
    static constexpr std::string_view kUpdateMultiTarget = "UpdateMultiTarget";
    static constexpr std::string_view kOpenTowerState = "OpenTowerState";
    static constexpr std::string_view kReturnPoolDelay = "ReturnPoolDelay";
    // Seconds of game time.
    static constexpr float kTargetRefreshSeconds = 0.5f;
    static constexpr float kStatePanelSeconds = 0.5f;
    static constexpr float kReturnPoolSeconds = 1.0f;
    // Opacity of the picture of a broken tower in its last second on the board.
    static constexpr float kBrokenAlpha = 0.4f;
    // Width of the range art at its authored size, in world units; nothing reads it.
    static constexpr float rangeWidth = 900;

    int mergeLevel = 0;
    int towerCount = 0;
    int deckNum = 0;
    float towerHP = 0;
    bool dontTouch = false;
    bool isBuff = false;
    bool isStartCollect = false;
    bool isSelect = false;
    bool isHome = false;
    std::string resourcePrefs; // object template name of what the tower emits
    Ref<GameObject> statePanel;
    Ref<ParticleEffect> breakFx;
    std::vector<Ref<Label>> levelText; // [0] bare number, [1] "LV.{0}"
    Ref<Sprite> mergeIcon;
    Ref<ProgressBar> hpBar;
    TowerData myTowerData;
    Ref<RotationToTarget> rotationObj;
    std::vector<Ref<EnemyBase>> attackEnemyList;
    ResourceEnum resourceID = ResourceEnum::Elixir;
    int powerBuffNum = -1;
    int speedBuffNum = -1;
    float towerMaxHp = 0;
    float towerDamage = 0;
    float regenTime = 0;
    float towerSpeed = 0;
    float powerBuffPer = 1;
    float speedBuffPer = 1;
    Ref<GameObject> resourceObject;
    std::vector<Ref<BaseTower>> findTower;
    std::vector<Ref<EnemyBase>> targetEnemyList;
    Ref<DragHandler> dh;
    TowerAnimState animState = TowerAnimState::Idle;
    Ref<Label> hpText;
    std::vector<Ref<Sprite>> rangeSprite;
    Ref<Animator> towerAnim;
    Ref<ParticleEffect> mergeFx;

    // The twenty operations, in this order; kinds override some of them.
    void OnStart() override;                              // 1 start hook; empty here
    virtual void InitTower(const TowerData& td);          // 2
    void OnFixedStep() override;                          // 3 the action tick
    virtual void AddTower(BaseTower* bt);                 // 4
    virtual void TowerMerge();                            // 5
    virtual void TowerReset(int level);                   // 6
    virtual void SetSlotState(bool inven);                // 7
    virtual float GetPower() const;                       // 8 power after the buff
    virtual float GetSpeed() const;                       // 9 seconds between actions
    virtual void ChangeHealth(float value);               // 10
    virtual void ReturnPool();                            // 11
    virtual void PowerBuff(bool po, int num, float per);  // 12
    virtual void SpeedrBuff(bool sp, int num, float per); // 13
    virtual void RangeOn(bool on);                        // 14
    virtual void SetShootRange();                         // 15
    virtual void PlayAnim(std::string_view key);          // 16
    virtual void CloseTowerState();                       // 17
    virtual Routine UpdateTarget();                       // 18 timed routine, every 0.5 s
    virtual Routine UpdateMultiTarget();                  // 19 timed routine, every 0.5 s
    virtual void TowerAction();                           // 20 the periodic action; empty here

    // Press handler: a press held 0.5 s opens the state panel; a release closes it (the
    // home's stays open).
    void OnPress(bool pressed) override;
    Routine OpenTowerState();
    Routine ReturnPoolDelay();
    // Whether the state panel, opened above the tower, stays below the board's top row (its
    // outer wall): reaching into it, it would lie under the battle's top bar on a phone.
    bool StatePanelFitsAbove() const;

    // "Tower_{class}_{type}_0{level}" for the current merge level: every kind shows its own
    // type's picture, the one its cards show, so a player can tell which card placed it.
    std::string PictureName() const;
    // "{hp} / {max}" in the general number format.
    std::string HealthText() const;

    void DumpState(DumpWriter& out) const override;

protected:
    // The kind's name in the scene dump.
    virtual std::string_view KindName() const { return "BaseTower"; }
    void UpdateLevelLabels();
    // Whether `other` is within this tower's range (world distance).
    bool InRange(const BaseTower& other) const;
    // The support kinds' action: offers this tower's power as the given buff to every
    // registered tower within range and withdraws it from those outside.
    using BuffOffer = void (BaseTower::*)(bool offered, int num, float per);
    void OfferBuffInRange(BuffOffer buff);
    // One pass of each targeting routine: fills targetEnemyList.
    void FindSingleTarget();
    void FindTargetsInRange();
    void UpdateHealthWidgets();
};

} // namespace mk
