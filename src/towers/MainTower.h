#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "towers/BaseTower.h"

#include <string_view>
#include <vector>

namespace mk {

class GameObject;
class Label;

// The home tower the enemies march to. It stands under the chosen home slot, adds its power
// in elixir once a second, can be upgraded four times in battle (LV.1 to LV.5, each +50
// health and more elixir a second), and when its health runs out the fail popup opens a
// second later. Its strength at the start comes from the home level raised in the lobby and
// the home's record. It is never buffed, healed, registered or pooled.
class MainTower : public BaseTower {
public:
    static constexpr std::string_view kResultPopDelay = "ResultPopDelay";
    // In-battle upgrades the home can take; at this level the price shows "MAX".
    static constexpr int kMaxUpgrades = 4;
    // Health and maximum health each upgrade adds (5 from the common merge, 45 here).
    static constexpr float kUpgradeHealth = 50;
    // Seconds of game time between the fall of the home and the fail popup.
    static constexpr float kResultPopSeconds = 1;

    int upCost = 0;
    Ref<GameObject> upgradeBtn;       // shown only when the upgrade is possible and affordable
    Ref<Label> elixirText;            // "{0} / s"
    std::vector<Ref<Label>> costText; // entries 0 and 1: the price, or "MAX"

    void OnStart() override;
    void TowerMerge() override;
    void ChangeHealth(float value) override;
    void TowerAction() override;

    // Stats from the lobby home level and the home's record, at full health.
    void InitBaseTowerData();
    // Shows the upgrade button when `elixir` covers the price and an upgrade is left.
    void SetUpgradeButton(float elixir);
    void SetUpgradeText();
    Routine ResultPopDelay();

    void DumpState(DumpWriter& out) const override;

protected:
    std::string_view KindName() const override { return "MainTower"; }
};

} // namespace mk
