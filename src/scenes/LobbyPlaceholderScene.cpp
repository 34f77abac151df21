#include "scenes/LobbyPlaceholderScene.h"

#include "data/BaseLabel.h"
#include "data/DataManager.h"
#include "data/UIManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace mk {

namespace {

constexpr int kUiLayer = 5;
constexpr float kCameraSize = 1000;
constexpr float kScreenWidth = 1125;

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

GameObject* UiObject(Engine& engine, std::string_view name, GameObject* parent) {
    GameObject* o = engine.CreateObject(name, parent);
    o->SetLayer(kUiLayer);
    return o;
}

Label* Text(GameObject* o, std::string_view text, float fontSize) {
    auto* label = o->AddComponent<Label>();
    label->SetText(text);
    label->size = {kScreenWidth - 100, fontSize * 1.5f};
    label->fontSize = fontSize;
    label->depth = 1;
    return label;
}

} // namespace

void BuildLobbyPlaceholderScene(Engine& engine) {
    GameObject* camObject = UiObject(engine, "UICamera", nullptr);
    Camera* camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->uiEvents = true;
    camera->cullingMask = 1u << kUiLayer;

    engine.CreateObject("UIManager")->AddComponent<UIManager>();
    GameObject* ui = UiObject(engine, "UI", nullptr);
    auto* background = UiObject(engine, "Background", ui)->AddComponent<Sprite>();
    background->size = {kScreenWidth, 2 * kCameraSize};
    background->color = Color::FromHex("1E2A44");

    GameObject* title = UiObject(engine, "Title", ui);
    title->SetLocalPosition({0, 400, 0});
    Text(title, "Lobby", 96);

    GameObject* coin = UiObject(engine, "Coin", ui);
    Text(coin, "", 72);
    coin->AddComponent<BaseLabel>()->uiState = UIState::Coin;
    ui->AddComponent<CoinShower>();
}

} // namespace mk
