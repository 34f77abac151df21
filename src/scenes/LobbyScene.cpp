#include "scenes/LobbyScene.h"

#include "data/BackBg.h"
#include "data/BaseLabel.h"
#include "data/DataManager.h"
#include "data/GameEnums.h"
#include "data/MuteBtn.h"
#include "data/PopUpManager.h"
#include "data/SoundManager.h"
#include "data/UIManager.h"
#include "lobby/BackKey.h"
#include "lobby/BaseTowerCard.h"
#include "lobby/BuyCoinBtn.h"
#include "lobby/ChapterBtn.h"
#include "lobby/ChapterPop.h"
#include "lobby/DeckNumBtn.h"
#include "lobby/DeckSlot.h"
#include "lobby/FirstRunPointer.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyManager.h"
#include "lobby/RandomBoxPop.h"
#include "lobby/ShopPop.h"
#include "lobby/StageList.h"
#include "lobby/StartGameBtn.h"
#include "lobby/TapToggle.h"
#include "lobby/TowerDeck.h"
#include "lobby/TowerStatePop.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "scenes/SceneKit.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace mk {

namespace {

constexpr const char* kCardTemplate = "LobbyTowerCard";

// Draw depths, lowest first.
constexpr int kPageDepth = 2;
constexpr int kSlotDepth = 8;
constexpr int kCardDepth = 20;
constexpr int kChangePanelDepth = 60;
constexpr int kBarDepth = 150;
constexpr int kDimDepth = 190;
constexpr int kPopupDepth = 200;

const Color kWhite = Color::White();
const Color kInk = Color::FromHex("F4F1E8");
const Color kGold = Color::FromHex("FFD34D");
const Color kDim = Color::FromHex("05081090");

// Card measures on the deck page.
constexpr Vector2 kCardSize{230, 280};
constexpr Vector2 kCardCell{260, 300};

// What each tower does, by tower number, for the detail popup.
const std::vector<std::string> kTowerEx = {
    "Shoots the first enemy in range.",
    "Its shots slow enemies down.",
    "Its shots poison enemies for a while.",
    "Shoots far with heavy arrows.",
    "A wall that holds enemies back.",
    "Strikes everything close around it.",
    "Blows up under the first enemy that steps on it.",
    "Makes the towers around it hit harder.",
    "Makes the towers around it act faster.",
    "Heals the towers around it.",
    "Makes elixir while it stands.",
    "Slows every enemy that walks over it.",
};

Button* PictureButton(SceneKit& kit, std::string_view name, GameObject* parent, Vector2 at,
                      Vector2 size, std::string_view caption, std::string_view picture, int depth) {
    Button* button = kit.AddButton(name, parent, at, size, caption, kWhite, depth);
    button->Owner().GetComponent<Sprite>()->spriteName = picture;
    return button;
}

Label* Text(SceneKit& kit, std::string_view name, GameObject* parent, Vector2 at, Vector2 size,
            std::string_view text, float fontSize, int depth, Color colour = kInk) {
    Label* label = kit.AddLabel(kit.Object(name, parent, at), size, text, fontSize, depth);
    label->color = colour;
    return label;
}

// A popup root: inactive, scaled up from nothing when opened and back when closed.
GameObject* PopupRoot(SceneKit& kit, std::string_view name, GameObject* parent) {
    GameObject* root = kit.Object(name, parent);
    auto* tween = root->AddComponent<TweenScale>();
    tween->from = {0.05f, 0.05f, 1};
    tween->to = {1, 1, 1};
    tween->duration = 0.2f;
    tween->curve = Tween::Curve::EaseOut;
    root->SetLocalScale(tween->from);
    root->SetActive(false);
    return root;
}

// The panel of a popup, with a collider so taps on it do not fall through to the dim.
GameObject* PopupPanel(SceneKit& kit, GameObject* root, Vector2 size) {
    GameObject* panel = kit.Object("Panel", root);
    kit.AddSprite(kit.Object("Border", panel), {size.x + 16, size.y + 16}, Color::FromHex("8FA3CC"),
                  kPopupDepth - 1);
    kit.AddSprite(panel, size, Color::FromHex("24324F"), kPopupDepth);
    panel->AddComponent<BoxCollider2D>()->size = size;
    return panel;
}

// The two card layouts (a picture, or a bottom with the picture over it) under `parent`.
struct CardLayouts {
    std::array<GameObject*, 2> pattern{};
    std::array<Sprite*, 2> icon{};
    Sprite* bottom = nullptr;
};

CardLayouts AddCardLayouts(SceneKit& kit, GameObject* parent, Vector2 at, float side, int depth) {
    CardLayouts made;
    for (int i = 0; i < 2; ++i) {
        made.pattern[i] = kit.Object("Pattern" + std::to_string(i), parent, at);
    }
    made.icon[0] = kit.AddSprite(kit.Object("Icon", made.pattern[0]), {side, side}, kWhite, depth);
    made.bottom = kit.AddSprite(kit.Object("Bottom", made.pattern[1]), {side, side}, kWhite, depth);
    made.icon[1] =
        kit.AddSprite(kit.Object("Icon", made.pattern[1]), {side, side}, kWhite, depth + 1);
    made.pattern[1]->SetActive(false);
    return made;
}

// --- The card template -------------------------------------------------------------------

GameObject* BuildCard(SceneKit& kit, GameObject* parent) {
    GameObject* root = kit.Object("Card", parent);
    root->AddComponent<BoxCollider2D>()->size = kCardSize;
    auto* card = root->AddComponent<BaseTowerCard>();
    // The grade frame is the card's face; the tower is drawn over it.
    card->towerFrame = kit.AddSprite(kit.Object("Frame", root), kCardSize, kWhite, kCardDepth);
    const CardLayouts layouts = AddCardLayouts(kit, root, {0, 30}, 180, kCardDepth + 1);
    for (int i = 0; i < 2; ++i) {
        card->patternObj[i] = layouts.pattern[i];
        card->towerIcon[i] = layouts.icon[i];
    }
    card->towerBottomIcon = layouts.bottom;
    GameObject* barObject = kit.Object("PieceBar", root, {0, -108});
    auto* bar = barObject->AddComponent<ProgressBar>();
    bar->size = {196, 44};
    bar->depth = kCardDepth + 4;
    bar->backgroundSprite = "Bar_Back";
    bar->foregroundSprite = "Bar_Fill";
    card->pieceBar = bar;
    card->pieceText = Text(kit, "PieceText", root, {0, -108}, {190, 44}, "", 34, kCardDepth + 5);
    return root;
}

// --- Deck page -----------------------------------------------------------------------------

// A page of the centre scroll view: a clear backdrop as wide as the view, so the pages' extent
// is exact and the edge spring leaves every page where its tab puts it.
GameObject* Page(SceneKit& kit, std::string_view name, GameObject* pages, float x) {
    GameObject* page = kit.Object(name, pages, {x, 0});
    kit.AddSprite(page, {SceneKit::kScreenWidth, 1640}, Color::FromHex("00000000"), 0);
    return page;
}

void BuildHomePanel(SceneKit& kit, GameObject* content, TowerDeck* deck) {
    GameObject* home = kit.Object("HomePanel", content, {0, 600});
    kit.AddSprite(home, {1060, 220}, Color::FromHex("2B3A5C"), kPageDepth);
    kit.AddSprite(kit.Object("Picture", home, {-420, 0}), {170, 170}, kWhite, kPageDepth + 1,
                  "Tower_Base_01");
    Text(kit, "Title", home, {-150, 60}, {300, 60}, "HOME", 44, kPageDepth + 1, kGold);
    deck->baseTowerLevel =
        Text(kit, "Level", home, {60, 60}, {180, 60}, "LV. 1", 44, kPageDepth + 1);
    Text(kit, "HpCaption", home, {-220, -10}, {120, 50}, "HP", 36, kPageDepth + 1);
    deck->baseHpText = Text(kit, "Hp", home, {-80, -10}, {160, 50}, "", 40, kPageDepth + 1);
    Text(kit, "ElixirCaption", home, {-220, -70}, {120, 50}, "ELIXIR", 30, kPageDepth + 1);
    deck->baseElixirText = Text(kit, "Elixir", home, {-80, -70}, {160, 50}, "", 40, kPageDepth + 1);
    Button* upgrade = PictureButton(kit, "UpgradeBtn", home, {340, -20}, {300, 140}, "",
                                    "Button_Green", kPageDepth + 1);
    GameObject& button = upgrade->Owner();
    Text(kit, "What", &button, {0, 36}, {260, 50}, "UPGRADE", 34, kPageDepth + 2);
    kit.AddSprite(kit.Object("CoinIcon", &button, {-60, -24}), {50, 50}, kWhite, kPageDepth + 2,
                  "Icon_Coin");
    // The cost is the button's own caption.
    Label* cost = button.FindChild("Caption")->GetComponent<Label>();
    button.FindChild("Caption")->SetLocalPosition({30, -24, 0});
    cost->size = {160, 56};
    cost->fontSize = 42;
    deck->baseUPgradeCost = cost;
    deck->baseUpgradeBtn = upgrade;
    Ref<TowerDeck> page(deck);
    upgrade->AddOnClick([page] {
        if (TowerDeck* d = page.Get()) {
            d->ClickUpgradeButton();
        }
    });
}

void BuildDeckPage(SceneKit& kit, GameObject* pages, LobbyManager* manager) {
    GameObject* page = Page(kit, "DeckPage", pages, LobbyManager::kPageSpacing);
    auto* deck = page->AddComponent<TowerDeck>();
    manager->towerDeck = deck;
    deck->towerCardPrefabs = kCardTemplate;

    GameObject* deckRow = kit.Object("DeckButtons", page, {0, 745});
    for (int i = 0; i < DataManager::kDeckCount; ++i) {
        Button* b = PictureButton(kit, "Deck" + std::to_string(i + 1), deckRow,
                                  {static_cast<float>(i - 1) * 340, 0}, {320, 110},
                                  "DECK " + std::to_string(i + 1), "Button_Blue", kPageDepth);
        kit.AddSprite(kit.Object("Selected", &b->Owner(), {0, -66}), {280, 12}, kGold,
                      kPageDepth + 2);
        b->Owner().AddComponent<DeckNumBtn>()->deckNum = i;
    }

    GameObject* scrollObject = kit.Object("TowerScroll", page, {0, -60});
    auto* scroll = scrollObject->AddComponent<ScrollView>();
    scroll->viewSize = {1085, 1440};
    // Its own faint backdrop puts its collider under the cards it holds: a press on a card
    // reaches the card, a press between cards scrolls.
    kit.AddSprite(scrollObject, scroll->viewSize, Color::FromHex("FFFFFF08"), kPageDepth - 1);
    scrollObject->AddComponent<BoxCollider2D>()->size = scroll->viewSize;
    GameObject* content = kit.Object("Content", scrollObject);
    scroll->SetContent(content);
    deck->towerScroll = scroll;

    BuildHomePanel(kit, content, deck);
    Text(kit, "DeckTitle", content, {0, 450}, {600, 64}, "DECK", 48, kPageDepth, kGold);
    for (int i = 0; i < DataManager::kDeckSlots; ++i) {
        const Vector2 at{(static_cast<float>(i % 4) - 1.5f) * kCardCell.x, i < 4 ? 290.0f : -20.0f};
        GameObject* slotObject = kit.Object("Slot" + std::to_string(i), content, at);
        slotObject->SetTag(DeckSlot::kTag);
        kit.AddSprite(slotObject, {kCardSize.x + 10, kCardSize.y + 10}, kWhite, kSlotDepth,
                      "Storage_Slot");
        slotObject->AddComponent<BoxCollider2D>()->size = {kCardSize.x + 10, kCardSize.y + 10};
        auto* slot = slotObject->AddComponent<DeckSlot>();
        slot->deckNum = i;
        deck->deckSlotArr.emplace_back(slot);
    }
    Text(kit, "CollectionTitle", content, {-90, -210}, {400, 64}, "COLLECTION", 48, kPageDepth,
         kGold);
    deck->towerCollectionText =
        Text(kit, "CollectionText", content, {190, -210}, {200, 64}, "", 48, kPageDepth);
    GameObject* gridObject = kit.Object("Grid", content, {-1.5f * kCardCell.x, -380});
    auto* grid = gridObject->AddComponent<GridLayout>();
    grid->cellWidth = kCardCell.x;
    grid->cellHeight = kCardCell.y;
    grid->maxPerLine = 4;
    // By name (Card_00 ...), so a card coming back from a slot takes its own place.
    grid->sorting = GridLayout::Sorting::Alphabetic;
    deck->cardGrid = grid;

    // Covers the collection below the deck while a change is pending, so only the lifted
    // card can be used.
    GameObject* panel = kit.Object("ChangePanel", page, {0, -515});
    kit.AddSprite(panel, {1085, 530}, Color::FromHex("101828F0"), kChangePanelDepth);
    panel->AddComponent<BoxCollider2D>()->size = {1085, 530};
    Text(kit, "Hint", panel, {0, -110}, {1000, 64}, "Drag the card onto a deck slot", 44,
         kChangePanelDepth + 1, kGold);
    Text(kit, "Cancel", panel, {0, -190}, {1000, 56}, "Tap a tab below to cancel", 36,
         kChangePanelDepth + 1);
    panel->SetActive(false);
    deck->changePanel = panel;
}

// --- Stage page ----------------------------------------------------------------------------

// Where stage i of a chapter sits on its map: a path winding up the page.
Vector2 StagePosition(int i) {
    static constexpr std::array<float, 4> kColumns{-360, -120, 120, 360};
    const int row = i / 4;
    const int col = i % 4;
    const int place = row % 2 == 0 ? col : 3 - col;
    return {kColumns[place], -650.0f + static_cast<float>(row) * 300.0f};
}

void BuildStageButton(SceneKit& kit, GameObject* list, StageList* stages, int i, bool last) {
    const Vector2 at = StagePosition(i);
    GameObject* object = kit.Object("Stage" + std::to_string(i + 1), list, at);
    object->AddComponent<BoxCollider2D>()->size = {170, 170};
    auto* button = object->AddComponent<StartGameBtn>();
    button->stageNum = i;
    static constexpr std::array<const char*, 3> kLooks{"Stage_Lock", "Stage_Open", "Stage_Clear"};
    static constexpr std::array<const char*, 3> kNames{"Lock", "Open", "Clear"};
    for (int s = 0; s < 3; ++s) {
        GameObject* look = kit.Object(kNames[s], object);
        kit.AddSprite(look, {170, 170}, kWhite, kPageDepth + 2, kLooks[s]);
        look->SetActive(false);
        button->stateObj[s] = look;
    }
    // Under the button, so the look's own picture stays readable.
    Text(kit, "Number", object, {0, -108}, {120, 50}, std::to_string(i + 1), 42, kPageDepth + 4,
         kGold);
    if (!last) {
        // The line to the next stage, drawn under both buttons.
        const Vector2 next = StagePosition(i + 1);
        const float dx = next.x - at.x;
        const float dy = next.y - at.y;
        GameObject* line = kit.Object("Line", object, {dx / 2, dy / 2});
        kit.AddSprite(line, {std::sqrt(dx * dx + dy * dy), 22}, kWhite, kPageDepth + 1,
                      "Stage_Line");
        line->SetLocalRotation(std::atan2(dy, dx) * 180.0f / 3.14159265f);
        line->SetActive(false);
        button->lineObj = line;
    }
    stages->startBtnArr.emplace_back(button);
}

void BuildFirstRunPointer(SceneKit& kit, GameObject* list) {
    const Vector2 first = StagePosition(0);
    GameObject* pointer = kit.Object("FirstRunPointer", list, {first.x, first.y + 125});
    kit.AddSprite(pointer, {340, 90}, kWhite, kPageDepth + 5, "Button_Yellow");
    Text(kit, "Caption", pointer, {0, 0}, {300, 76}, "TAP TO PLAY", 32, kPageDepth + 6,
         Color::FromHex("3A2A00"));
    auto* bob = pointer->AddComponent<TweenPosition>();
    bob->from = pointer->LocalPosition();
    bob->to = pointer->LocalPosition() + Vector3{0, -15, 0};
    bob->duration = 0.6f;
    bob->style = Tween::Style::PingPong;
    bob->playOnStart = true;
    pointer->AddComponent<FirstRunPointer>();
}

GameObject* BuildStagePage(SceneKit& kit, GameObject* pages, LobbyManager* manager) {
    GameObject* page = Page(kit, "StagePage", pages, 0);
    GameObject* panel = kit.Object("ChapterPanel", page);
    auto* chapters = panel->AddComponent<ChapterPop>();
    manager->chapterPop = chapters;
    const DataManager* data = DataManager::instance;
    for (int c = 0; c < DataManager::kChapterCount; ++c) {
        GameObject* list = kit.Object("Chapter" + std::to_string(c + 1), panel);
        kit.AddSprite(kit.Object("Picture", list, {0, 400}), {1040, 580}, kWhite, kPageDepth - 1,
                      "Chapter_" + std::to_string(c + 1));
        Text(kit, "Title", list, {0, 730}, {700, 90}, "CHAPTER " + std::to_string(c + 1), 68,
             kPageDepth + 3, kGold);
        auto* stages = list->AddComponent<StageList>();
        stages->chapterNum = c;
        const int count = data != nullptr && c < static_cast<int>(data->StageCount.size())
                              ? data->StageCount[c]
                              : 10;
        for (int i = 0; i < count; ++i) {
            BuildStageButton(kit, list, stages, i, i == count - 1);
        }
        if (c == 0) {
            BuildFirstRunPointer(kit, list);
        }
        list->SetActive(false);
        chapters->chapterStageListArr.emplace_back(stages);
    }
    const std::array<const char*, 2> names{"PrevBtn", "NextBtn"};
    const std::array<const char*, 2> captions{"<", ">"};
    for (int i = 0; i < 2; ++i) {
        Button* b = PictureButton(kit, names[i], panel, {i == 0 ? -450.0f : 450.0f, 730},
                                  {130, 130}, captions[i], "Button_Round", kPageDepth + 3);
        b->Owner().AddComponent<ChapterBtn>()->Idx = i == 0 ? -1 : 1;
        b->Owner().FindChild("Caption")->GetComponent<Label>()->fontSize = 72;
        b->Owner().SetActive(false);
        chapters->chapterChangeBtn[i] = &b->Owner();
    }
    return panel;
}

// --- Shop page -----------------------------------------------------------------------------

void BuildShopPage(SceneKit& kit, GameObject* pages, LobbyManager* manager) {
    GameObject* page = Page(kit, "ShopPage", pages, -LobbyManager::kPageSpacing);
    auto* shop = page->AddComponent<ShopPop>();
    manager->shopPop = shop;
    Text(kit, "Title", page, {0, 700}, {700, 100}, "SHOP", 80, kPageDepth, kGold);

    GameObject* boxPanel = kit.Object("BoxPanel", page, {0, 300});
    kit.AddSprite(boxPanel, {900, 640}, kWhite, kPageDepth, "Popup_Panel");
    Text(kit, "What", boxPanel, {0, 240}, {800, 70}, "RANDOM BOX", 56, kPageDepth + 1, kGold);
    kit.AddSprite(kit.Object("Picture", boxPanel, {0, 50}), {280, 280}, kWhite, kPageDepth + 1,
                  "Random_Box");
    Text(kit, "Gives", boxPanel, {0, -130}, {800, 56}, "One piece of a random tower", 40,
         kPageDepth + 1, Color::FromHex("4A3A20"));
    Button* box = PictureButton(kit, "RandomBoxBtn", boxPanel, {0, -235}, {380, 120}, "200",
                                "Button_Yellow", kPageDepth + 1);
    box->Owner().FindChild("Caption")->SetLocalPosition({30, 0, 0});
    kit.AddSprite(kit.Object("CoinIcon", &box->Owner(), {-90, 0}), {64, 64}, kWhite, kPageDepth + 3,
                  "Icon_Coin");
    shop->randomBoxBtn = box;
    Ref<ShopPop> shopRef(shop);
    box->AddOnClick([shopRef] {
        if (ShopPop* s = shopRef.Get()) {
            s->ClickRandomBoxButton();
        }
    });

    Text(kit, "CoinsTitle", page, {0, -150}, {800, 70}, "FREE COINS", 56, kPageDepth, kGold);
    const std::array<int, 3> grants{100, 500, 1000};
    for (int i = 0; i < 3; ++i) {
        Button* b = PictureButton(kit, "Coin" + std::to_string(grants[i]), page,
                                  {static_cast<float>(i - 1) * 330, -320}, {300, 200},
                                  "+" + std::to_string(grants[i]), "Button_Green", kPageDepth);
        b->Owner().FindChild("Caption")->SetLocalPosition({0, -40, 0});
        kit.AddSprite(kit.Object("CoinIcon", &b->Owner(), {0, 40}), {80, 80}, kWhite,
                      kPageDepth + 2, "Icon_Coin");
        b->Owner().AddComponent<BuyCoinBtn>()->Idx = grants[i];
    }
}

// --- Popups --------------------------------------------------------------------------------

GameObject* BuildRandomBoxPop(SceneKit& kit, GameObject* popups, LobbyManager* manager) {
    GameObject* root = PopupRoot(kit, "RandomBoxPop", popups);
    GameObject* panel = PopupPanel(kit, root, {800, 900});
    auto* box = panel->AddComponent<RandomBoxPop>();
    manager->randomBox = box;
    Text(kit, "Title", panel, {0, 340}, {700, 80}, "YOU GOT", 64, kPopupDepth + 1, kGold);
    box->towerFrame =
        kit.AddSprite(kit.Object("Frame", panel, {0, 60}), {360, 430}, kWhite, kPopupDepth + 1);
    const CardLayouts layouts = AddCardLayouts(kit, panel, {0, 90}, 300, kPopupDepth + 2);
    for (int i = 0; i < 2; ++i) {
        box->patternObj[i] = layouts.pattern[i];
        box->towerIcon[i] = layouts.icon[i];
    }
    box->bottonIcon = layouts.bottom;
    box->getText = Text(kit, "GetText", panel, {0, -220}, {400, 80}, "", 64, kPopupDepth + 1);
    Button* close = PictureButton(kit, "CloseBtn", panel, {0, -350}, {300, 120}, "OK",
                                  "Button_Green", kPopupDepth + 1);
    close->AddOnClick([] {
        if (LobbyController::instance != nullptr) {
            LobbyController::instance->CloseRandomBox();
        }
    });
    return root;
}

Label* StatRow(SceneKit& kit, GameObject* panel, std::string_view name, std::string_view caption,
               float y) {
    Text(kit, std::string(name) + "Caption", panel, {-260, y}, {300, 60}, caption, 42,
         kPopupDepth + 1, kGold);
    return Text(kit, name, panel, {160, y}, {420, 60}, "", 46, kPopupDepth + 1);
}

GameObject* BuildTowerStatePop(SceneKit& kit, GameObject* popups, LobbyManager* manager) {
    GameObject* root = PopupRoot(kit, "TowerStatePop", popups);
    GameObject* panel = PopupPanel(kit, root, {1020, 1560});
    auto* state = panel->AddComponent<TowerStatePop>();
    manager->statePop = state;
    state->towerEx = kTowerEx;

    state->towerTypeText =
        Text(kit, "Type", panel, {0, 680}, {760, 80}, "", 60, kPopupDepth + 1, kGold);
    state->towerFrame =
        kit.AddSprite(kit.Object("Frame", panel, {-240, 400}), {300, 360}, kWhite, kPopupDepth + 1);
    const CardLayouts layouts = AddCardLayouts(kit, panel, {-240, 420}, 240, kPopupDepth + 2);
    for (int i = 0; i < 2; ++i) {
        state->patternObj[i] = layouts.pattern[i];
        state->towerIcon[i] = layouts.icon[i];
    }
    state->bottomIcon = layouts.bottom;
    state->towerGradeText =
        Text(kit, "Grade", panel, {220, 520}, {400, 64}, "", 50, kPopupDepth + 1);
    kit.AddSprite(kit.Object("ElixirIcon", panel, {120, 420}), {64, 64}, kWhite, kPopupDepth + 1,
                  "Icon_Elixir");
    state->towerCostText = Text(kit, "Cost", panel, {250, 420}, {200, 64}, "", 50, kPopupDepth + 1);
    state->towerLevelText =
        Text(kit, "Level", panel, {220, 320}, {400, 64}, "", 54, kPopupDepth + 1, kGold);
    state->towerExText = Text(kit, "Ex", panel, {0, 150}, {900, 60}, "", 40, kPopupDepth + 1);
    state->towerHpText = StatRow(kit, panel, "Hp", "HP", 40);
    state->towerAtkText = StatRow(kit, panel, "Atk", "ATTACK", -40);
    state->towerSpeedText = StatRow(kit, panel, "Speed", "ACTS EVERY", -120);
    Text(kit, "RangeCaption", panel, {-260, -210}, {300, 60}, "RANGE", 42, kPopupDepth + 1, kGold);
    // Three bars drawn to scale from one left edge: two fills on a dark plate a little longer.
    // Plain colour: bar art keeps its own shape and would shrink to a hairline at these
    // widths.
    const std::array<float, 3> rangeY{-195, -225, -210};
    const std::array<float, 3> rangeHeight{20, 20, 56};
    const std::array<Color, 3> rangeColour{Color::FromHex("7CE05A"), Color::FromHex("3FAE3A"),
                                           Color::FromHex("0B1220D0")};
    for (int i = 0; i < 3; ++i) {
        Sprite* bar = kit.AddSprite(
            kit.Object("Range" + std::to_string(i), panel, {-50, rangeY[i]}), {0, rangeHeight[i]},
            rangeColour[static_cast<size_t>(i)], kPopupDepth + (i == 2 ? 1 : 2));
        bar->pivot = {0, 0.5f};
        state->rangeSprite[i] = bar;
    }
    Sprite* track = kit.AddSprite(kit.Object("RangeTrack", panel, {-50, -210}), {0, 56},
                                  Color::FromHex("FFFFFF1F"), kPopupDepth);
    track->pivot = {0, 0.5f};
    state->rangeTrack = track;
    state->towerPieceText =
        Text(kit, "Pieces", panel, {0, -330}, {800, 64}, "", 48, kPopupDepth + 1);
    state->upgradePieceText =
        Text(kit, "UpgradePieces", panel, {0, -410}, {800, 64}, "", 48, kPopupDepth + 1, kGold);

    Button* upgrade = PictureButton(kit, "UpgradeBtn", panel, {-230, -590}, {400, 140}, "UPGRADE",
                                    "Button_Green", kPopupDepth + 1);
    Button* use = PictureButton(kit, "UseBtn", panel, {230, -590}, {400, 140}, "USE", "Button_Blue",
                                kPopupDepth + 1);
    state->upgradeBtn = upgrade;
    state->useBtn = use;
    Ref<TowerStatePop> stateRef(state);
    upgrade->AddOnClick([stateRef] {
        if (TowerStatePop* s = stateRef.Get()) {
            s->ClickUpgradeButton();
        }
    });
    use->AddOnClick([stateRef] {
        if (TowerStatePop* s = stateRef.Get()) {
            s->ClickUseButton();
        }
    });
    Button* close = PictureButton(kit, "CloseBtn", panel, {430, 690}, {110, 110}, "X", "Button_Red",
                                  kPopupDepth + 1);
    close->AddOnClick([] {
        if (LobbyController::instance != nullptr) {
            LobbyController::instance->CloseTowerState();
        }
    });
    return root;
}

GameObject* BuildOptionPop(SceneKit& kit, GameObject* popups) {
    GameObject* root = PopupRoot(kit, "OptionPop", popups);
    GameObject* panel = PopupPanel(kit, root, {800, 700});
    Text(kit, "Title", panel, {0, 240}, {700, 80}, "OPTIONS", 64, kPopupDepth + 1, kGold);
    Text(kit, "SoundCaption", panel, {0, 110}, {700, 60}, "SOUND EFFECTS", 44, kPopupDepth + 1);
    // One switch per setting; a tap applies it and swaps which one shows.
    Button* on = PictureButton(kit, "SoundOn", panel, {0, -20}, {360, 130}, "ON", "Button_Green",
                               kPopupDepth + 1);
    Button* off = PictureButton(kit, "SoundOff", panel, {0, -20}, {360, 130}, "OFF", "Button_Gray",
                                kPopupDepth + 1);
    on->Owner().AddComponent<MuteBtn>(true, &off->Owner(), &on->Owner());
    off->Owner().AddComponent<MuteBtn>(false, &on->Owner(), &off->Owner());
    const SoundManager* sound =
        DataManager::instance != nullptr ? DataManager::instance->soundManager.Get() : nullptr;
    const bool muted = sound != nullptr && sound->MuteCheckFx();
    on->Owner().SetActive(!muted);
    off->Owner().SetActive(muted);
    Button* close = PictureButton(kit, "CloseBtn", panel, {0, -230}, {300, 120}, "CLOSE",
                                  "Button_Blue", kPopupDepth + 1);
    close->AddOnClick([] {
        if (LobbyController::instance != nullptr) {
            LobbyController::instance->CloseOptionPop();
        }
    });
    return root;
}

GameObject* BuildLoadingPop(SceneKit& kit, GameObject* popups) {
    GameObject* root = PopupRoot(kit, "LoadingPop", popups);
    GameObject* screen = kit.Object("Screen", root);
    kit.AddSprite(screen, {SceneKit::kScreenWidth, SceneKit::kScreenHeight}, kWhite,
                  kPopupDepth + 10, "Loading_Screen");
    // It takes every tap while the battle loads.
    screen->AddComponent<BoxCollider2D>()->size = {SceneKit::kScreenWidth, SceneKit::kScreenHeight};
    Text(kit, "Status", root, {0, -300}, {900, 90}, "Loading...", 64, kPopupDepth + 11);
    return root;
}

void BuildTabs(SceneKit& kit, GameObject* ui) {
    GameObject* tabs = kit.Object("Tabs", ui, {0, -910});
    kit.AddSprite(tabs, {SceneKit::kScreenWidth, 180}, Color::FromHex("141C30"), kBarDepth);
    const std::array<const char*, 3> names{"DeckTab", "BattleTab", "ShopTab"};
    const std::array<const char*, 3> pictures{"Tab_Deck", "Tab_Battle", "Tab_Shop"};
    const std::array<const char*, 3> captions{"DECK", "STAGES", "SHOP"};
    for (int i = 0; i < 3; ++i) {
        Button* b = PictureButton(kit, names[i], tabs, {static_cast<float>(i - 1) * 370, 0},
                                  {350, 160}, "", pictures[i], kBarDepth + 1);
        GameObject* caption = b->Owner().FindChild("Caption");
        caption->SetLocalPosition({0, -52, 0});
        Label* label = caption->GetComponent<Label>();
        label->text = captions[i];
        label->size = {320, 50};
        label->fontSize = 38;
        // A gold bar along the top edge marks the tab of the page on show.
        GameObject* selected = kit.Object("Selected", &b->Owner(), {0, 74});
        kit.AddSprite(selected, {300, 12}, kGold, kBarDepth + 2);
        b->Owner().AddComponent<TapToggle>()->myTapNum = i - 1;
    }
}

void BuildTopBar(SceneKit& kit, GameObject* ui) {
    GameObject* bar = kit.Object("TopBar", ui, {0, 930});
    kit.AddSprite(bar, {SceneKit::kScreenWidth, 140}, Color::FromHex("141C30"), kBarDepth);
    kit.AddSprite(kit.Object("CoinIcon", bar, {-470, 0}), {90, 90}, kWhite, kBarDepth + 1,
                  "Icon_Coin");
    // Straight under /UI, where scripts read the coins in every scene that shows them.
    Label* coin = Text(kit, "Coin", ui, {-260, 930}, {320, 90}, "0", 64, kBarDepth + 1, kGold);
    coin->alignment = Label::Alignment::Left;
    coin->Owner().AddComponent<BaseLabel>()->uiState = UIState::Coin;
    Button* option = PictureButton(kit, "OptionBtn", bar, {420, 0}, {240, 110}, "OPTIONS",
                                   "Button_Gray", kBarDepth + 1);
    option->Owner().FindChild("Caption")->GetComponent<Label>()->fontSize = 38;
    option->AddOnClick([] {
        if (LobbyController::instance != nullptr) {
            LobbyController::instance->CallOptionPop();
        }
    });
}

} // namespace

void BuildLobbyScene(Engine& engine) {
    SceneKit kit(engine);
    kit.UiCamera("UICamera");
    engine.Templates().Register(kCardTemplate, [](Engine& e, GameObject* parent) {
        SceneKit cardKit(e);
        return BuildCard(cardKit, parent);
    });

    engine.CreateObject("UIManager")->AddComponent<UIManager>();
    GameObject* controllerObject = engine.CreateObject("LobbyController");
    auto* controller = controllerObject->AddComponent<LobbyController>();
    auto* manager = controllerObject->AddComponent<LobbyManager>();
    controller->lobbyManager = manager;
    auto* popups = engine.CreateObject("PopUpManager")->AddComponent<PopUpManager>();
    controller->popManager = popups;
    controllerObject->AddComponent<BackKey>()->where = BackKey::Where::Lobby;

    GameObject* ui = kit.Object("UI", nullptr);
    kit.AddSprite(kit.Object("Background", ui), {SceneKit::kScreenWidth, SceneKit::kScreenHeight},
                  Color::FromHex("1E2A44"), 0);

    GameObject* center = kit.Object("CenterScroll", ui, {0, 10});
    auto* centerScroll = center->AddComponent<ScrollView>();
    centerScroll->movement = ScrollView::Movement::Horizontal;
    centerScroll->viewSize = {SceneKit::kScreenWidth, 1640};
    // No collider of its own: only the tabs move between pages, never a swipe.
    GameObject* pages = kit.Object("Pages", center);
    centerScroll->SetContent(pages);
    manager->centerScroll = centerScroll;

    BuildDeckPage(kit, pages, manager);
    GameObject* chapterPanel = BuildStagePage(kit, pages, manager);
    BuildShopPage(kit, pages, manager);
    BuildTopBar(kit, ui);
    BuildTabs(kit, ui);

    GameObject* dim = kit.Object("BackBG", ui);
    kit.AddSprite(dim, {SceneKit::kScreenWidth, SceneKit::kScreenHeight}, kDim, kDimDepth);
    dim->AddComponent<BoxCollider2D>()->size = {SceneKit::kScreenWidth, SceneKit::kScreenHeight};
    dim->AddComponent<BackBg>();
    dim->SetActive(false);
    popups->backBG = dim;

    GameObject* popupLayer = kit.Object("Popups", ui);
    // Index 0 is the chapter panel, which no lobby operation opens or closes; it carries a
    // scale tween that changes nothing so the index stays valid.
    auto* still = chapterPanel->AddComponent<TweenScale>();
    still->duration = 0.01f;
    popups->popupScale.emplace_back(chapterPanel);
    popups->popupScale.emplace_back(BuildRandomBoxPop(kit, popupLayer, manager));
    popups->popupScale.emplace_back(BuildTowerStatePop(kit, popupLayer, manager));
    popups->popupScale.emplace_back(BuildOptionPop(kit, popupLayer));
    popups->popupScale.emplace_back(BuildLoadingPop(kit, popupLayer));
}

} // namespace mk
