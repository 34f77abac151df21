#pragma once

#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class BaseSlot;
class Camera;
class EnemyAlgorithm;
class GameObject;
class Label;
class MainTower;
struct GridCell;

// How a battle ended.
MK_GAME_ENUM(BattleResult, Victory, Defeat)

// The battle's controller: starts the battle before the first frame (grid, home, elixir,
// day), owns the chosen home, runs the countdown before every wave, forwards resource
// changes, ends the stage when no wave is left and leaves the scene for the next stage or
// the lobby. Once a result popup is open the battle earns nothing and no wave comes.
class GameController : public Component,
                       public SingleInstance<GameController, InstanceRule::NewestReplaces> {
public:
    static constexpr std::string_view kWaitTime = "WaitTime";
    // Whole seconds of the countdown before each wave.
    static constexpr int kCountdownSeconds = 15;
    static constexpr int mainUpCost = 20;
    // Elixir paid for each whole second of countdown skipped by calling the wave early.
    static constexpr float kEarlyCallElixirPerSecond = 1;

    // Scene data.
    std::vector<Ref<Camera>> returnCam;      // entry 0: the board camera
    std::vector<Ref<GameObject>> waveObjArr; // 0: shown during a wave, 1: during the countdown
    Ref<Label> clearStageText;
    Ref<Label> clearRewardText;              // the clear popup's "+N COINS"
    std::vector<Ref<GameObject>> clearStars; // the clear popup's stars; the earned ones shown
    std::vector<Vector3> homeCamPos;         // board camera local position per home candidate
    std::vector<Ref<BaseSlot>> homes;
    Ref<EnemyAlgorithm> enemyAi;

    std::vector<Ref<Camera>> uiCamHolder; // the interface camera beside each of returnCam
    Vector3 enemyDestinationPos{};
    Ref<BaseSlot> mainHome;
    int enemyCreateTime = kCountdownSeconds;
    // Coins the coin mat made in this battle; once they reach the stage's coin-mat limit the
    // mat makes no more.
    float battleCoins = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SetHome(int idx);
    void SetResource(ResourceEnum resourceName, float cnt);
    void StartEnemyCreator();
    // Starts the next wave now when its countdown is running, paying the skipped seconds in
    // elixir; answers whether a wave was called (false during a wave or after the battle).
    bool CallWaveNow();
    void ChangeWaveObject(bool isWave);
    void ClearStage();
    // Opens the victory or defeat popup and stops the battle behind it: no elixir is earned
    // from then on, no countdown runs (no wave comes), the wave banner goes and the result is
    // heard. Game time runs on, so what was on its way (a break, a burst) finishes.
    void ShowResult(BattleResult result);
    bool ResultShown() const { return resultShown; }
    void NextStage();
    void ReturnLobby();
    // The fail popup's "try again": the stage just played, loaded afresh.
    void RetryStage();
    void MainLevelUp(int level);

    MainTower* MainHome() const;
    int ReturnUpCost() const { return mainUpCost; }
    Camera* ReturnCam(int cnt) const;
    Camera* ReturnUICam(int cnt) const;
    float ReturnCameraMagnification() const;
    Vector3 ReturnEnemyDestinationPos() const { return enemyDestinationPos; }
    int SelectChapter() const;
    int SelectStage() const;
    std::optional<std::vector<Vector3>> ReturnEnemyRoute(GridCell cell) const;

    // True once the home's health has run out; the battle is then lost for good.
    bool HomeFallen() const;
    // The clear popup's line for stage index `playedStage` of a chapter of `stageCount`.
    static std::string ClearText(int playedStage, int stageCount);

    void DumpState(DumpWriter& out) const override;

private:
    void StartWave();
    bool resultShown = false;
    // How a home candidate looked before it was marked as not chosen, so a candidate chosen
    // later becomes a plain home again.
    struct CandidateLook {
        std::string tag;
        std::optional<Color> color;
    };
    std::vector<CandidateLook> candidateLooks;

    void MarkNoneHome(int idx);
    void RestoreLook(int idx);
    // Loads the waves of `stage` of the selected chapter (-1: the selected stage) and the
    // in-game scene; a stage without waves goes back to the lobby with the reason logged.
    void StartStage(int stage);
    Routine WaitTime();
};

} // namespace mk
