#include "scenes/LobbyPlaceholderScene.h"

#include "data/BaseLabel.h"
#include "data/DataManager.h"
#include "data/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "scenes/SceneKit.h"

namespace mk {

namespace {

// Shows the coins once the labels have registered, as the lobby does when it opens.
class CoinShower : public Component {
public:
    void OnStart() override {
        GetEngine().GetTime().timeScale = 1;
        if (DataManager::instance != nullptr && UIManager::instance != nullptr) {
            UIManager::instance->SetLabel(
                UIState::Coin, NumberText::FormatGeneral(DataManager::instance->Coin()), true);
        }
    }
};

} // namespace

void BuildLobbyPlaceholderScene(Engine& engine) {
    SceneKit kit(engine);
    kit.UiCamera("UICamera");

    engine.CreateObject("UIManager")->AddComponent<UIManager>();
    GameObject* ui = kit.Object("UI", nullptr);
    kit.AddSprite(kit.Object("Background", ui), {SceneKit::kScreenWidth, SceneKit::kScreenHeight},
                  Color::FromHex("1E2A44"), 0);

    // Each line is as wide as the screen less a margin and one and a half font sizes high.
    constexpr float kLineWidth = SceneKit::kScreenWidth - 100;
    kit.AddLabel(kit.Object("Title", ui, {0, 400}), {kLineWidth, 96 * 1.5f}, "Lobby", 96, 1,
                 Label::Overflow::Free);

    GameObject* coin = kit.Object("Coin", ui);
    kit.AddLabel(coin, {kLineWidth, 72 * 1.5f}, "", 72, 1, Label::Overflow::Free);
    coin->AddComponent<BaseLabel>()->uiState = UIState::Coin;
    ui->AddComponent<CoinShower>();
}

} // namespace mk
