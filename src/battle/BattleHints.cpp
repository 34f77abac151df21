/*
 * Looks at the battle every half second of game time and shows at most one hint per look. OnUpdate
 * checks the conditions through the two static tests, and ShowOnce asks the data whether the hint
 * is still new before it spawns the text.
 */
#include "battle/BattleHints.h"

#include "battle/FirstBattleGuide.h"
#include "battle/GameController.h"
#include "data/DataManager.h"
#include "data/FloatText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "towers/BaseSlot.h"
#include "towers/MainTower.h"

namespace mk {

// One empty board slot settles the answer as false. Slots tagged for the board but marked isInven
// are left out of the count.
bool BattleHints::BoardFullStorageFree(Engine& engine) {
    bool anyBoard = false;
    for (GameObject* o : engine.FindWithTag("IngameSlot")) {
        const BaseSlot* slot = o->GetComponent<BaseSlot>();
        if (slot == nullptr || slot->isInven)
            continue;
        anyBoard = true;
        if (!slot->haveTower)
            return false;
    }
    // Without this, a scene with no board slots would pass as a full board.
    if (!anyBoard)
        return false;
    for (GameObject* o : engine.FindWithTag("InvenSlot"))
        if (const BaseSlot* slot = o->GetComponent<BaseSlot>(); slot && !slot->haveTower)
            return true;
    return false;
}

bool BattleHints::HomeUpgradeAffordable() {
    const GameController* gc = GameController::instance;
    const MainTower* home = gc ? gc->MainHome() : nullptr;
    const DataManager* data = DataManager::instance;
    // A cost of 0 or less never counts as affordable, since any amount of elixir would cover it.
    return home && data && home->upCost > 0 &&
           data->GetResources(ResourceEnum::Elixir) >= static_cast<float>(home->upCost);
}

void BattleHints::OnUpdate() {
    sinceLook += GetTime().DeltaTime();
    if (sinceLook < kLookSeconds)
        return;
    sinceLook = 0;
    const GameController* gc = GameController::instance;
    if (FirstBattleGuide::IsNeeded() || (gc && gc->ResultShown()))
        return;
    // Storage comes first. Once its hint has been shown, ShowOnce returns false and the home hint
    // gets its turn even while the board stays full.
    if (BoardFullStorageFree(GetEngine()) && ShowOnce(kStorageKey, kStorageText))
        return;
    if (HomeUpgradeAffordable())
        ShowOnce(kHomeKey, kHomeText);
}

bool BattleHints::ShowOnce(std::string_view key, std::string_view text) {
    DataManager* data = DataManager::instance;
    // Asked only when the hint's condition holds, so a hint is not used up before it matters.
    // Without data nothing is shown.
    if (data == nullptr || !data->FirstShowing(key))
        return false;
    FloatText::Style style;
    style.color = Color::FromHex("FFD34D");
    style.plate = Color::FromHex("000000C8");
    style.fontSize = 40;
    style.depth = 125;
    style.seconds = 6;
    style.rise = 20;
    style.clock = FloatText::Clock::Game;
    FloatText::Spawn(Owner(), at, text, style);
    return true;
}

} // namespace mk
