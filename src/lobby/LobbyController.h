#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"

namespace mk {

class LobbyManager;
class PopUpManager;
struct TowerData;

// The lobby's one controller. Every lobby action that changes something goes through it: it
// plays the click, changes the stored progress and coins, refreshes the views through the
// LobbyManager and opens and closes popups. It also starts a battle: the loading popup, the
// stage's waves, and the battle scene two seconds of game time later. The first live one
// keeps the single place.
class LobbyController : public Component,
                        public SingleInstance<LobbyController, InstanceRule::FirstKeeps> {
public:
    // Coins a random box costs.
    static constexpr int kRandomBoxCost = 200;
    // Seconds of game time between a stage tap and the battle.
    static constexpr float kSceneChangeSeconds = 2;

    // Scene data.
    Ref<LobbyManager> lobbyManager;
    Ref<PopUpManager> popManager;

    // The box's price and its piece are stored in one commit; when that fails nothing is
    // bought and no popup opens.
    void CallRandomBox();
    void CloseRandomBox();
    // Fills the detail popup for `td` (`set`: its card sits in a deck slot) and opens it.
    void CallTowerState(const TowerData& td, bool set);
    void CloseTowerState();
    void CallOptionPop();
    void CloseOptionPop();
    void BackButton();
    // Starts stage `num` (from 0) of the selected chapter.
    void ClickStageButton(int num);
    // The home's new level and its price are stored in one commit.
    void BaseTowerUpgrade(int cost);
    void ClickChapterChangeButton(int num);
    // Adds `num` coins (negative to spend) and re-checks the buttons that depend on coins.
    void GetCoin(int num);
    void SetDeckChange(int num);
    void UpgradeTower(int num);
    // Makes deck `num` (0 to 2) the current one: stored, and the deck page shows it.
    void SelectDeck(int num);

    Routine SceneChangeDelay(SceneEnum scene);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetPopup(LobbyPopup popup, bool open);
    // Back from a battle that cleared stages: their coins fly to the counter, which counts
    // them in (they were stored at the clear).
    void CountInClearCoins();
    // After an action that was not stored: the buttons that depend on coins look again.
    void RefreshAfterUndo();
};

} // namespace mk
