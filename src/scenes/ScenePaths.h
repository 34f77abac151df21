#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace mk {

// Where the game's scenes put the objects that the program's own players look for (the bots,
// the soak's checks): one table, checked against both scenes as they are built, so a renamed
// or moved object fails a test instead of leaving a bot's branch that never runs. A path
// starts at a root; a name without a leading slash is found under the path named beside it.
class ScenePaths {
public:
    // Both scenes: the data object is kept across loads.
    static constexpr std::string_view kDataManager = "/DataManager";

    // The battle's board and the parts the checks count.
    static constexpr std::string_view kGameController = "/GameController";
    static constexpr std::string_view kBoard = "/Board";
    static constexpr std::string_view kBoardCells = "/Board/Cells";
    static constexpr std::string_view kBoardSpawns = "/Board/Spawns";
    static constexpr std::string_view kPools = "/Pools";
    static constexpr std::string_view kBoardCameraRoot = "/BoardCameraRoot";
    static constexpr std::string_view kUi = "/UI";
    // Under a home cell of kBoardCells: the home tower itself.
    static constexpr std::string_view kHomeTower = "Home/MainTower";
    // The cells of kBoardCells are named by what they are: "Home...", "Road...", slots.
    static constexpr std::string_view kHomeCellPrefix = "Home";
    static constexpr std::string_view kRoadCellPrefix = "Road";
    // A tower on a slot: "Tower_<number>".
    static constexpr std::string_view kTowerPrefix = "Tower_";

    // The battle's interface.
    static constexpr std::string_view kHand = "/UI/Hand";
    static constexpr int kHandCards = 4;
    static constexpr std::string_view kHandCard[kHandCards] = {
        "/UI/Hand/Card1/Card", "/UI/Hand/Card2/Card", "/UI/Hand/Card3/Card", "/UI/Hand/Card4/Card"};
    static constexpr std::string_view kSpeedButton = "/UI/TopBar/SpeedBtn";
    static constexpr std::string_view kPauseButton = "/UI/TopBar/PauseBtn";
    static constexpr std::string_view kHomeUpgradeButton = "/UI/HomeUpgrade/HomeUpgrade/UpgradeBtn";
    static constexpr std::string_view kHomeUpgradePrice =
        "/UI/HomeUpgrade/HomeUpgrade/UpgradeBtn/Price";
    static constexpr std::string_view kClearResultPop = "/UI/Popups/ClearResultPop";
    static constexpr std::string_view kFailResultPop = "/UI/Popups/FailResultPop";
    static constexpr std::string_view kQuitPop = "/UI/Popups/QuitPop";
    // Under kQuitPop.
    static constexpr std::string_view kResumeButton = "ResumeBtn";
    static constexpr std::string_view kGiveUpButton = "GiveUpBtn";
    // Under the result popups: NextBtn on the victory, RetryBtn on the defeat, LobbyBtn on both.
    static constexpr std::string_view kNextButton = "NextBtn";
    static constexpr std::string_view kRetryButton = "RetryBtn";
    static constexpr std::string_view kLobbyButton = "LobbyBtn";

    // The lobby.
    static constexpr std::string_view kLoadingPop = "/UI/Popups/LoadingPop";
    static constexpr std::string_view kOptionPop = "/UI/Popups/OptionPop";
    static constexpr std::string_view kRandomBoxPop = "/UI/Popups/RandomBoxPop";
    static constexpr std::string_view kTowerStatePop = "/UI/Popups/TowerStatePop";
    // Under a lobby popup.
    static constexpr std::string_view kPopupClose = "Panel/CloseBtn";
    static constexpr std::string_view kPopupUpgrade = "Panel/UpgradeBtn";
    static constexpr std::string_view kChapterPanel =
        "/UI/CenterScroll/Pages/StagePage/ChapterPanel";
    static constexpr std::string_view kBattleTab = "/UI/Tabs/BattleTab";
    static constexpr std::string_view kDeckTab = "/UI/Tabs/DeckTab";
    static constexpr std::string_view kShopTab = "/UI/Tabs/ShopTab";
    static constexpr std::string_view kTowerCards =
        "/UI/CenterScroll/Pages/DeckPage/TowerScroll/Content";
    static constexpr std::string_view kHomeLevelButton =
        "/UI/CenterScroll/Pages/DeckPage/TowerScroll/Content/HomePanel/UpgradeBtn";
    static constexpr std::string_view kRandomBoxButton =
        "/UI/CenterScroll/Pages/ShopPage/BoxPanel/RandomBoxBtn";

    // Under kChapterPanel: the button of a stage, both from 0 ("Chapter1/Stage1" for 0, 0).
    static std::string StageButton(int chapter, int stage) {
        return "Chapter" + std::to_string(chapter + 1) + "/Stage" + std::to_string(stage + 1);
    }
    // Under kTowerCards (directly or inside a holder): a tower's card, "Card_07" for tower 7.
    static std::string TowerCard(int tower) {
        char name[16];
        std::snprintf(name, sizeof name, "Card_%02d", tower);
        return name;
    }

    // Every full path above that each scene must hold once it is built.
    static std::span<const std::string_view> Battle() { return kBattle; }
    static std::span<const std::string_view> Lobby() { return kLobby; }

private:
    static constexpr std::string_view kBattle[] = {kDataManager,
                                                   kGameController,
                                                   kBoard,
                                                   kBoardCells,
                                                   kBoardSpawns,
                                                   kPools,
                                                   kBoardCameraRoot,
                                                   kUi,
                                                   kHand,
                                                   kHandCard[0],
                                                   kHandCard[1],
                                                   kHandCard[2],
                                                   kHandCard[3],
                                                   kSpeedButton,
                                                   kPauseButton,
                                                   kHomeUpgradeButton,
                                                   kHomeUpgradePrice,
                                                   kClearResultPop,
                                                   kFailResultPop,
                                                   kQuitPop};
    static constexpr std::string_view kLobby[] = {
        kDataManager, kLoadingPop, kOptionPop, kRandomBoxPop, kTowerStatePop,   kChapterPanel,
        kBattleTab,   kDeckTab,    kShopTab,   kTowerCards,   kHomeLevelButton, kRandomBoxButton};
};

} // namespace mk
