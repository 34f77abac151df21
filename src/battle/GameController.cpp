/*
 * Runs one battle from home choice to result. OnStart builds the route grid and picks home 0,
 * which makes EnemyManager set up the stage and ask back for a countdown. WaitTime or CallWaveNow
 * ends that countdown in StartWave, which tells EnemyManager to spawn; when a wave is used up,
 * EnemyManager asks for the next countdown or calls ClearStage. Resource changes pass through
 * SetResource, so the upgrade button and card costs stay in step, and resultShown marks the battle
 * as over.
 */
#include "battle/GameController.h"

#include "battle/EnemyAlgorithm.h"
#include "battle/EnemyManager.h"
#include "battle/GridCell.h"
#include "battle/LostStageHint.h"
#include "data/DataManager.h"
#include "data/PopUpManager.h"
#include "data/SoundManager.h"
#include "data/StageRewards.h"
#include "data/UIManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "towers/BaseSlot.h"
#include "towers/MainTower.h"
#include "towers/TowerManager.h"

#include <algorithm>
#include <string>

namespace mk {

void GameController::OnCreate() {
    Claim(this);
}

void GameController::OnDestroy() {
    Release(this);
}

void GameController::OnStart() {
    // The interface camera of each camera sits on the same object.
    uiCamHolder.clear();
    // An entry is added even when no interface camera is found, so index i in uiCamHolder matches
    // index i in returnCam.
    for (const Ref<Camera>& cam : returnCam) {
        Camera* ui = nullptr;
        if (cam)
            for (Camera* c : cam->Owner().GetComponents<Camera>())
                if (c->uiEvents)
                    ui = c;
        uiCamHolder.emplace_back(ui);
    }
    // The grid must exist before SetHome asks for the routes.
    if (EnemyAlgorithm* ai = enemyAi.Get())
        ai->SetNodeArr();
    SetHome(0);
    if (DataManager* dm = DataManager::instance)
        dm->ResourcesReset(ResourceEnum::Elixir);
    if (UIManager* ui = UIManager::instance)
        ui->SetLabel(UIState::Day, "DAY " + std::to_string(SelectStage() + 1), true);
}

void GameController::SetHome(int idx) {
    // The clock is set running before the index is checked, so even a call with an index outside
    // the list resumes a stopped game.
    GetEngine().GetTime().timeScale = 1;
    if (idx < 0 || idx >= static_cast<int>(homes.size()))
        return;
    BaseSlot* slot = homes[static_cast<size_t>(idx)].Get();
    if (!slot)
        return;
    BaseSlot* earlier = mainHome.Get();
    // A home chosen again keeps the battle going: the waves and the hand already started
    // stay as they are, and the earlier home is taken off the board.
    const bool firstChoice = earlier == nullptr;
    if (earlier && earlier != slot)
        if (GameObject* oldHome = earlier->home_.Get())
            oldHome->SetActive(false);
    slot->SetHome();
    mainHome = slot;
    enemyDestinationPos = slot->Owner().Position();
    // SetStage puts waveCnt back to -1 and starts the first countdown within this call, so running
    // it for a later choice would restart the waves. The home and the destination are already
    // stored by then.
    if (firstChoice)
        if (EnemyManager* em = EnemyManager::instance)
            em->SetStage();
    if (Camera* cam = returnCam.empty() ? nullptr : returnCam[0].Get())
        if (idx < static_cast<int>(homeCamPos.size()))
            cam->Owner().SetLocalPosition(homeCamPos[static_cast<size_t>(idx)]);
    if (firstChoice)
        if (TowerManager* tm = TowerManager::instance)
            tm->SetInvenStart();
    // The slot may have been marked as not chosen when another home was picked; its saved tag and
    // colour come back here. On the first choice nothing has been saved yet.
    if (!firstChoice)
        RestoreLook(idx);
    for (int i = 0; i < static_cast<int>(homes.size()); ++i)
        if (i != idx)
            MarkNoneHome(i);
}

void GameController::MarkNoneHome(int idx) {
    BaseSlot* slot = homes[static_cast<size_t>(idx)].Get();
    if (!slot)
        return;
    candidateLooks.resize(homes.size());
    CandidateLook& look = candidateLooks[static_cast<size_t>(idx)];
    // The look is saved only the first time, with an empty tag meaning "not saved yet". A later
    // call would otherwise record what SetNoneHome left behind instead of the original look.
    if (look.tag.empty()) {
        look.tag = slot->Owner().Tag();
        if (const Sprite* sprite = slot->Owner().GetComponent<Sprite>())
            look.color = sprite->color;
    }
    slot->SetNoneHome();
}

void GameController::RestoreLook(int idx) {
    // candidateLooks stays empty until MarkNoneHome first sizes it, so the index is checked
    // against it and not against homes.
    if (static_cast<size_t>(idx) >= candidateLooks.size())
        return;
    const CandidateLook& look = candidateLooks[static_cast<size_t>(idx)];
    BaseSlot* slot = homes[static_cast<size_t>(idx)].Get();
    if (!slot || look.tag.empty())
        return;
    slot->Owner().SetTag(look.tag);
    if (look.color)
        if (Sprite* sprite = slot->Owner().GetComponent<Sprite>())
            sprite->color = *look.color;
}

// Adds a signed amount: costs come in as negative values. The refresh of the upgrade button and
// the cards runs even when the amount is 0.
void GameController::SetResource(ResourceEnum resourceName, float cnt) {
    DataManager* dm = DataManager::instance;
    if (!dm)
        return;
    // A finished battle earns nothing more.
    if (resultShown && resourceName == ResourceEnum::Elixir && cnt > 0)
        return;
    if (resourceName == ResourceEnum::Coin && cnt > 0) {
        // The coin mat pays as it goes, up to the stage's limit in one battle.
        const float limit = static_cast<float>(
            dm->Rewards().CoinMatLimit(dm->PlayingChapter(), dm->PlayingStage()));
        // With a limit of 50 and 45 coins already earned, a payment of 10 becomes min(10, 5) = 5
        // and the next one becomes 0. The outer max keeps the payment from turning negative if the
        // limit is below what was earned. Spending skips this block, so it frees no room under the
        // limit.
        cnt = std::max(0.0f, std::min(cnt, limit - battleCoins));
        battleCoins += cnt;
    }
    if (cnt != 0)
        dm->SetResources(resourceName, cnt);
    if (MainTower* home = MainHome())
        home->SetUpgradeButton(dm->GetResources(ResourceEnum::Elixir));
    if (TowerManager* tm = TowerManager::instance)
        tm->CheckCost();
}

// The length of the countdown is not set here: it runs from whatever enemyCreateTime holds, which
// StartWave refills for the next one.
void GameController::StartEnemyCreator() {
    ChangeWaveObject(false);
    StartRoutine(kWaitTime, WaitTime());
}

bool GameController::CallWaveNow() {
    if (RunningRoutines(kWaitTime) == 0)
        return false;
    // Stopped first, so that the countdown cannot reach its own StartWave and spawn the same wave
    // a second time.
    StopRoutine(kWaitTime);
    // Read before StartWave, which resets enemyCreateTime to the full countdown; read later, the
    // reward would be paid for seconds not skipped.
    const int skipped = enemyCreateTime;
    SetResource(ResourceEnum::Elixir, static_cast<float>(skipped) * kEarlyCallElixirPerSecond);
    StartWave();
    return true;
}

void GameController::StartWave() {
    enemyCreateTime = kCountdownSeconds;
    ChangeWaveObject(true);
    SoundManager::Play(EffectClip::WaveStart);
    if (EnemyManager* em = EnemyManager::instance)
        em->CreateEnemy();
}

void GameController::ChangeWaveObject(bool isWave) {
    if (waveObjArr.size() < 2)
        return;
    if (GameObject* wave = waveObjArr[0].Get())
        wave->SetActive(isWave);
    if (GameObject* countdown = waveObjArr[1].Get())
        countdown->SetActive(!isWave);
}

bool GameController::HomeFallen() const {
    const MainTower* home = MainHome();
    // A maximum of 0 means the home has no hit points set up, so 0 of 0 does not count as fallen.
    return home && home->towerMaxHp > 0 && home->towerHP <= 0;
}

// playedStage counts from 0: with 5 stages, stage 0 gives "Day 1 -> Day 2" and stage 4 gives
// "Clear Last Day".
std::string GameController::ClearText(int playedStage, int stageCount) {
    if (playedStage + 1 < stageCount)
        return "Day " + std::to_string(playedStage + 1) + " -> Day " +
               std::to_string(playedStage + 2);
    return "Clear Last Day";
}

void GameController::ClearStage() {
    // The fail popup is already on its way: a battle lost stays lost.
    if (HomeFallen())
        return;
    ShowResult(BattleResult::Victory);
    DataManager* dm = DataManager::instance;
    if (!dm)
        return;
    const int chapter = dm->PlayingChapter();
    const int played = dm->PlayingStage();
    const MainTower* home = MainHome();
    // Without a home to measure, the clear is worth one star.
    const int stars = home ? StageRewards::Stars(home->towerHP, home->towerMaxHp) : 1;
    const DataManager::ClearResult result = dm->StageClear(stars);
    if (Label* reward = clearRewardText.Get())
        reward->SetText(result.stored ? "+" + std::to_string(result.coins) + " COINS"
                                      : "NOT SAVED");
    for (size_t i = 0; i < clearStars.size(); ++i)
        if (GameObject* star = clearStars[i].Get())
            star->SetActive(static_cast<int>(i) < result.stars);
    // A chapter outside the table counts as having 0 stages, which makes ClearText answer with the
    // last-day text.
    const int stageCount = chapter >= 0 && chapter < static_cast<int>(dm->StageCount.size())
                               ? dm->StageCount[static_cast<size_t>(chapter)]
                               : 0;
    if (Label* text = clearStageText.Get())
        text->SetText(ClearText(played, stageCount));
}

void GameController::ShowResult(BattleResult result) {
    const bool won = result == BattleResult::Victory;
    if (PopUpManager* pm = PopUpManager::instance)
        pm->SetPopUpState(
            static_cast<int>(won ? IngamePop::ClearResultPop : IngamePop::FailResultPop), true);
    // From here on SetResource drops elixir gains, while coins and costs still go through.
    resultShown = true;
    // A countdown left running would start another wave behind the result popup.
    StopRoutine(kWaitTime);
    for (const Ref<GameObject>& banner : waveObjArr)
        if (GameObject* o = banner.Get())
            o->SetActive(false);
    SoundManager::Play(won ? EffectClip::Victory : EffectClip::Defeat, 0.8f);
    const size_t fail = static_cast<size_t>(IngamePop::FailResultPop);
    if (PopUpManager* pm = PopUpManager::instance; !won && pm && fail < pm->popupScale.size())
        if (GameObject* popup = pm->popupScale[fail].Get())
            LostStageHint::MaybeShow(*popup);
}

void GameController::NextStage() {
    DataManager* dm = DataManager::instance;
    if (!dm || !dm->CheckNextStage()) {
        ReturnLobby();
        return;
    }
    StartStage(-1);
}

void GameController::RetryStage() {
    DataManager* dm = DataManager::instance;
    if (!dm) {
        ReturnLobby();
        return;
    }
    // StartStage passes on only the stage number, and the spawn points look up their start cell by
    // selectChapter, so the chapter selection is first put back to the one being played.
    dm->selectChapter = dm->PlayingChapter();
    StartStage(dm->PlayingStage());
}

// Both callers have checked that the data object exists. The scene changes only after the waves
// have loaded: with an empty wave list, EnemyManager::SetWave would clear the stage at once.
void GameController::StartStage(int stage) {
    DataManager* dm = DataManager::instance;
    if (!dm->InitWaveData(stage)) {
        Log::Error("The stage of chapter " + std::to_string(dm->selectChapter + 1) + ", day " +
                   std::to_string(dm->selectStage + 1) +
                   " has no waves to play (its text is missing or malformed): back to the lobby");
        ReturnLobby();
        return;
    }
    dm->ChangeSecne(SceneEnum::Ingame);
}

void GameController::ReturnLobby() {
    if (DataManager* dm = DataManager::instance)
        dm->ChangeSecne(SceneEnum::Lobby);
}

void GameController::MainLevelUp(int level) {
    if (MainTower* home = MainHome())
        home->TowerMerge();
    // The price grows with the square of the level: level 3 costs 9 times mainUpCost. It is paid
    // after the merge, so the button refresh in SetResource sees the upgraded home.
    SetResource(ResourceEnum::Elixir, static_cast<float>(-(mainUpCost * level * level)));
}

// Looked up on each call from the chosen slot, so it follows a change of home; null before the
// first SetHome.
MainTower* GameController::MainHome() const {
    BaseSlot* slot = mainHome.Get();
    return slot ? slot->Owner().GetComponentInChildren<MainTower>() : nullptr;
}

Camera* GameController::ReturnCam(int cnt) const {
    return returnCam[static_cast<size_t>(cnt)].Get();
}

// Filled in OnStart, so it must not be called earlier. The index must be within returnCam, and the
// result is null where that camera has no interface camera.
Camera* GameController::ReturnUICam(int cnt) const {
    return uiCamHolder[static_cast<size_t>(cnt)].Get();
}

float GameController::ReturnCameraMagnification() const {
    const Camera* cam = returnCam.empty() ? nullptr : returnCam[0].Get();
    // An orthographic size of 1000 is scale 1, so 1500 gives 1.5; without a camera the scale is 1.
    return cam ? cam->orthographicSize / 1000.0f : 1.0f;
}

int GameController::SelectChapter() const {
    return DataManager::instance ? DataManager::instance->selectChapter : 0;
}

int GameController::SelectStage() const {
    return DataManager::instance ? DataManager::instance->selectStage : 0;
}

std::optional<std::vector<Vector3>> GameController::ReturnEnemyRoute(GridCell cell) const {
    EnemyAlgorithm* ai = enemyAi.Get();
    if (!ai)
        return std::nullopt;
    return ai->ReturnEnemyRoute(cell);
}

void GameController::DumpState(DumpWriter& out) const {
    out.Set("enemyCreateTime", enemyCreateTime);
    out.Set("countdown", RunningRoutines(kWaitTime) > 0);
    // Read from the banner itself, as no separate wave flag is kept here; it is false once
    // ShowResult has hidden the banners.
    const bool isWave = !waveObjArr.empty() && waveObjArr[0] && waveObjArr[0]->ActiveSelf();
    out.Set("isWave", isWave);
    out.Set("mainHome", mainHome ? mainHome->Owner().Path() : std::string());
    out.Set("homeFallen", HomeFallen());
    out.Set("resultShown", resultShown);
    out.Set("battleCoins", battleCoins);
}

Routine GameController::WaitTime() {
    // The number drops before it is shown: starting from 3, the label reads 2, 1, 0 for one second
    // each, and the wave starts after 3 seconds. From 0 it starts at once.
    while (enemyCreateTime > 0) {
        --enemyCreateTime;
        if (UIManager* ui = UIManager::instance)
            ui->SetLabel(UIState::Respawn, std::to_string(enemyCreateTime), true);
        co_await Wait(1);
    }
    StartWave();
}

} // namespace mk
