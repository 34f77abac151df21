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
#include "data/ClickSound.h"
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

// Interface depths: the labels over the board, the popups over everything but the drag.
constexpr int kHudDepth = 200;
constexpr int kBackDepth = 400;
constexpr int kPopDepth = 420;

// The interface rows, in interface units (the screen is 1125 x 2000, centred).
constexpr float kTopBarY = 915;
constexpr float kTopBarHeight = 170;
constexpr float kElixirRowY = -600;
constexpr float kHandY = -840;
constexpr float kHintRaise = 370;
constexpr Vector2 kIconButton{120, 120};
constexpr Vector2 kPopButton{360, 130};

const Color kWhite = Color::FromHex("FFFFFF");
const Color kGold = Color::FromHex("FFD166");
const Color kDanger = Color::FromHex("FF6B6B");
const Color kHudBack = Color::FromHex("101828");
const Color kInk = Color::FromHex("3A2E25"); // text on a popup's panel
const Color kRoadTint = Color::FromHex("C9B48A");

int SelectedChapter() {
    const DataManager* dm = DataManager::instance;
    return dm ? dm->selectChapter : 0;
}

// The chapter's board, as large as the chapter's map size; a board that does not read stops
// the game naming the fault, as any authored data does.
std::optional<BoardText> LoadBoard(Engine& engine, int chapter) {
    const std::string path = BoardText::ResourcePath(chapter);
    const Loaded<std::string> text = engine.GetResources().Load(path);
    std::string error = text.error;
    DataManager* dm = DataManager::instance;
    std::optional<MapCells> mapSize;
    if (dm && static_cast<size_t>(chapter) < dm->mapSize.size())
        mapSize = dm->mapSize[static_cast<size_t>(chapter)];
    if (text.Ok()) {
        Loaded<BoardText> board = BoardText::Read(text.value, path, mapSize);
        if (board.Ok())
            return std::move(board.value);
        error = board.error;
    }
    if (dm)
        dm->StopStartUp(error);
    else
        Log::Error(error);
    return std::nullopt;
}

void PlaceAt(GameObject& o, GridCell cell) {
    o.SetLocalPosition(CellCentre(cell));
}

void AddWallBody(SceneKit& board, GameObject& on) {
    GameObject* wall = board.Object("Wall", &on);
    wall->SetTag("Wall");
    wall->AddComponent<BoxCollider2D>()->size = {kWallBody, kWallBody};
}

// Floor pieces for the largest board of all chapters; those outside the selected chapter's
// map size hide themselves before the first frame.
void BuildFloor(SceneKit& board, GameObject& root, const std::vector<BoardText>& boards) {
    int width = 0;
    int height = 0;
    for (const BoardText& b : boards) {
        width = std::max(width, b.width);
        height = std::max(height, b.height);
    }
    GameObject* floor = board.Object("Floor", &root);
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
                AddWallBody(board, *slot);
                break;
            }
            case BoardText::Cell::Home:
                break;
            }
        }
    }
    for (size_t i = 0; i < text.homes.size(); ++i) {
        GameObject* slot = board.Object("Home" + std::to_string(i), cells);
        PlaceAt(*slot, text.homes[i]);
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
        manager->createrCountArr.push_back(static_cast<int>(b.spawns.size()));
        most = std::max(most, b.spawns.size());
    }
    for (size_t i = 0; i < most; ++i) {
        GameObject* o = board.Object("Spawn" + std::to_string(i), holder);
        EnemyCreater* creater = o->AddComponent<EnemyCreater>();
        for (const BoardText& b : boards)
            creater->chapterPosition.push_back(i < b.spawns.size() ? b.spawns[i] : b.target);
        manager->creater_.emplace_back(creater);
    }
    return manager;
}

Label* HudLabel(SceneKit& kit, GameObject* parent, std::string_view name, Vector2 at, Vector2 size,
                std::string_view text, float fontSize, Color colour) {
    GameObject* o = kit.Object(name, parent, at);
    Label* label = kit.AddLabel(o, size, text, fontSize, kHudDepth + 2);
    label->color = colour;
    return label;
}

void Bind(Label* label, UIState state) {
    label->Owner().AddComponent<BaseLabel>(label)->uiState = state;
}

Button* PopButton(SceneKit& kit, GameObject* parent, std::string_view name, Vector2 at,
                  std::string_view caption, std::string_view picture,
                  std::function<void()> onClick) {
    Button* b = kit.AddButton(name, parent, at, kPopButton, caption, kWhite, kPopDepth + 2);
    if (Sprite* s = b->Owner().GetComponent<Sprite>())
        s->spriteName = picture;
    b->AddOnClick([onClick = std::move(onClick)] {
        ClickSound::Play();
        onClick();
    });
    return b;
}

void WithController(void (GameController::*action)()) {
    if (GameController* gc = GameController::instance)
        (gc->*action)();
}

// A popup root: a panel with a title that opens with a scale tween. `modal` popups also
// cover the screen, so a tap beside them does not reach the dimmed background's back action.
GameObject* PopRoot(SceneKit& kit, GameObject* parent, std::string_view name,
                    std::string_view title, Color titleColour, float height, bool modal) {
    GameObject* root = kit.Object(name, parent);
    if (modal) {
        GameObject* cover = kit.Object("Cover", root);
        kit.AddSprite(cover, {SceneKit::kScreenWidth, SceneKit::kScreenHeight},
                      Color::FromHex("00000000"), kPopDepth - 1);
        cover->AddComponent<BoxCollider2D>()->size = {SceneKit::kScreenWidth,
                                                      SceneKit::kScreenHeight};
    }
    GameObject* panel = kit.Object("Panel", root);
    kit.AddSprite(panel, {900, height}, kWhite, kPopDepth, "Popup_Panel");
    panel->AddComponent<BoxCollider2D>()->size = {900, height};
    HudLabel(kit, root, "Title", {0, height / 2 - 110}, {800, 120}, title, 96, titleColour)->depth =
        kPopDepth + 1;
    TweenScale* tween = root->AddComponent<TweenScale>();
    tween->from = {0.6f, 0.6f, 1};
    tween->to = Vector3::One();
    tween->duration = 0.2f;
    tween->curve = Tween::Curve::Overshoot;
    root->SetActive(false);
    return root;
}

struct Popups {
    std::vector<Ref<GameObject>> roots; // by IngamePop
    Label* clearStageText = nullptr;
};

Popups BuildPopups(SceneKit& kit, GameObject* ui, size_t homeCount) {
    Popups pops;
    GameObject* layer = kit.Object("Popups", ui);

    // The chooser of the home; the battle shows it only when a board offers more than one.
    const float commonHeight = 400 + 160 * static_cast<float>(homeCount);
    GameObject* common =
        PopRoot(kit, layer, "CommonPop", "CHOOSE HOME", kGold, commonHeight, false);
    for (size_t i = 0; i < homeCount; ++i) {
        Button* b =
            kit.AddButton("SeletBtn" + std::to_string(i), common,
                          {0, commonHeight / 2 - 300 - 160 * static_cast<float>(i)}, kPopButton,
                          "HOME " + std::to_string(i + 1), kWhite, kPopDepth + 2);
        b->Owner().GetComponent<Sprite>()->spriteName = "Button_Blue";
        SeletBtn* select = b->Owner().AddComponent<SeletBtn>();
        select->myIdx = static_cast<int>(i);
    }

    GameObject* fail = PopRoot(kit, layer, "FailResultPop", "DEFEAT", kDanger, 760, true);
    HudLabel(kit, fail, "Reason", {0, 120}, {800, 80}, "The home has fallen", 56, kInk)->depth =
        kPopDepth + 1;
    PopButton(kit, fail, "RetryBtn", {0, -60}, "TRY AGAIN", "Button_Green",
              [] { WithController(&GameController::RetryStage); });
    PopButton(kit, fail, "LobbyBtn", {0, -230}, "LOBBY", "Button_Gray",
              [] { WithController(&GameController::ReturnLobby); });

    GameObject* clear = PopRoot(kit, layer, "ClearResultPop", "VICTORY", kGold, 860, true);
    pops.clearStageText = HudLabel(kit, clear, "clearStageText", {0, 170}, {800, 90}, "", 64, kInk);
    pops.clearStageText->depth = kPopDepth + 1;
    HudLabel(kit, clear, "Reward", {0, 70}, {800, 70}, "+100 COINS", 52, Color::FromHex("B7791F"))
        ->depth = kPopDepth + 1;
    PopButton(kit, clear, "NextBtn", {0, -100}, "NEXT STAGE", "Button_Green",
              [] { WithController(&GameController::NextStage); });
    PopButton(kit, clear, "LobbyBtn", {0, -270}, "LOBBY", "Button_Gray",
              [] { WithController(&GameController::ReturnLobby); });

    GameObject* quit = PopRoot(kit, layer, "QuitPop", "PAUSED", kWhite, 700, false);
    PopButton(kit, quit, "ResumeBtn", {0, 40}, "RESUME", "Button_Green", [] {
        if (PopUpManager* pm = PopUpManager::instance)
            pm->ClickBackButton();
    });
    PopButton(kit, quit, "GiveUpBtn", {0, -140}, "GIVE UP", "Button_Red",
              [] { WithController(&GameController::ReturnLobby); });

    pops.roots = {common, fail, clear, quit};
    return pops;
}

struct Hud {
    std::vector<Ref<GameObject>> waveObjArr;
    GameObject* upgradeParent = nullptr;
};

Hud BuildHud(SceneKit& kit, GameObject* ui) {
    Hud hud;
    GameObject* top = kit.Object("TopBar", ui, {0, kTopBarY});
    kit.AddSprite(top, {SceneKit::kScreenWidth, kTopBarHeight}, Color::FromHex("101828E6"),
                  kHudDepth);

    GameObject* pause = kit.Object("PauseBtn", top, {-480, 0});
    kit.AddSprite(pause, kIconButton, kWhite, kHudDepth + 1, "Icon_Pause");
    pause->AddComponent<BoxCollider2D>()->size = kIconButton;
    pause->AddComponent<PauseBtn>();

    Bind(HudLabel(kit, top, "Day", {-250, 35}, {260, 80}, "", 64, kWhite), UIState::Day);
    HudLabel(kit, top, "WaveCaption", {-305, -40}, {150, 56}, "WAVE", 40, kGold);
    Bind(HudLabel(kit, top, "Wave", {-175, -40}, {130, 60}, "", 48, kWhite), UIState::Wave);

    // Shown while a wave is under way.
    GameObject* wave = kit.Object("WaveObject", top, {70, 0});
    HudLabel(kit, wave, "Attack", {0, 0}, {260, 80}, "ATTACK!", 56, kDanger);
    // Shown while the countdown before a wave runs.
    GameObject* countdown = kit.Object("CountdownObject", top, {70, 0});
    HudLabel(kit, countdown, "NextCaption", {0, 50}, {300, 50}, "NEXT WAVE", 36, kGold);
    Bind(HudLabel(kit, countdown, "Respawn", {0, -20}, {200, 100}, "15", 88, kWhite),
         UIState::Respawn);
    hud.waveObjArr = {wave, countdown};

    GameObject* coin = kit.Object("Coin", top, {300, 0});
    kit.AddSprite(kit.Object("Icon", coin, {-70, 0}), {64, 64}, kWhite, kHudDepth + 1, "Icon_Coin");
    Label* coins = HudLabel(kit, coin, "Count", {30, 0}, {130, 64}, "", 48, kGold);
    coins->alignment = Label::Alignment::Left;
    if (const DataManager* dm = DataManager::instance)
        coins->SetText(NumberText::FormatGeneral(dm->Coin()));
    Bind(coins, UIState::Coin);

    Button* speed =
        kit.AddButton("SpeedBtn", top, {470, 0}, kIconButton, "x1", kWhite, kHudDepth + 1);
    speed->Owner().GetComponent<Sprite>()->spriteName = "Button_Round";
    SpeedBtn* speedBtn = speed->Owner().AddComponent<SpeedBtn>();
    speedBtn->speedText = speed->Owner().GetComponentInChildren<Label>();

    GameObject* elixir = kit.Object("Elixir", ui, {-440, kElixirRowY});
    kit.AddSprite(kit.Object("Icon", elixir, {-50, 0}), {80, 80}, kWhite, kHudDepth + 1,
                  "Icon_Elixir");
    Label* amount = HudLabel(kit, elixir, "Amount", {70, 0}, {150, 80}, "", 64, kWhite);
    amount->alignment = Label::Alignment::Left;
    Bind(amount, UIState::Elixir);

    hud.upgradeParent = kit.Object("HomeUpgrade", ui, {400, kElixirRowY});
    return hud;
}

void RegisterTemplates(Engine& engine) {
    if (!engine.Templates().Has(kEnemyTemplate))
        RegisterEnemyTemplate(engine.Templates());
    if (!engine.Templates().Has(TowerTemplateName(0)))
        RegisterTowerTemplates(engine.Templates());
}

} // namespace

void BuildIngameScene(Engine& engine) {
    RegisterTemplates(engine);
    const int chapter = SelectedChapter();
    std::vector<BoardText> boards;
    for (int c = 0; c < DataManager::kChapterCount; ++c)
        if (std::optional<BoardText> b = LoadBoard(engine, c))
            boards.push_back(std::move(*b));
    if (boards.size() != static_cast<size_t>(DataManager::kChapterCount) || chapter < 0 ||
        chapter >= DataManager::kChapterCount) {
        Log::Error("the battle has no board for chapter " + std::to_string(chapter + 1));
        return;
    }
    const BoardText& board = boards[static_cast<size_t>(chapter)];

    engine.CreateObject("UIManager")->AddComponent<UIManager>();

    SceneKit kit(engine);
    SceneKit boardKit(engine, SceneKit::kDefaultLayer);

    // The board camera, under the interface; it sees everything but the interface layer and
    // takes presses too (slots and towers).
    GameObject* camRoot = boardKit.Object("BoardCameraRoot", nullptr);
    Camera* boardCam = boardKit.Object("BoardCamera", camRoot)->AddComponent<Camera>();
    boardCam->uiEvents = true;
    boardCam->cullingMask = ~(1u << SceneKit::kUiLayer);
    const DataManager* dm = DataManager::instance;
    boardCam->orthographicSize =
        dm ? static_cast<float>(dm->ReturnCameraMaxSize()) : SceneKit::kCameraSize;
    boardCam->SetDepth(0);
    PitchZoom* zoom = boardCam->Owner().AddComponent<PitchZoom>();
    zoom->minMax = {600, boardCam->orthographicSize};
    kit.UiCamera("UICamera")->SetDepth(1);

    GameObject* boardRoot = boardKit.Object("Board", nullptr);
    BuildFloor(boardKit, *boardRoot, boards);

    GameObject* ui = kit.Object("UI", nullptr);
    Hud hud = BuildHud(kit, ui);
    const HomeUpgradeButton upgrade = BuildHomeUpgradeButton(*hud.upgradeParent, {0, 0});
    BoardParts parts = BuildCells(boardKit, *boardRoot, board, upgrade);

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

    GameObject* dragRoot = kit.Object("DragRoot", ui);
    BuildHand(*kit.Object("Hand", ui, {0, kHandY}), *dragRoot);
    // The first battle's hint, raised off the home and the elixir row to over the board.
    BuildFirstBattleHint(kit, kit.Object("HintHolder", ui, {0, kHintRaise}));

    GameObject* back = kit.Object("BackBg", ui);
    // A flat colour: the dim picture is square and would not reach the screen's ends.
    kit.AddSprite(back, {SceneKit::kScreenWidth, SceneKit::kScreenHeight},
                  Color::FromHex("140F24A6"), kBackDepth);
    back->AddComponent<BoxCollider2D>()->size = {SceneKit::kScreenWidth, SceneKit::kScreenHeight};
    back->AddComponent<BackBg>()->staysOnTap = {static_cast<int>(IngamePop::CommonPop),
                                                static_cast<int>(IngamePop::FailResultPop),
                                                static_cast<int>(IngamePop::ClearResultPop)};
    back->SetActive(false);
    Popups pops = BuildPopups(kit, ui, parts.homes.size());
    StoreFaultBanner::Make(*kit.Object("StoreFault", ui, {0, kTopBarY - kTopBarHeight / 2 - 85}));
    PopUpManager* popups = kit.Object("PopUpManager", nullptr)->AddComponent<PopUpManager>();
    popups->popupScale = pops.roots;
    popups->backBG = back;

    GameObject* controllerObject = boardKit.Object("GameController", nullptr);
    GameController* gc = controllerObject->AddComponent<GameController>();
    gc->returnCam = {boardCam};
    gc->waveObjArr = hud.waveObjArr;
    gc->clearStageText = pops.clearStageText;
    gc->homeCamPos = parts.homeCamPos;
    gc->homes = parts.homes;
    gc->enemyAi = ai;
    controllerObject->AddComponent<FocusPause>();
    controllerObject->AddComponent<BackKey>()->where = BackKey::Where::Battle;
    controllerObject->AddComponent<HomeChoiceOpener>();
    if (!parts.homes.empty())
        if (BaseSlot* home = parts.homes.front().Get())
            home->Owner().AddComponent<DebugPosition>();
}

} // namespace mk
