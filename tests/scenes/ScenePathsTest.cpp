// The table of paths the bots and the soak's checks look for, against both scenes as the game
// builds them from a fresh player's store: every path is there, and so is every child the
// bots find under one (a popup's buttons, a stage's button, a tower's card).
#include "scenes/ScenePaths.h"

#include "data/DataManager.h"
#include "platform/EngineHarness.h"
#include "platform/PrefsTestSupport.h"
#include "scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace mk::test {
namespace {

class ScenePathsTest : public EngineHarness {
protected:
    void Start(const QuickStart& start) {
        engine.GetResources().SetRoot(std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources");
        GameScenes::Register(engine, GameSetup{folder.Path().string(), start});
        engine.Scenes().LoadNow(GameScenes::StartScene());
        Frames(3);
        ASSERT_NE(DataManager::instance, nullptr);
    }
    void ExpectAll(std::span<const std::string_view> paths) {
        for (std::string_view path : paths)
            EXPECT_NE(engine.Find(path), nullptr) << path;
    }
    void ExpectChild(std::string_view path, std::string_view child) {
        GameObject* parent = engine.Find(path);
        ASSERT_NE(parent, nullptr) << path;
        EXPECT_NE(parent->FindChild(child), nullptr) << path << " / " << child;
    }

    TempFolder folder;
};

TEST_F(ScenePathsTest, TheLobbyHoldsEveryPathTheBotsLookFor) {
    Start(QuickStart{SceneEnum::Lobby, {}});
    ExpectAll(ScenePaths::Lobby());
    for (std::string_view pop :
         {ScenePaths::kRandomBoxPop, ScenePaths::kTowerStatePop, ScenePaths::kOptionPop})
        ExpectChild(pop, ScenePaths::kPopupClose);
    ExpectChild(ScenePaths::kTowerStatePop, ScenePaths::kPopupUpgrade);
    const DataManager& data = *DataManager::instance;
    ASSERT_FALSE(data.StageCount.empty());
    for (size_t chapter = 0; chapter < data.StageCount.size(); ++chapter)
        for (int stage = 0; stage < data.StageCount[chapter]; ++stage)
            ExpectChild(ScenePaths::kChapterPanel,
                        ScenePaths::StageButton(static_cast<int>(chapter), stage));
    // A tower's card stands in the deck's content or inside one of its holders.
    GameObject* content = engine.Find(ScenePaths::kTowerCards);
    ASSERT_NE(content, nullptr);
    ASSERT_FALSE(data.towerCountList.empty());
    for (size_t tower = 0; tower < data.towerCountList.size(); ++tower) {
        const std::string name = ScenePaths::TowerCard(static_cast<int>(tower));
        bool found = false;
        for (const GameObject* holder : content->Children())
            found = found || holder->Name() == name || holder->FindChild(name) != nullptr;
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(ScenePathsTest, TheBattleHoldsEveryPathTheBotsAndChecksLookFor) {
    Start(QuickStart{SceneEnum::Ingame, StageChoice{0, 0}});
    ExpectAll(ScenePaths::Battle());
    ExpectChild(ScenePaths::kQuitPop, ScenePaths::kResumeButton);
    ExpectChild(ScenePaths::kQuitPop, ScenePaths::kGiveUpButton);
    ExpectChild(ScenePaths::kClearResultPop, ScenePaths::kNextButton);
    ExpectChild(ScenePaths::kFailResultPop, ScenePaths::kRetryButton);
    for (std::string_view pop : {ScenePaths::kClearResultPop, ScenePaths::kFailResultPop})
        ExpectChild(pop, ScenePaths::kLobbyButton);
    // The board's cells are told apart by their names: a home with its tower, and road.
    GameObject* cells = engine.Find(ScenePaths::kBoardCells);
    ASSERT_NE(cells, nullptr);
    int homes = 0;
    int roads = 0;
    for (const GameObject* cell : cells->Children()) {
        if (cell->Name().starts_with(ScenePaths::kHomeCellPrefix)) {
            ++homes;
            EXPECT_NE(cell->FindChild(ScenePaths::kHomeTower), nullptr) << cell->Name();
        }
        roads += cell->Name().starts_with(ScenePaths::kRoadCellPrefix) ? 1 : 0;
    }
    EXPECT_GT(homes, 0);
    EXPECT_GT(roads, 0);
}

} // namespace
} // namespace mk::test
