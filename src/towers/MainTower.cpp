/*
 * Runs the home's income, upgrades and fall on top of the common tower code. At the start the
 * stats are worked out from the home level and the labels are filled; after that an action pays
 * elixir, a merge adds health and redraws price and icon, and a health change that leaves nothing
 * brings the defeat after a delay. mergeLevel decides both the price and when selling stops, so
 * the base merge runs before the texts are set.
 */
#include "towers/MainTower.h"

#include "battle/GameController.h"
#include "data/DataManager.h"
#include "data/PopUpManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Sprite.h"

#include <cmath>
#include <string>

namespace mk {

namespace {

std::string PerSecondText(float elixir) {
    return std::to_string(static_cast<int>(elixir)) + " / s";
}

} // namespace

void MainTower::OnStart() {
    BaseTower::OnStart();
    InitBaseTowerData();
}

void MainTower::InitBaseTowerData() {
    const DataManager& data = *DataManager::instance;
    // Half a step per home level: level 1 gives 1, level 2 gives 1.5, level 3 gives 2, so a record
    // of 100 hp starts at 200 on level 3.
    const float m = static_cast<float>(data.BaseTowerLevel()) * 0.5f + 0.5f;
    towerMaxHp = m * data.baseTowerData.hp;
    towerDamage = std::floor(m * data.baseTowerData.power);
    towerSpeed = 1;
    ChangeHealth(towerMaxHp);
    if (Label* label = elixirText.Get())
        label->SetText(PerSecondText(towerDamage));
    if (levelText.size() > 1)
        if (Label* label = levelText[1].Get())
            label->SetText("LV." + std::to_string(mergeLevel + 1));
    SetUpgradeText();
}

void MainTower::TowerAction() {
    BaseTower::TowerAction();
    GameController::instance->SetResource(ResourceEnum::Elixir, GetPower());
}

void MainTower::SetUpgradeText() {
    std::string text = "MAX";
    if (mergeLevel != kMaxUpgrades) {
        const int next = mergeLevel + 1;
        // The price grows with the square of the next level: at a unit cost of 20 it runs 20, 80,
        // 180, 320.
        upCost = GameController::instance->ReturnUpCost() * next * next;
        text = std::to_string(upCost);
    }
    for (const Ref<Label>& entry : costText)
        if (Label* label = entry.Get())
            label->SetText(text);
}

void MainTower::SetUpgradeButton(float elixir) {
    // At the top level upCost still holds the last price, so the elixir test alone would keep
    // offering the upgrade.
    if (GameObject* button = upgradeBtn.Get())
        button->SetActive(elixir >= static_cast<float>(upCost) && mergeLevel != kMaxUpgrades);
}

void MainTower::TowerMerge() {
    BaseTower::TowerMerge();
    const float extra = kUpgradeHealth - 5;
    towerMaxHp += extra;
    ChangeHealth(extra);
    towerDamage = std::floor(towerDamage);
    if (Label* label = elixirText.Get())
        label->SetText(PerSecondText(towerDamage));
    SetUpgradeText();
    if (Sprite* icon = mergeIcon.Get())
        icon->SetSpriteName("Tower_Base_0" + std::to_string(mergeLevel));
}

void MainTower::ChangeHealth(float value) {
    BaseTower::ChangeHealth(value);
    if (towerHP > 0)
        return;
    if (ParticleEffect* fx = breakFx.Get())
        fx->Play();
    StartRoutine(kResultPopDelay, ResultPopDelay());
}

Routine MainTower::ResultPopDelay() {
    co_await Wait(kResultPopSeconds);
    Log::Debug("hi");
    if (GameController* gc = GameController::instance)
        gc->ShowResult(BattleResult::Defeat);
    else if (PopUpManager* popups = PopUpManager::instance)
        popups->SetPopUpState(static_cast<int>(IngamePop::FailResultPop), true);
}

void MainTower::DumpState(DumpWriter& out) const {
    BaseTower::DumpState(out);
    out.Set("upCost", upCost);
    const GameObject* button = upgradeBtn.Get();
    out.Set("upgradeBtn", button && button->ActiveSelf());
    out.Set("elixirPerSecond", static_cast<int>(towerDamage));
}

} // namespace mk
