#include "battle/GameController.h"

#include "battle/EnemyAlgorithm.h"
#include "battle/EnemyManager.h"
#include "battle/GridCell.h"
#include "data/DataManager.h"
#include "data/UIManager.h"
#include "lobby/PopUpManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "towers/BaseSlot.h"
#include "towers/MainTower.h"
#include "towers/TowerManager.h"

#include <nlohmann/json.hpp>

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

void GameController::SetHome(int idx) {}

void GameController::SetResource(ResourceEnum resourceName, float cnt) {
    DataManager* dm = DataManager::instance;
    if (!dm)
        return;
    dm->SetResources(resourceName, cnt);
    if (MainTower* home = MainHome())
        home->SetUpgradeButton(dm->GetResources(ResourceEnum::Elixir));
    if (TowerManager* tm = TowerManager::instance)
        tm->CheckCost();
}

void GameController::StartEnemyCreator() {}

void GameController::ChangeWaveObject(bool isWave) {
    if (waveObjArr.size() < 2)
        return;
    if (GameObject* wave = waveObjArr[0].Get())
        wave->SetActive(isWave);
    if (GameObject* countdown = waveObjArr[1].Get())
        countdown->SetActive(!isWave);
}

void GameController::ClearStage() {}

void GameController::NextStage() {}

void GameController::ReturnLobby() {
    if (DataManager* dm = DataManager::instance)
        dm->ChangeSecne(SceneEnum::Lobby);
}

void GameController::MainLevelUp(int level) {
    if (MainTower* home = MainHome())
        home->TowerMerge();
    SetResource(ResourceEnum::Elixir, static_cast<float>(-(mainUpCost * level * level)));
}

MainTower* GameController::MainHome() const {
    BaseSlot* slot = mainHome.Get();
    return slot ? slot->Owner().GetComponentInChildren<MainTower>() : nullptr;
}

Camera* GameController::ReturnCam(int cnt) const {
    return returnCam[static_cast<size_t>(cnt)].Get();
}

Camera* GameController::ReturnUICam(int cnt) const {
    return uiCamHolder[static_cast<size_t>(cnt)].Get();
}

float GameController::ReturnCameraMagnification() const {
    const Camera* cam = returnCam.empty() ? nullptr : returnCam[0].Get();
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

void GameController::DumpState(nlohmann::json& out) const {
    out["enemyCreateTime"] = enemyCreateTime;
}

Routine GameController::WaitTime() {
    co_return;
}

} // namespace mk
