#pragma once

// The game's own lobby on a headless engine: the pre-loader over a memory store with the
// game's resources, then the lobby scene, driven by taps and drags through the input router.
// The battle scene is an empty stand-in, so a started stage only shows as a scene change.

#include "data/DataManager.h"
#include "data/PopUpManager.h"
#include "lobby/LobbyController.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRouter.h"
#include "scenes/IngameScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/PreLoaderScene.h"
#include "support/BattleHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk::test {

// A memory store that keeps the order of the keys written, to check what is stored first.
class WriteLogStore final : public PrefsStore {
public:
    std::optional<PrefsKind> KindOf(std::string_view key) const override {
        return inner.KindOf(key);
    }
    int GetInt(std::string_view key, int d = 0) const override { return inner.GetInt(key, d); }
    void SetInt(std::string_view key, int v) override {
        writes.emplace_back(key);
        inner.SetInt(key, v);
    }
    float GetFloat(std::string_view key, float d = 0) const override {
        return inner.GetFloat(key, d);
    }
    void SetFloat(std::string_view key, float v) override {
        writes.emplace_back(key);
        inner.SetFloat(key, v);
    }
    std::string GetString(std::string_view key, std::string_view d = {}) const override {
        return inner.GetString(key, d);
    }
    void SetString(std::string_view key, std::string_view v) override {
        writes.emplace_back(key);
        inner.SetString(key, v);
    }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }

    // The position of the first write of `key` in `writes`, or -1.
    int FirstWrite(std::string_view key) const {
        for (size_t i = 0; i < writes.size(); ++i) {
            if (writes[i] == key) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::vector<std::string> writes;

private:
    MemoryPrefsStore inner;
};

class LobbyTest : public BattleHarness {
protected:
    static constexpr const char* kDeckPage = "/UI/CenterScroll/Pages/DeckPage";
    static constexpr const char* kContent = "/UI/CenterScroll/Pages/DeckPage/TowerScroll/Content";
    static constexpr const char* kChapters = "/UI/CenterScroll/Pages/StagePage/ChapterPanel";
    static constexpr const char* kShop = "/UI/CenterScroll/Pages/ShopPage";
    static constexpr const char* kState = "/UI/Popups/TowerStatePop/Panel";

    LobbyTest() {
        engine.SetInputRouter(&router);
        engine.GetResources().SetRoot(std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources");
        engine.Scenes().Register(kPreLoaderSceneIndex, "PreLoader", [this](Engine& e) {
            auto owned = std::make_unique<WriteLogStore>();
            writeLog = owned.get();
            BuildPreLoaderSceneWithStore(e, std::move(owned));
        });
        engine.Scenes().Register(kLobbySceneIndex, "Lobby", BuildLobbyScene);
        engine.Scenes().Register(kIngameSceneIndex, "Ingame", [](Engine&) {});
        engine.Scenes().LoadNow(kPreLoaderSceneIndex);
        Seconds(2.2f);
        Frames(2);
    }

    DataManager& Data() const { return *DataManager::instance; }
    PopUpManager& Pops() const { return *PopUpManager::instance; }
    LobbyController& Controller() const { return *LobbyController::instance; }

    // A fresh lobby, as after a battle; progress changed in memory or in the store shows.
    void ReloadLobby() {
        engine.Scenes().LoadScene(kLobbySceneIndex);
        Frames(3);
    }
    // Stores `coins` and lets the lobby re-check the buttons that depend on them.
    void SetCoins(float coins) {
        Data().SetCoin(coins);
        Controller().GetCoin(0);
    }

    GameObject* At(const std::string& path) const {
        GameObject* o = engine.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    std::string Text(const std::string& path) const {
        GameObject* o = At(path);
        const Label* label = o != nullptr ? o->GetComponentInChildren<Label>() : nullptr;
        return label != nullptr ? label->Text() : "(no label at " + path + ")";
    }
    bool Enabled(const std::string& path) const {
        GameObject* o = At(path);
        return o != nullptr && o->GetComponent<Button>()->IsEnabled();
    }
    bool Active(const std::string& path) const {
        GameObject* o = engine.Find(path);
        return o != nullptr && o->ActiveInHierarchy();
    }

    Vector2 ScreenOf(Vector2 world) const {
        return engine.Cameras().front()->WorldToScreen(world, engine.ScreenSize());
    }
    Vector2 ScreenOf(const std::string& path) const {
        GameObject* o = At(path);
        const Vector3 p = o != nullptr ? o->Position() : Vector3{};
        return ScreenOf(Vector2{p.x, p.y});
    }
    // A finger down and up on the object's centre, and the frames for it to land.
    void Tap(const std::string& path) { TapScreen(ScreenOf(path)); }
    void TapScreen(Vector2 at) {
        engine.GetInput().PushTouchDown(0, at);
        engine.GetInput().PushTouchUp(0, at);
        Frames(2);
    }
    // A tap on the dimmed background below every popup's panel: the player's back action.
    void TapBackground() {
        TapScreen(ScreenOf(Vector2{0, -930}));
        Seconds(0.4f);
    }
    // A finger pressed on `from`, moved in steps to `to` and lifted there.
    void Drag(const std::string& from, Vector2 to) {
        const Vector2 start = ScreenOf(from);
        Input& in = engine.GetInput();
        in.PushTouchDown(0, start);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6;
            in.PushTouchMove(0, start + (to - start) * t);
            Frames(1);
        }
        in.PushTouchUp(0, to);
        Frames(2);
    }
    // Taps a collection or deck card, then the detail popup's use button.
    void ChooseForDeck(int tower) {
        Tap(CardPath(tower));
        Seconds(0.4f);
        Tap(std::string(kState) + "/UseBtn");
        Seconds(0.4f);
    }
    // Where the card of `tower` is now: the grid, a slot, or the change panel.
    std::string CardPath(int tower) const {
        const std::string name =
            std::string(tower < 10 ? "Card_0" : "Card_") + std::to_string(tower);
        for (const std::string& place : SlotPaths()) {
            if (engine.Find(place + "/" + name) != nullptr) {
                return place + "/" + name;
            }
        }
        return std::string(kContent) + "/Grid/" + name;
    }
    std::vector<std::string> SlotPaths() const {
        std::vector<std::string> paths;
        for (int i = 0; i < DataManager::kDeckSlots; ++i) {
            paths.push_back(std::string(kContent) + "/Slot" + std::to_string(i));
        }
        paths.push_back(std::string(kDeckPage) + "/ChangePanel");
        return paths;
    }

    UiRouter router;
    WriteLogStore* writeLog = nullptr; // the game's store, kept by the data object
};

} // namespace mk::test
