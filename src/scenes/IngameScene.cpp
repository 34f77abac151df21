/*
 * Builds the battle: cameras, board, interface, spawns, pools, popups and the controller that ties
 * them together. The boards of all chapters are read first, because the floor and the spawn points
 * serve every chapter while the cells come from the selected one; if a board does not load, the
 * build stops there. Objects are then passed along: the HUD holds the home upgrade button, the
 * button goes to the home candidates, and their number sizes the home chooser. GameController
 * receives its references near the end, so button handlers look it up when tapped. The selected
 * chapter, coins and tower catalogue come from DataManager::instance.
 */
#include "scenes/IngameScene.h"

#include "battle/BoardText.h"
#include "battle/DebugPosition.h"
#include "battle/EnemyAlgorithm.h"
#include "battle/EnemyCreater.h"
#include "battle/EnemyManager.h"
#include "battle/FocusPause.h"
#include "battle/GameController.h"
#include "battle/HomeChoiceOpener.h"
#include "battle/Map.h"
#include "battle/PauseBtn.h"
#include "battle/PitchZoom.h"
#include "battle/SeletBtn.h"
#include "battle/SpeedBtn.h"
#include "data/BackBg.h"
#include "data/BaseLabel.h"
#include "data/ButtonClickSound.h"
#include "data/CountingLabel.h"
#include "data/DataManager.h"
#include "data/PopUpManager.h"
#include "data/StoreFaultBanner.h"
#include "data/UIManager.h"
#include "lobby/BackKey.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenScale.h"
#include "scenes/EnemyTemplate.h"
#include "scenes/FirstBattleHint.h"
#include "scenes/HandTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/TowerTemplates.h"
#include "towers/BaseSlot.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mk {

namespace {

// Draw depths on the board: the floor under the rocks, both under the slots (depth 0).
constexpr int kFloorDepth = -20;
constexpr int kRockDepth = -10;
// The wall body on a cell: small, so the probe at a cell's centre finds only its own cell.
constexpr float kWallBody = 40;
// Ground pictures overlap their neighbours a little, so no seam shows between cells when
// the board is zoomed.
constexpr Vector2 kGroundSize{kCellSize + 2, kCellSize + 2};

const Color kWhite = Color::FromHex("FFFFFF");
const Color kRoadTint = Color::FromHex("C9B48A");

// Falls back to the first chapter without a data object. The value is not range-checked here;
// BuildIngameScene does that before it indexes the boards.
int SelectedChapter() {
    const DataManager* dm = DataManager::instance;
    return dm ? dm->selectChapter : 0;
}

// The chapter's board, as large as the chapter's map size; a board that does not read stops
// the game naming the fault, as any authored data does.
std::optional<BoardText> LoadBoard(Engine& engine, int chapter) {
    const std::string path = BoardText::ResourcePath(chapter);
    const Loaded<std::string> text = engine.GetResources().Load(path);
    // Starts as the load's error and is replaced by the reader's error only when the text loaded
    // but did not parse, so one message covers both failures.
    std::string error = text.error;
    DataManager* dm = DataManager::instance;
    std::optional<MapCells> mapSize;
    // Without a data object, or an entry for this chapter, mapSize stays empty and the board is
    // read with no size to compare against.
    if (dm && static_cast<size_t>(chapter) < dm->mapSize.size())
        mapSize = dm->mapSize[static_cast<size_t>(chapter)];
    if (text.Ok()) {
        Loaded<BoardText> board = BoardText::Read(text.value, path, mapSize);
        if (board.Ok())
            return std::move(board.value);
        error = board.error;
    }
    // Reached only on failure. Whichever way the error is reported, the empty result leaves the
    // caller one board short, which ends the scene build.
    if (dm)
        dm->StopStartUp(error);
    else
        Log::Error(error);
    return std::nullopt;
}

void PlaceAt(GameObject& o, GridCell cell) {
    // A local position, so the holders between the board root and the cell must keep no offset or
    // scale of their own, or pictures and grid cells drift apart.
    o.SetLocalPosition(CellCentre(cell));
}

void AddWallBody(SceneKit& board, GameObject& on) {
    // The body goes on a child, so a slot keeps the tag and the cell-sized collider that
    // AttachSlot gives it.
    GameObject* wall = board.Object("Wall", &on);
    wall->SetTag("Wall");
    wall->AddComponent<BoxCollider2D>()->size = {kWallBody, kWallBody};
}

// Floor pieces for the largest board of all chapters; those outside the selected chapter's
// map size hide themselves before the first frame.
void BuildFloor(SceneKit& board, GameObject& root, const std::vector<BoardText>& boards) {
    // The two maxima are taken separately: boards of 7 by 12 and 9 by 10 give a floor of 9 by 12,
    // larger than either.
    int width = 0;
    int height = 0;
    for (const BoardText& b : boards) {
        width = std::max(width, b.width);
        height = std::max(height, b.height);
    }
    GameObject* floor = board.Object("Floor", &root);
    // The same numbering as in BuildCells, with cell 0 in the middle: a width of 7 runs from -3 to
    // 3, and a width of 8 from -4 to 3.
    for (int x = -(width / 2); x <= width - 1 - width / 2; ++x) {
        for (int y = -(height / 2); y <= height - 1 - height / 2; ++y) {
            GameObject* piece =
                board.Object("Piece_x" + std::to_string(x) + "_y" + std::to_string(y), floor);
            PlaceAt(*piece, {x, y});
            board.AddSprite(piece, kGroundSize, kWhite, kFloorDepth, "Board_Floor");
            Map* map = piece->AddComponent<Map>();
            map->xNum = x;
            map->yNum = y;
            map->isWidth = true;
            map->isHeight = true;
        }
    }
}

struct BoardParts {
    // In the order of the board text's homes, which is also the order of the chooser's buttons, so
    // one index serves for both.
    std::vector<Ref<BaseSlot>> homes;
    std::vector<Vector3> homeCamPos;
};

// Rocks, roads, slots and home candidates of the chapter's board.
BoardParts BuildCells(SceneKit& board, GameObject& root, const BoardText& text,
                      const HomeUpgradeButton& upgrade) {
    BoardParts parts;
    GameObject* cells = board.Object("Cells", &root);
    for (int r = 0; r < text.height; ++r) {
        for (int c = 0; c < text.width; ++c) {
            // Text rows run downwards while y grows upwards, so the row is flipped. On a board 7
            // wide and 9 high, row 0 column 0 becomes (-3, 4) and row 8 column 6 becomes (3, -4).
            const GridCell cell{c - text.width / 2, text.height - 1 - r - text.height / 2};
            // Named by the board text's row and column, so a script can point at a cell.
            const std::string at = "_r" + std::to_string(r) + "c" + std::to_string(c);
            switch (text.At(cell)) {
            case BoardText::Cell::Rock: {
                GameObject* rock = board.Object("Rock" + at, cells);
                PlaceAt(*rock, cell);
                board.AddSprite(rock, kGroundSize, kWhite, kRockDepth, "Board_Wall");
                AddWallBody(board, *rock);
                break;
            }
            // A spawn cell looks like any road; its spawn point is made by BuildSpawns. Neither
            // gets a wall body, which is what keeps them open beside the rocks and slots.
            case BoardText::Cell::Road:
            case BoardText::Cell::Spawn: {
                GameObject* road = board.Object("Road" + at, cells);
                PlaceAt(*road, cell);
                board.AddSprite(road, kGroundSize, kRoadTint, kRockDepth);
                break;
            }
            case BoardText::Cell::BoardSlot:
            case BoardText::Cell::StorageSlot: {
                const bool storage = text.At(cell) == BoardText::Cell::StorageSlot;
                GameObject* slot =
                    board.Object((storage ? "StorageSlot" : "BoardSlot") + at, cells);
                PlaceAt(*slot, cell);
                AttachSlot(*slot, storage ? SlotKind::Storage : SlotKind::Board);
                // Slots count as walls just as rocks do, so the body is added to both kinds.
                AddWallBody(board, *slot);
                break;
            }
            // Nothing is made in this pass. The loop below places the homes from text.homes, so
            // their indices follow that list and not the order of this scan.
            case BoardText::Cell::Home:
                break;
            }
        }
    }
    for (size_t i = 0; i < text.homes.size(); ++i) {
        GameObject* slot = board.Object("Home" + std::to_string(i), cells);
        PlaceAt(*slot, text.homes[i]);
        // All candidates share the one upgrade button and its price labels, so the button has to
        // exist before the cells are built.
        parts.homes.emplace_back(AttachHomeCandidate(*slot, upgrade));
    }
    parts.homeCamPos = text.homeCamPos;
    return parts;
}

// One spawn point per number used by any chapter, each with its cell in every chapter; a
// chapter uses the first as many as its board has.
EnemyManager* BuildSpawns(SceneKit& board, GameObject& root, const std::vector<BoardText>& boards) {
    GameObject* holder = board.Object("Spawns", &root);
    EnemyManager* manager = holder->AddComponent<EnemyManager>();
    size_t most = 0;
    for (const BoardText& b : boards) {
        // Indexed by chapter. This holds because `boards` has every chapter in order, which
        // BuildIngameScene checks before calling.
        manager->createrCountArr.push_back(static_cast<int>(b.spawns.size()));
        most = std::max(most, b.spawns.size());
    }
    for (size_t i = 0; i < most; ++i) {
        GameObject* o = board.Object("Spawn" + std::to_string(i), holder);
        EnemyCreater* creater = o->AddComponent<EnemyCreater>();
        // Every chapter gets an entry, used or not, so the index stays the chapter number; the
        // target cell fills the unused ones. With 1, 3 and 2 spawns in three chapters, Spawn2
        // holds the target, its own cell, and the target again.
        for (const BoardText& b : boards)
            creater->chapterPosition.push_back(i < b.spawns.size() ? b.spawns[i] : b.target);
        manager->creater_.emplace_back(creater);
    }
    return manager;
}

// The label must not be null, since its owner is asked for at once.
void Bind(Label* label, UIState state) {
    label->Owner().AddComponent<BaseLabel>(label)->uiState = state;
}

// Looks the controller up at the time of the tap, because the popups are built before it exists.
// Without a controller the tap does nothing.
void WithController(void (GameController::*action)()) {
    if (GameController* gc = GameController::instance)
        (gc->*action)();
}

// A popup button's tap: the click, then `onClick`.
void OnTap(Button* b, std::function<void()> onClick) {
    // The button's callback owns the handler, so it outlives this call. An empty handler must not
    // be passed: calling an empty std::function throws.
    b->AddOnClick([onClick = std::move(onClick)] {
        ButtonClickSound::Play();
        onClick();
    });
}

// What the popups hand on: the roots go to PopUpManager, the clear popup's labels and stars to
// GameController.
struct Popups {
    std::vector<Ref<GameObject>> roots; // by IngamePop
    Label* clearStageText = nullptr;
    Label* clearRewardText = nullptr;
    std::vector<Ref<GameObject>> clearStars; // the earned stars, each over an empty one
};

// The chooser of the home: its panel grows with the homes offered, a button a home.
void SizeHomeChooser(SceneKit& kit, GameObject* common, size_t homeCount) {
    const UiLayout& layout = kit.Layout();
    // A base height plus a share for each home. If the layout gave 200 and 120, three homes would
    // make a panel 560 high.
    const float height = layout.Value("homeChoice", 0) +
                         layout.Value("homeChoice", 1) * static_cast<float>(homeCount);
    // Picture and collider take the same height, so the area that takes presses matches the panel
    // the player sees.
    Sprite* panel = kit.Part<Sprite>(common, "Panel");
    panel->size.y = height;
    kit.Part<BoxCollider2D>(common, "Panel")->size.y = height;
    // The layout value is a share of the panel's height counted from its bottom edge: 0.9 on a
    // panel 560 high puts the title 224 above the centre.
    kit.PartObject(common, "Title")
        ->SetLocalPosition({0, height * (layout.Value("paperBanner") - 0.5f), 0});
    for (size_t i = 0; i < homeCount; ++i) {
        GameObject* b =
            kit.Build("@HomeChoice", common, "SeletBtn" + std::to_string(i), std::to_string(i + 1));
        // Buttons go down from the top edge by an offset and one step each. With a height of 560,
        // an offset of 150 and a step of 120, three buttons sit at 130, 10 and -110.
        b->SetLocalPosition({0,
                             height / 2 - layout.Value("homeChoice", 2) -
                                 layout.Value("homeChoice", 1) * static_cast<float>(i),
                             0});
        // The index counts from 0 to match BoardParts::homes, while the caption above counts from
        // 1 for the player.
        b->AddComponent<SeletBtn>()->myIdx = static_cast<int>(i);
    }
}

// Every popup by its IngamePop value: the root under /UI/Popups of that name, made in that
// order.
Popups BuildPopups(SceneKit& kit, GameObject* ui, size_t homeCount) {
    Popups pops;
    GameObject* layer = kit.BuildOne("UI/Popups", ui);
    // The lookup below uses the enum value as an index, so the values must run from 0 without gaps
    // and no root may be skipped.
    for (size_t i = 0; i < enum_names::kIngamePop.size(); ++i) {
        const std::string name = ToString(static_cast<IngamePop>(i));
        pops.roots.emplace_back(kit.Build("UI/Popups/" + name, layer));
    }
    const auto root = [&](IngamePop p) { return pops.roots[static_cast<size_t>(p)].Get(); };
    SizeHomeChooser(kit, root(IngamePop::CommonPop), homeCount);

    GameObject* fail = root(IngamePop::FailResultPop);
    OnTap(kit.Part<Button>(fail, "RetryBtn"), [] { WithController(&GameController::RetryStage); });
    OnTap(kit.Part<Button>(fail, "LobbyBtn"), [] { WithController(&GameController::ReturnLobby); });

    GameObject* clear = root(IngamePop::ClearResultPop);
    pops.clearStageText = kit.Part<Label>(clear, "clearStageText");
    pops.clearRewardText = kit.Part<Label>(clear, "Reward");
    // Star0 to Star2 are stored in order, so the entry number is the star's number in the layout.
    for (int i = 0; i < 3; ++i)
        pops.clearStars.emplace_back(
            kit.PartObject(clear, "Stars/Star" + std::to_string(i) + "/Earned"));
    OnTap(kit.Part<Button>(clear, "NextBtn"), [] { WithController(&GameController::NextStage); });
    OnTap(kit.Part<Button>(clear, "LobbyBtn"),
          [] { WithController(&GameController::ReturnLobby); });

    GameObject* quit = root(IngamePop::QuitPop);
    // Resuming goes through the popup manager's back action and not the controller. The manager is
    // made after the popups, hence the lookup inside the handler.
    OnTap(kit.Part<Button>(quit, "ResumeBtn"), [] {
        if (PopUpManager* pm = PopUpManager::instance)
            pm->ClickBackButton();
    });
    OnTap(kit.Part<Button>(quit, "GiveUpBtn"),
          [] { WithController(&GameController::ReturnLobby); });
    return pops;
}

struct Hud {
    std::vector<Ref<GameObject>> waveObjArr;
    GameObject* upgradeParent = nullptr;
};

Hud BuildHud(SceneKit& kit, GameObject* ui) {
    Hud hud;
    GameObject* top = kit.Build("UI/TopBar", ui);
    kit.PartObject(top, "PauseBtn")->AddComponent<PauseBtn>();
    Bind(kit.Part<Label>(top, "Day"), UIState::Day);
    Bind(kit.Part<Label>(top, "Wave"), UIState::Wave);
    Bind(kit.Part<Label>(top, "CountdownObject/Respawn"), UIState::Respawn);
    // Does not use OnTap, which clicks before it acts: here the click sounds only if CallWaveNow
    // accepted the call, so a refused tap stays silent.
    kit.Part<Button>(top, "CountdownObject/CallWaveBtn")->AddOnClick([] {
        if (GameController* gc = GameController::instance; gc && gc->CallWaveNow())
            ButtonClickSound::Play();
    });
    // GameController receives these two in this order, the wave display as entry 0 and the
    // countdown as entry 1.
    hud.waveObjArr = {kit.PartObject(top, "WaveObject"), kit.PartObject(top, "CountdownObject")};

    // The coins count up as the coin mat and the clear earn them; the first amount shows at once.
    Label* count = kit.Part<Label>(top, "Coin/Count");
    auto* coins = count->Owner().AddComponent<CountingLabel>(count);
    coins->uiState = UIState::Coin;
    coins->icon = kit.PartObject(top, "Coin/Icon");
    // Reads the amount during the build, so the data object must already exist; without one no
    // first amount is set.
    if (const DataManager* dm = DataManager::instance)
        coins->SetLabel(NumberText::FormatGeneral(dm->Coin()), true);

    GameObject* speed = kit.PartObject(top, "SpeedBtn");
    SpeedBtn* speedBtn = speed->AddComponent<SpeedBtn>();
    speedBtn->speedText = kit.Part<Label>(speed, "Caption");

    Bind(kit.Part<Label>(kit.Build("UI/Elixir", ui), "Amount"), UIState::Elixir);
    // Only a holder here: BuildIngameScene puts the upgrade button under it.
    hud.upgradeParent = kit.Build("UI/HomeUpgrade", ui);
    return hud;
}

void RegisterTemplates(Engine& engine) {
    // The templates are kept by the engine, not by this scene, so the check stops a second battle
    // from registering them again.
    if (!engine.Templates().Has(kEnemyTemplate))
        RegisterEnemyTemplate(engine.Templates());
    // The towers are built as the data object's tower catalogue describes them.
    const DataManager* data = DataManager::instance;
    // Tower 0 stands for the whole set, since one call registers all the towers. Without a data
    // object there is no catalogue and no tower is registered.
    if (data && !engine.Templates().Has(TowerTemplateName(0)))
        RegisterTowerTemplates(engine.Templates(), data->towerCatalogue);
}

} // namespace

void BuildIngameScene(Engine& engine) {
    // Comes before AttachPools, whose pools are given these templates by name.
    RegisterTemplates(engine);
    const int chapter = SelectedChapter();
    std::vector<BoardText> boards;
    for (int c = 0; c < DataManager::kChapterCount; ++c)
        if (std::optional<BoardText> b = LoadBoard(engine, c))
            boards.push_back(std::move(*b));
    // A board that did not load is left out of the list and would shift every later chapter down
    // by one, so the count must be complete before the list is indexed by chapter.
    if (boards.size() != static_cast<size_t>(DataManager::kChapterCount) || chapter < 0 ||
        chapter >= DataManager::kChapterCount) {
        Log::Error("the battle has no board for chapter " + std::to_string(chapter + 1));
        return;
    }
    // A reference into `boards`, so the vector must not grow or shrink from here on.
    const BoardText& board = boards[static_cast<size_t>(chapter)];

    engine.CreateObject("UIManager")->AddComponent<UIManager>();

    const Loaded<UiLayout> layout = SceneKit::ReadLayout(engine, "Battle");
    SceneKit kit(engine, layout.value);
    // This kit works without a layout and puts its objects on the default layer, which the board
    // camera sees.
    SceneKit boardKit(engine, SceneKit::kDefaultLayer);

    // The board camera, under the interface; it sees everything but the interface layer and
    // takes presses too (slots and towers).
    GameObject* camRoot = boardKit.Object("BoardCameraRoot", nullptr);
    Camera* boardCam = boardKit.Object("BoardCamera", camRoot)->AddComponent<Camera>();
    boardCam->uiEvents = true;
    // Every layer bit set except the interface's. If that layer were 5, the mask would be
    // 0xFFFFFFDF.
    boardCam->cullingMask = ~(1u << SceneKit::kUiLayer);
    // On a taller screen the board keeps its width and shows more above and below it.
    boardCam->designAspect = SceneKit::kScreenWidth / SceneKit::kScreenHeight;
    const DataManager* dm = DataManager::instance;
    boardCam->orthographicSize =
        dm ? static_cast<float>(dm->ReturnCameraMaxSize()) : SceneKit::kCameraSize;
    boardCam->SetDepth(0);
    PitchZoom* zoom = boardCam->Owner().AddComponent<PitchZoom>();
    // The upper limit is the size set just above, so that line must come first. The battle starts
    // zoomed fully out and the player can only zoom in from there, down to 600.
    zoom->minMax = {600, boardCam->orthographicSize};
    // One above the board camera's 0, so the interface is drawn over the board.
    kit.UiCamera("UICamera")->SetDepth(1);

    GameObject* boardRoot = boardKit.Object("Board", nullptr);
    BuildFloor(boardKit, *boardRoot, boards);

    GameObject* ui = kit.BuildOne("UI", nullptr);
    Hud hud = BuildHud(kit, ui);
    const HomeUpgradeButton upgrade = BuildHomeUpgradeButton(*hud.upgradeParent, {0, 0});
    // Built from the selected chapter's board alone, whereas the floor above and the spawns below
    // take the whole list.
    BoardParts parts = BuildCells(boardKit, *boardRoot, board, upgrade);

    // The path search gets its corners and target from the selected board, so they match the cells
    // and wall bodies just built.
    EnemyAlgorithm* ai =
        boardKit.Object("EnemyAlgorithm", boardRoot)->AddComponent<EnemyAlgorithm>();
    ai->bottomLeft = board.BottomLeft();
    ai->topRight = board.TopRight();
    ai->targetPos = board.target;
    ai->allowDiagonal = true;
    ai->dontCrossCorner = true;
    BuildSpawns(boardKit, *boardRoot, boards);
    GameObject* enemyHolder = boardKit.Object("EnemyHolder", boardRoot);
    AttachPools(*boardKit.Object("Pools", nullptr), *enemyHolder);

    // Made before the hand because each card stores a pointer to it as the place to move to while
    // dragged.
    GameObject* dragRoot = kit.Build("UI/DragRoot", ui);
    BuildHand(*kit.Build("UI/Hand", ui), *dragRoot);
    BuildFirstBattleHint(kit, kit.Build("UI/HintHolder", ui));

    GameObject* back = kit.Build("UI/BackBg", ui);
    // Popups that a tap on the backdrop must not close, as each waits for one of its buttons.
    // QuitPop is not listed.
    back->AddComponent<BackBg>()->staysOnTap = {static_cast<int>(IngamePop::CommonPop),
                                                static_cast<int>(IngamePop::FailResultPop),
                                                static_cast<int>(IngamePop::ClearResultPop)};
    // The number of candidates really built sizes the chooser, so every button has a home behind
    // it.
    Popups pops = BuildPopups(kit, ui, parts.homes.size());
    StoreFaultBanner::Make(*kit.Build("UI/StoreFault", ui));
    PopUpManager* popups = kit.Object("PopUpManager", nullptr)->AddComponent<PopUpManager>();
    // Indexed by IngamePop value, as BuildPopups made them, so the order must be kept.
    popups->popupScale = pops.roots;
    popups->backBG = back;

    GameObject* controllerObject = boardKit.Object("GameController", nullptr);
    // Added after everything it refers to. The fields below are set in this same build and point
    // at the objects made above.
    GameController* gc = controllerObject->AddComponent<GameController>();
    gc->returnCam = {boardCam};
    gc->waveObjArr = hud.waveObjArr;
    gc->clearStageText = pops.clearStageText;
    gc->clearRewardText = pops.clearRewardText;
    gc->clearStars = pops.clearStars;
    gc->homeCamPos = parts.homeCamPos;
    gc->homes = parts.homes;
    gc->enemyAi = ai;
    controllerObject->AddComponent<FocusPause>();
    controllerObject->AddComponent<BackKey>()->where = BackKey::Where::Battle;
    controllerObject->AddComponent<HomeChoiceOpener>();
    // The emptiness check comes first because front() on an empty vector is undefined. Only the
    // first candidate gets the DebugPosition.
    if (!parts.homes.empty())
        if (BaseSlot* home = parts.homes.front().Get())
            home->Owner().AddComponent<DebugPosition>();
    // Stands after the last use of the kit, so the whole interface has been asked for by the time
    // faults are reported.
    kit.ReportFaults(layout);
}

} // namespace mk
