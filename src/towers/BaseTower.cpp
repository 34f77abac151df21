#include "towers/BaseTower.h"

#include "battle/EnemyBase.h"
#include "battle/GameController.h"
#include "battle/PoolManager.h"
#include "data/DataManager.h"
#include "data/ScaleBounce.h"
#include "data/ShownNumber.h"
#include "data/SoundManager.h"
#include "data/TowerPictures.h"
#include "data/TowerStats.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "towers/DragHandler.h"
#include "towers/MainTower.h"
#include "towers/RotationToTarget.h"
#include "towers/TowerManager.h"
#include "towers/ZoomReadable.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace mk {

namespace {

// The player's level of tower `number`; 1, the level every owned tower starts at, when the
// data object or the entry is missing.
int PlayerLevel(int number) {
    const DataManager* dm = DataManager::instance;
    if (!dm || number < 0 || number >= static_cast<int>(dm->towerLevelList.size()))
        return 1;
    return dm->towerLevelList[static_cast<size_t>(number)];
}

} // namespace

void BaseTower::OnStart() {}

void BaseTower::InitTower(const TowerData& td) {
    myTowerData = td;
    if (!dh)
        dh = Owner().GetComponent<DragHandler>();
    const TowerStats stats = TowerStats::At(td, PlayerLevel(td.number), mergeLevel);
    towerMaxHp = stats.maxHp;
    towerDamage = stats.power;
    towerSpeed = stats.speed;
    if (DragHandler* drag = dh.Get())
        drag->SetInitState();
    SetShootRange();
    towerHP = towerMaxHp;
    UpdateHealthWidgets();
    if (TowerManager::instance)
        TowerManager::instance->AddTower(this);
    if (Sprite* icon = mergeIcon.Get()) {
        icon->SetSpriteName(PictureName());
        icon->alpha = 1;
    }
}

void BaseTower::OnFixedStep() {
    if (!isStartCollect)
        return;
    regenTime += Time::fixedDeltaTime;
    if (GetSpeed() <= regenTime) {
        regenTime = 0; // the surplus is dropped: at most one action per step
        TowerAction();
    }
}

void BaseTower::AddTower(BaseTower* bt) {
    if (std::find(findTower.begin(), findTower.end(), bt) == findTower.end())
        findTower.emplace_back(bt);
}

void BaseTower::TowerMerge() {
    mergeLevel += 1;
    towerMaxHp += 5;
    ChangeHealth(5);
    towerDamage += static_cast<float>(mergeLevel);
    if (ParticleEffect* fx = mergeFx.Get())
        fx->Play();
    UpdateLevelLabels();
    if (Sprite* icon = mergeIcon.Get()) {
        icon->SetSpriteName(PictureName());
        // The picture pops; the tower's own object (and its collider) keeps its size.
        if (&icon->Owner() != &Owner())
            ScaleBounce::Play(icon->Owner());
    }
    SoundManager::Play(EffectClip::TowerMerge);
}

void BaseTower::TowerReset(int level) {
    mergeLevel = level;
    UpdateLevelLabels();
}

void BaseTower::SetSlotState(bool inven) {
    isStartCollect = !inven;
}

float BaseTower::GetPower() const {
    return towerDamage * powerBuffPer;
}

float BaseTower::GetSpeed() const {
    // A speed of 0 gives an infinite interval: the tower never acts.
    return 1.0f / (towerSpeed * speedBuffPer);
}

void BaseTower::ChangeHealth(float value) {
    const bool wasStanding = towerHP > 0;
    towerHP = std::min(towerMaxHp, towerHP + value);
    UpdateHealthWidgets();
    if (towerHP <= 0 && !isHome) {
        if (ParticleEffect* fx = breakFx.Get())
            fx->Play();
        if (wasStanding)
            SoundManager::Play(EffectClip::TowerBreak);
        // Faded for its last second on the slot, so the player sees it is gone.
        if (Sprite* icon = mergeIcon.Get())
            icon->alpha = kBrokenAlpha;
        ReturnPool();
    }
}

void BaseTower::ReturnPool() {
    isStartCollect = false;
    if (TowerManager::instance)
        TowerManager::instance->RemoveTower(this);
    StopAllRoutines();
    // A finger may still hold the tower: it goes back to its pool before the release comes
    // (an inactive object hears none), so the panel and the press end here, or the reused
    // tower would come back with the old panel open and its first press ignored.
    CloseTowerState();
    StartRoutine(kReturnPoolDelay, ReturnPoolDelay());
}

void BaseTower::PowerBuff(bool po, int num, float per) {
    if (isBuff)
        return;
    if (per > powerBuffPer) {
        powerBuffNum = num;
        powerBuffPer = per;
    } else if (!po && num == powerBuffNum) {
        powerBuffNum = -1;
        powerBuffPer = 1;
    }
}

void BaseTower::SpeedrBuff(bool sp, int num, float per) {
    if (isBuff)
        return;
    if (per > speedBuffPer) {
        speedBuffNum = num;
        speedBuffPer = per;
    } else if (!sp && num == speedBuffNum) {
        speedBuffNum = -1;
        speedBuffPer = 1;
    }
}

void BaseTower::RangeOn(bool on) {
    if (rangeSprite.empty())
        return;
    if (Sprite* first = rangeSprite.front().Get())
        first->Owner().SetActive(on);
}

void BaseTower::SetShootRange() {
    if (rangeSprite.empty())
        return;
    const float range = static_cast<float>(myTowerData.range);
    for (size_t i = 0; i + 1 < rangeSprite.size(); ++i) {
        if (Sprite* s = rangeSprite[i].Get()) {
            // The range art is round: its height follows its width.
            s->SetWidth(range);
            s->SetHeight(range);
        }
    }
    if (Sprite* last = rangeSprite.back().Get()) {
        last->SetWidth(range + 20);
        last->SetHeight(range + 20);
        last->Owner().SetLocalPosition({0, range / 240.0f * -5.0f, 0});
    }
}

void BaseTower::PlayAnim(std::string_view key) {
    if (Animator* anim = towerAnim.Get())
        anim->Play(key);
}

void BaseTower::CloseTowerState() {
    isSelect = false;
    if (GameObject* panel = statePanel.Get())
        panel->SetActive(false);
}

Routine BaseTower::UpdateTarget() {
    for (;;) {
        FindSingleTarget();
        if (!targetEnemyList.empty() && animState != TowerAnimState::Wait) {
            animState = TowerAnimState::Wait;
            PlayAnim(ToString(animState));
        }
        if (targetEnemyList.empty() && animState != TowerAnimState::Idle) {
            animState = TowerAnimState::Idle;
            PlayAnim(ToString(animState));
            if (RotationToTarget* turn = rotationObj.Get()) {
                turn->target.Reset();
                turn->Owner().SetLocalRotation(0);
            }
        }
        co_await Wait(kTargetRefreshSeconds);
    }
}

Routine BaseTower::UpdateMultiTarget() {
    for (;;) {
        FindTargetsInRange();
        co_await Wait(kTargetRefreshSeconds);
    }
}

void BaseTower::FindSingleTarget() {
    targetEnemyList.clear();
    const Vector3 here = Owner().Position();
    const float range = static_cast<float>(myTowerData.range);
    for (GameObject* o : GetEngine().FindWithTag("Enemy")) {
        EnemyBase* enemy = o->GetComponent<EnemyBase>();
        if (!enemy || enemy->isDeath)
            continue;
        if (Distance(o->Position(), here) <= range) {
            targetEnemyList.emplace_back(enemy);
            if (RotationToTarget* turn = rotationObj.Get())
                turn->target = o;
            return; // the first in range, not the nearest
        }
    }
}

void BaseTower::FindTargetsInRange() {
    targetEnemyList.clear();
    const Vector3 here = Owner().Position();
    const float range = static_cast<float>(myTowerData.range);
    for (GameObject* o : GetEngine().FindWithTag("Enemy")) {
        EnemyBase* enemy = o->GetComponent<EnemyBase>();
        if (enemy && Distance(o->Position(), here) <= range)
            targetEnemyList.emplace_back(enemy); // dead ones too
    }
}

void BaseTower::TowerAction() {}

void BaseTower::OnPress(bool pressed) {
    if (pressed) {
        if (isSelect)
            return;
        isSelect = true;
        StartRoutine(kOpenTowerState, OpenTowerState());
        if (!isHome && GameController::instance) {
            // One panel at a time: the home's, which stays open after release, closes.
            if (MainTower* home = GameController::instance->MainHome())
                home->CloseTowerState();
        }
        return;
    }
    StopRoutine(kOpenTowerState);
    if (isHome)
        isSelect = false; // the home's panel stays as it is until something closes it
    else
        CloseTowerState();
}

Routine BaseTower::OpenTowerState() {
    co_await Wait(kStatePanelSeconds);
    if (isSelect) {
        if (GameObject* panel = statePanel.Get()) {
            // Below the tower where above it would leave the board.
            if (auto* readable = panel->GetComponent<ZoomReadable>())
                readable->SetMirrored(!StatePanelFitsAbove());
            panel->SetActive(true);
        }
    }
}

bool BaseTower::StatePanelFitsAbove() const {
    const GameObject* panel = statePanel.Get();
    const GameObject* slot = Owner().Parent();
    const GameObject* cells = slot != nullptr ? slot->Parent() : nullptr;
    const Sprite* face = panel != nullptr ? panel->GetComponent<Sprite>() : nullptr;
    const BoxCollider2D* cell = Owner().GetComponent<BoxCollider2D>();
    if (cells == nullptr || face == nullptr || cell == nullptr)
        return true;
    float wallBottom = slot->Position().y; // the top row's centre, then its lower edge
    for (const GameObject* c : cells->Children())
        if (c->ActiveInHierarchy())
            wallBottom = std::max(wallBottom, c->Position().y);
    // The top row is the board's outer wall, which the battle's top bar covers on a phone.
    wallBottom -= cell->size.y * Owner().WorldScale().y / 2;
    // Measured as it opens above: its distance from the tower and its half height, both as
    // drawn now (grown on a zoomed-out board).
    const float here = Owner().Position().y;
    const Rect drawn = face->WorldBounds();
    const float rise = std::abs(panel->Position().y - here);
    return here + rise + (drawn.maxY - drawn.minY) / 2 <= wallBottom;
}

Routine BaseTower::ReturnPoolDelay() {
    co_await Wait(kReturnPoolSeconds);
    PoolManager::ReturnObject(this, deckNum);
}

std::string BaseTower::PictureName() const {
    return TowerPictures::Tower(myTowerData, mergeLevel);
}

std::string BaseTower::HealthText() const {
    return ShownNumber::Health(towerHP, towerMaxHp);
}

bool BaseTower::InRange(const BaseTower& other) const {
    return Distance(other.Owner().Position(), Owner().Position()) <=
           static_cast<float>(myTowerData.range);
}

void BaseTower::OfferBuffInRange(BuffOffer buff) {
    if (!TowerManager::instance)
        return;
    const float strength = GetPower();
    for (const Ref<BaseTower>& entry : TowerManager::instance->towerList) {
        BaseTower* tower = entry.Get();
        if (!tower)
            continue;
        if (InRange(*tower))
            (tower->*buff)(true, towerCount, strength);
        else
            (tower->*buff)(false, towerCount, 1);
    }
}

void BaseTower::UpdateLevelLabels() {
    const std::string shown = std::to_string(mergeLevel + 1);
    if (!levelText.empty()) {
        if (Label* bare = levelText[0].Get())
            bare->SetText(shown);
    }
    if (levelText.size() > 1) {
        if (Label* lv = levelText[1].Get())
            lv->SetText("LV." + shown);
    }
}

void BaseTower::UpdateHealthWidgets() {
    if (ProgressBar* bar = hpBar.Get())
        bar->SetValue(towerHP / towerMaxHp);
    if (Label* text = hpText.Get())
        text->SetText(HealthText());
}

void BaseTower::DumpState(DumpWriter& out) const {
    out.Set("towerNumber", myTowerData.number);
    out.Set("kind", std::string(KindName()));
    out.Set("mergeLevel", mergeLevel);
    out.Set("towerCount", towerCount);
    out.Set("deckNum", deckNum);
    out.Set("towerHP", towerHP);
    out.Set("towerMaxHp", towerMaxHp);
    out.Set("GetPower", GetPower());
    out.Set("GetSpeed", GetSpeed());
    out.Set("powerBuffNum", powerBuffNum);
    out.Set("powerBuffPer", powerBuffPer);
    out.Set("speedBuffNum", speedBuffNum);
    out.Set("speedBuffPer", speedBuffPer);
    out.Set("isStartCollect", isStartCollect);
    out.Set("isSelect", isSelect);
    out.Set("isHome", isHome);
    DumpValue::List targets;
    for (const Ref<EnemyBase>& entry : targetEnemyList) {
        if (const EnemyBase* enemy = entry.Get())
            targets.push_back(enemy->Owner().Path());
    }
    out.Set("targets", std::move(targets));
}

} // namespace mk
