/*
 * Builds the lobby from the layout read under the name "Lobby" and attaches behaviour to the
 * objects that layout produces. BuildLobbyScene creates the managers first, then the UI tree, and
 * hands subtrees to the Wire functions, which look parts up by path, add components and store the
 * pointers in component fields. LobbyManager collects the page and popup components, while
 * LobbyController receives the close and option clicks through WithController. Object names in the
 * layout are therefore part of the contract: renaming one there means changing the path here. The
 * popup list comes after the stage page, because it needs the chapter panel made there.
 */
#include "scenes/LobbyScene.h"

#include "battle/FirstBattleGuide.h"
#include "data/BackBg.h"
#include "data/ButtonClickSound.h"
#include "data/CountingLabel.h"
#include "data/DataManager.h"
#include "data/FloatText.h"
#include "data/GameEnums.h"
#include "data/MuteBtn.h"
#include "data/PopUpManager.h"
#include "data/SoundManager.h"
#include "data/StoreFaultBanner.h"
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
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/Widget.h"
#include "scenes/SceneKit.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace mk {

namespace {

// Shared by the registration in BuildLobbyScene and by TowerDeck::towerCardPrefabs, so that the
// name the deck holds is the one the builder is registered under.
constexpr const char* kCardTemplate = "LobbyTowerCard";

// The two card layouts (a picture, or a bottom with the picture over it) under `at`.
struct CardLayouts {
    // Index 0 is the plain picture and index 1 the picture over a bottom. The pointers refer to
    // objects of the scene tree and own nothing.
    std::array<GameObject*, 2> pattern{};
    std::array<Sprite*, 2> icon{};
    Sprite* bottom = nullptr;
};

// Used for the deck card, the random box popup and the tower state popup, so all three must keep
// the same part names. For i = 1 it looks up "Pattern1" and "Pattern1/Icon"; only that second
// layout has a "Bottom".
CardLayouts FindCardLayouts(SceneKit& kit, GameObject* at) {
    CardLayouts found;
    for (int i = 0; i < 2; ++i) {
        found.pattern[i] = kit.PartObject(at, "Pattern" + std::to_string(i));
        found.icon[i] = kit.Part<Sprite>(at, "Pattern" + std::to_string(i) + "/Icon");
    }
    found.bottom = kit.Part<Sprite>(at, "Pattern1/Bottom");
    return found;
}

// Runs `action` on the controller, when there is one.
void WithController(void (LobbyController::*action)()) {
    // The instance is looked up at the moment of the click, so button handlers need not capture a
    // controller pointer. Without a controller the click does nothing.
    if (LobbyController* c = LobbyController::instance) {
        (c->*action)();
    }
}

// --- The card template -------------------------------------------------------------------

GameObject* BuildCard(SceneKit& kit, GameObject* parent) {
    // Called through the registered template rather than during the scene build, so it may use
    // only the kit and parent passed in. The root is named plain "Card"; the numbered names that
    // the deck grid sorts by are not set here.
    GameObject* root = kit.Build("@Card", parent, "Card");
    auto* card = root->AddComponent<BaseTowerCard>();
    card->towerFrame = kit.Part<Sprite>(root, "Frame");
    const CardLayouts layouts = FindCardLayouts(kit, root);
    for (int i = 0; i < 2; ++i) {
        card->patternObj[i] = layouts.pattern[i];
        card->towerIcon[i] = layouts.icon[i];
    }
    card->towerBottomIcon = layouts.bottom;
    card->pieceBar = kit.Part<ProgressBar>(root, "PieceBar");
    card->pieceText = kit.Part<Label>(root, "PieceText");
    return root;
}

// --- Deck page -----------------------------------------------------------------------------

void WireHomePanel(SceneKit& kit, GameObject* home, TowerDeck* deck) {
    // These labels lie inside the deck's scroll content, but TowerDeck holds them directly and can
    // refresh them without searching the tree.
    deck->baseTowerLevel = kit.Part<Label>(home, "Level");
    deck->baseHpText = kit.Part<Label>(home, "Hp");
    deck->baseElixirText = kit.Part<Label>(home, "Elixir");
    auto* upgrade = kit.Part<Button>(home, "UpgradeBtn");
    // The cost is the button's own caption.
    deck->baseUPgradeCost = kit.Part<Label>(home, "UpgradeBtn/Caption");
    deck->baseUpgradeBtn = upgrade;
    // The handler captures a Ref instead of the raw pointer and tests it on each click, so a click
    // that finds the deck gone is ignored.
    Ref<TowerDeck> page(deck);
    if (upgrade != nullptr) {
        upgrade->AddOnClick([page] {
            if (TowerDeck* d = page.Get()) {
                d->ClickUpgradeButton();
            }
        });
    }
}

// Adds TowerDeck to the page first and publishes it on the manager, then fills its fields from the
// page's subtree: deck buttons, scroll area, home panel, slots and card grid.
void WireDeckPage(SceneKit& kit, GameObject* page, LobbyManager* manager) {
    auto* deck = page->AddComponent<TowerDeck>();
    manager->towerDeck = deck;
    deck->towerCardPrefabs = kCardTemplate;
    for (int i = 0; i < DataManager::kDeckCount; ++i) {
        // Layout names count from 1 and deckNum from 0, so "Deck1" gets deckNum 0. A button absent
        // from the layout is skipped.
        GameObject* b = kit.PartObject(page, "DeckButtons/Deck" + std::to_string(i + 1));
        if (b != nullptr) {
            b->AddComponent<DeckNumBtn>()->deckNum = i;
        }
    }

    GameObject* scrollObject = kit.PartObject(page, "TowerScroll");
    auto* scroll = scrollObject->AddComponent<ScrollView>();
    // The visible window takes the size of the panel's own sprite, so resizing the panel in the
    // layout resizes the scroll area too. The object must carry a Sprite.
    scroll->viewSize = scrollObject->GetComponent<Sprite>()->size;
    GameObject* content = kit.PartObject(scrollObject, "Content");
    scroll->SetContent(content);
    deck->towerScroll = scroll;

    // The home panel is looked up under the scroll content, not the page, so it moves with the
    // cards.
    WireHomePanel(kit, kit.PartObject(content, "HomePanel"), deck);
    for (int i = 0; i < DataManager::kDeckSlots; ++i) {
        GameObject* slotObject = kit.PartObject(content, "Slot" + std::to_string(i));
        if (slotObject == nullptr) {
            // Skipping leaves deckSlotArr shorter, while deckNum keeps the number from the layout
            // name. Array position and deckNum agree only as long as no slot is skipped.
            continue;
        }
        auto* slot = slotObject->AddComponent<DeckSlot>();
        slot->deckNum = i;
        deck->deckSlotArr.emplace_back(slot);
    }
    deck->towerCollectionText = kit.Part<Label>(content, "CollectionText");
    auto* grid = kit.PartObject(content, "Grid")->AddComponent<GridLayout>();
    // "cardCell" holds two numbers: the width at index 0 and the height at index 1.
    grid->cellWidth = kit.Layout().Value("cardCell", 0);
    grid->cellHeight = kit.Layout().Value("cardCell", 1);
    grid->maxPerLine = 4;
    // By name (Card_00 ...), so a card coming back from a slot takes its own place.
    grid->sorting = GridLayout::Sorting::Alphabetic;
    deck->cardGrid = grid;
    deck->changePanel = kit.PartObject(page, "ChangePanel");
}

// --- Stage page ----------------------------------------------------------------------------

// Where stage i of a chapter sits on its map: a path winding up the page.
Vector2 StagePosition(const UiLayout& layout, int i) {
    // Four stages to a row, with odd rows running backwards. Stage i = 5 has row 1 and col 1, so
    // place 3 - 1 = 2 and one row step. Stages 3 and 4 both get place 3, which makes the path turn
    // straight into the next row instead of crossing the page.
    const int row = i / 4;
    const int col = i % 4;
    const int place = row % 2 == 0 ? col : 3 - col;
    return {layout.Value("stageColumns", static_cast<size_t>(place)),
            layout.Value("stageFirstRow") + static_cast<float>(row) * layout.Value("stageRowStep")};
}

// Here i is zero-based and goes into stageNum as it is, while the object name and the visible
// number use i + 1: stage 0 shows "1". The caller passes `last` for the final stage, which has no
// successor to draw a line to.
void BuildStageButton(SceneKit& kit, GameObject* list, StageList* stages, int i, bool last) {
    const Vector2 at = StagePosition(kit.Layout(), i);
    GameObject* object =
        kit.Build("@StageButton", list, "Stage" + std::to_string(i + 1), std::to_string(i + 1));
    object->SetLocalPosition({at.x, at.y, 0});
    auto* button = object->AddComponent<StartGameBtn>();
    button->stageNum = i;
    // The order fixes the meaning of stateObj: 0 is locked, 1 open, 2 cleared. Reordering the
    // names would show the wrong picture for a state.
    static constexpr std::array<const char*, 3> kNames{"Lock", "Open", "Clear"};
    for (int s = 0; s < 3; ++s) {
        button->stateObj[s] = kit.PartObject(object, kNames[s]);
    }
    for (int s = 0; s < 3; ++s) {
        button->starObj[static_cast<size_t>(s)] =
            kit.PartObject(object, "Stars/Star" + std::to_string(s));
    }
    kit.Part<Label>(object, "Number")->SetText(std::to_string(i + 1));
    if (!last) {
        // The line to the next stage, drawn under both buttons.
        const Vector2 next = StagePosition(kit.Layout(), i + 1);
        // The line is a child of this button, so it is placed by the offset to the next stage, not
        // by the map position. With dx = 120 and dy = 160 its centre is at (60, 80) and its length
        // is 200.
        const float dx = next.x - at.x;
        const float dy = next.y - at.y;
        GameObject* line = kit.Build("@StageLine", object, "Line");
        line->SetLocalPosition({dx / 2, dy / 2, 0});
        line->GetComponent<Sprite>()->size.x = std::sqrt(dx * dx + dy * dy);
        // atan2 also copes with dx = 0, which occurs where the path turns into the next row; a
        // plain dy / dx would divide by zero. The factor turns radians into degrees: dx = 120, dy
        // = 160 gives about 53.
        line->SetLocalRotation(std::atan2(dy, dx) * 180.0f / 3.14159265f);
        button->lineObj = line;
    }
    // The caller adds stages in ascending order, so the position in startBtnArr equals stageNum.
    stages->startBtnArr.emplace_back(button);
}

// Hangs the pointer above the first stage's place and lets it bob. It is a child of the stage
// list, so it shares the coordinates of the stage buttons.
void BuildFirstRunPointer(SceneKit& kit, GameObject* list) {
    const Vector2 first = StagePosition(kit.Layout(), 0);
    GameObject* pointer = kit.Build("@FirstRunPointer", list, "FirstRunPointer");
    pointer->SetLocalPosition({first.x, first.y + kit.Layout().Value("pointerRaise"), 0});
    auto* bob = pointer->AddComponent<TweenPosition>();
    // Both ends are read from the current position, so the pointer must be placed before this. It
    // swings between that place and 15 units below it.
    bob->from = pointer->LocalPosition();
    bob->to = pointer->LocalPosition() + Vector3{0, -15, 0};
    bob->duration = 0.6f;
    bob->style = Tween::Style::PingPong;
    bob->playOnStart = true;
    pointer->AddComponent<FirstRunPointer>();
}

// Fills the chapter panel with one stage list per chapter and returns the panel, since
// PopupsByIndex needs it and cannot find it among the popup roots.
GameObject* WireStagePage(SceneKit& kit, GameObject* page, LobbyManager* manager) {
    GameObject* panel = kit.PartObject(page, "ChapterPanel");
    auto* chapters = panel->AddComponent<ChapterPop>();
    manager->chapterPop = chapters;
    const DataManager* data = DataManager::instance;
    for (int c = 0; c < DataManager::kChapterCount; ++c) {
        GameObject* list = kit.PartObject(panel, "Chapter" + std::to_string(c + 1));
        auto* stages = list->AddComponent<StageList>();
        stages->chapterNum = c;
        // The stage count comes from the loaded data. Without a DataManager, or with fewer
        // StageCount entries than chapters, the chapter falls back to 10 stages.
        const int count = data != nullptr && c < static_cast<int>(data->StageCount.size())
                              ? data->StageCount[c]
                              : 10;
        for (int i = 0; i < count; ++i) {
            BuildStageButton(kit, list, stages, i, i == count - 1);
        }
        // Only the first chapter gets the pointer, because it marks the very first stage.
        if (c == 0) {
            BuildFirstRunPointer(kit, list);
        }
        // Appended in chapter order, so the index here matches chapterNum. A chapter with a count
        // of 0 still adds its empty list and keeps the later ones in place.
        chapters->chapterStageListArr.emplace_back(stages);
    }
    const std::array<const char*, 2> names{"PrevBtn", "NextBtn"};
    for (int i = 0; i < 2; ++i) {
        GameObject* b = kit.PartObject(panel, names[i]);
        // Idx is a step, not a position: -1 for the previous chapter and 1 for the next.
        b->AddComponent<ChapterBtn>()->Idx = i == 0 ? -1 : 1;
        chapters->chapterChangeBtn[i] = b;
    }
    return panel;
}

// --- Shop page -----------------------------------------------------------------------------

void WireShopPage(SceneKit& kit, GameObject* page, LobbyManager* manager) {
    // Covers the random box button and the coin buttons. The box click goes straight to ShopPop,
    // while each coin button carries its own component.
    auto* shop = page->AddComponent<ShopPop>();
    manager->shopPop = shop;
    auto* box = kit.Part<Button>(page, "BoxPanel/RandomBoxBtn");
    shop->randomBoxBtn = box;
    Ref<ShopPop> shopRef(shop);
    box->AddOnClick([shopRef] {
        if (ShopPop* s = shopRef.Get()) {
            s->ClickRandomBoxButton();
        }
    });
    // Each amount serves both as the name suffix and as the value passed on: "Coin500" gets Idx
    // 500. Changing an amount here requires renaming the object in the layout.
    for (const int grant : {100, 500, 1000}) {
        kit.PartObject(page, "Coin" + std::to_string(grant))->AddComponent<BuyCoinBtn>()->Idx =
            grant;
    }
}

// --- Popups --------------------------------------------------------------------------------

void WireRandomBoxPop(SceneKit& kit, GameObject* root, LobbyManager* manager) {
    // The component sits on "Panel", one level below the popup root. The root itself is what goes
    // into the PopUpManager's list.
    GameObject* panel = kit.PartObject(root, "Panel");
    auto* box = panel->AddComponent<RandomBoxPop>();
    manager->randomBox = box;
    GameObject* card = kit.PartObject(panel, "Card");
    box->towerFrame = kit.Part<Sprite>(card, "Frame");
    const CardLayouts layouts = FindCardLayouts(kit, card);
    for (int i = 0; i < 2; ++i) {
        box->patternObj[i] = layouts.pattern[i];
        box->towerIcon[i] = layouts.icon[i];
    }
    box->bottonIcon = layouts.bottom;
    box->getText = kit.Part<Label>(panel, "GetText");
    // The reveal: a plain widget fades the card as one; the burst spreads wide over the panel.
    box->card = card->AddComponent<Widget>();
    box->boxIcon = kit.Part<Sprite>(panel, "Box");
    box->glow = kit.Part<Sprite>(panel, "Glow");
    GameObject* burst = kit.PartObject(panel, "Burst");
    burst->SetLocalScale({3, 3, 1});
    box->burst = burst->AddComponent<ParticleEffect>();
    box->titleText = kit.Part<Label>(panel, "Title");
    box->nameText = kit.Part<Label>(panel, "Name");
    // Closing goes through the controller instead of hiding the panel here, as with the other
    // popups.
    kit.Part<Button>(panel, "CloseBtn")->AddOnClick([] {
        WithController(&LobbyController::CloseRandomBox);
    });
}

// Attaches TowerStatePop to the popup's panel and hands it the labels, sprites and buttons it
// shows a tower with. The two action buttons call the component; the close button calls the
// controller.
void WireTowerStatePop(SceneKit& kit, GameObject* root, LobbyManager* manager) {
    GameObject* panel = kit.PartObject(root, "Panel");
    auto* state = panel->AddComponent<TowerStatePop>();
    manager->statePop = state;
    // Each tower described as the tower catalogue has it, by tower number.
    if (const DataManager* data = DataManager::instance) {
        // Pushed in catalogue order, so an entry's index in towerEx is its index in the catalogue.
        // Without a DataManager the list stays empty.
        for (const TowerEntry& tower : data->towerCatalogue)
            state->towerEx.push_back(tower.description);
    }
    state->towerTypeText = kit.Part<Label>(panel, "Type");
    state->towerFrame = kit.Part<Sprite>(panel, "Frame");
    const CardLayouts layouts = FindCardLayouts(kit, panel);
    for (int i = 0; i < 2; ++i) {
        state->patternObj[i] = layouts.pattern[i];
        state->towerIcon[i] = layouts.icon[i];
    }
    state->bottomIcon = layouts.bottom;
    state->towerGradeText = kit.Part<Label>(panel, "Grade");
    state->towerCostText = kit.Part<Label>(panel, "Cost");
    state->towerLevelText = kit.Part<Label>(panel, "Level");
    state->towerExText = kit.Part<Label>(panel, "Ex");
    state->towerHpText = kit.Part<Label>(panel, "Hp");
    state->towerAtkText = kit.Part<Label>(panel, "Atk");
    state->towerSpeedText = kit.Part<Label>(panel, "Speed");
    for (int i = 0; i < 3; ++i) {
        state->rangeSprite[i] = kit.Part<Sprite>(panel, "Range" + std::to_string(i));
    }
    state->rangeTrack = kit.Part<Sprite>(panel, "RangeTrack");
    state->towerPieceText = kit.Part<Label>(panel, "Pieces");
    state->upgradePieceText = kit.Part<Label>(panel, "UpgradePieces");

    auto* upgrade = kit.Part<Button>(panel, "UpgradeBtn");
    auto* use = kit.Part<Button>(panel, "UseBtn");
    state->upgradeBtn = upgrade;
    state->useBtn = use;
    // Both handlers below copy this Ref, so each can check for itself that the popup still exists.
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
    kit.Part<Button>(panel, "CloseBtn")->AddOnClick([] {
        WithController(&LobbyController::CloseTowerState);
    });
}

// A pair of switches for one sound setting, showing the stored state.
void WireMuteSwitch(SceneKit& kit, GameObject* root, std::string_view name, SoundSetting setting,
                    bool muted) {
    // The two objects are alternatives for one setting. Each MuteBtn gets the pair in swapped
    // order: the other switch first, then its own object.
    GameObject* on = kit.PartObject(root, "Panel/" + std::string(name) + "On");
    GameObject* off = kit.PartObject(root, "Panel/" + std::string(name) + "Off");
    on->AddComponent<MuteBtn>(true, off, on, setting);
    off->AddComponent<MuteBtn>(false, on, off, setting);
    // Exactly one of the two starts active: "On" while the sound is audible, "Off" while it is
    // muted.
    on->SetActive(!muted);
    off->SetActive(muted);
}

void WireOptionPop(SceneKit& kit, GameObject* root) {
    // With no DataManager or no SoundManager this is null, and both settings are then shown as not
    // muted.
    const SoundManager* sound =
        DataManager::instance != nullptr ? DataManager::instance->soundManager.Get() : nullptr;
    WireMuteSwitch(kit, root, "Sound", SoundSetting::Effects,
                   sound != nullptr && sound->MuteCheckFx());
    WireMuteSwitch(kit, root, "Music", SoundSetting::Music,
                   sound != nullptr && sound->MuteCheckMusic());
    Button* tutorial = kit.Part<Button>(root, "Panel/TutorialBtn");
    Ref<Button> tutorialRef(tutorial);
    // Asks for the guide again and confirms it with a floating text. Replay and the click sound
    // come first and do not depend on the button; only the text needs it, for its place and depth.
    tutorial->AddOnClick([tutorialRef] {
        FirstBattleGuide::Replay();
        ButtonClickSound::Play();
        if (Button* b = tutorialRef.Get()) {
            FloatText::Style style;
            style.color = Color::FromHex("FFD34D");
            style.plate = Color::FromHex("1B1F2EE6");
            style.fontSize = 40;
            // Drawn 20 above the first widget found on the button, so the text lies over the
            // button it rises from.
            style.depth = b->Owner().GetComponentInChildren<Widget>()->depth + 20;
            style.seconds = 2.5f;
            style.rise = 40;
            const Vector3 at = b->Owner().LocalPosition();
            // The text is spawned under the button's parent because `at` is a local position,
            // which is only valid in that parent's space.
            if (GameObject* panel = b->Owner().Parent())
                FloatText::Spawn(*panel, {at.x, at.y}, "The guide shows in your next battle",
                                 style);
        }
    });
    kit.Part<Button>(root, "Panel/CloseBtn")->AddOnClick([] {
        WithController(&LobbyController::CloseOptionPop);
    });
}

// Wires the parts that stay outside the scrolling pages: the coin counter, the option button and
// the tabs.
void WireBars(SceneKit& kit, GameObject* ui) {
    auto* coins = kit.PartObject(ui, "Coin")->AddComponent<CountingLabel>();
    coins->uiState = UIState::Coin;
    coins->icon = kit.PartObject(ui, "TopBar/CoinIcon");
    kit.Part<Button>(ui, "TopBar/OptionBtn")->AddOnClick([] {
        WithController(&LobbyController::CallOptionPop);
    });
    const std::array<const char*, 3> tabs{"DeckTab", "BattleTab", "ShopTab"};
    for (int i = 0; i < 3; ++i) {
        // Gives the tabs -1, 0 and 1, with the battle in the middle. They belong to the pages
        // placed at kPageSpacing, 0 and -kPageSpacing, so tabs and pages have to be changed
        // together.
        kit.PartObject(ui, std::string("Tabs/") + tabs[i])->AddComponent<TapToggle>()->myTapNum =
            i - 1;
    }
}

// Every popup of the lobby by its LobbyPopup value: the root under /UI/Popups of that name,
// except the chapter panel, which sits on the stage page and which no lobby operation opens.
std::vector<Ref<GameObject>> PopupsByIndex(SceneKit& kit, GameObject* popupLayer,
                                           GameObject* chapterPanel) {
    // The position in this list is the LobbyPopup value itself, so the entries must stay in enum
    // order with none left out. A new popup needs its name in kLobbyPopup and a root of the same
    // name in the layout.
    std::vector<Ref<GameObject>> roots;
    for (size_t i = 0; i < enum_names::kLobbyPopup.size(); ++i) {
        const auto which = static_cast<LobbyPopup>(i);
        roots.emplace_back(which == LobbyPopup::ChapterPop
                               ? chapterPanel
                               : kit.PartObject(popupLayer, ToString(which)));
    }
    return roots;
}

} // namespace

// Entry point of the scene. The managers are created before the UI, because the Wire functions
// write into their fields.
void BuildLobbyScene(Engine& engine) {
    // Kept whole until the end: the value feeds both the scene's kit and the card template, and
    // the result of the read goes to ReportFaults.
    const Loaded<UiLayout> read = SceneKit::ReadLayout(engine, "Lobby");
    SceneKit kit(engine, read.value);
    kit.UiCamera("UICamera");
    // The template keeps its own copy of the layout: it outlives this function.
    engine.Templates().Register(kCardTemplate,
                                [layout = read.value](Engine& e, GameObject* parent) {
                                    // Each card gets a short-lived kit of its own, since the
                                    // scene's kit is a local of this function and is gone when
                                    // later cards are built.
                                    SceneKit cardKit(e, layout);
                                    GameObject* card = BuildCard(cardKit, parent);
                                    // Passes an empty read result, because no layout is read here;
                                    // the scene reports its own read once, at its end.
                                    cardKit.ReportFaults({});
                                    return card;
                                });

    engine.CreateObject("UIManager")->AddComponent<UIManager>();
    GameObject* controllerObject = engine.CreateObject("LobbyController");
    auto* controller = controllerObject->AddComponent<LobbyController>();
    auto* manager = controllerObject->AddComponent<LobbyManager>();
    controller->lobbyManager = manager;
    auto* popups = engine.CreateObject("PopUpManager")->AddComponent<PopUpManager>();
    controller->popManager = popups;
    // BackKey is told which scene it serves and shares the controller's object.
    controllerObject->AddComponent<BackKey>()->where = BackKey::Where::Lobby;

    GameObject* ui = kit.Build("UI", nullptr);
    GameObject* center = kit.PartObject(ui, "CenterScroll");
    auto* centerScroll = center->AddComponent<ScrollView>();
    centerScroll->movement = ScrollView::Movement::Horizontal;
    centerScroll->viewSize = {SceneKit::kScreenWidth, 1640};
    // No collider of its own: only the tabs move between pages, never a swipe.
    GameObject* pages = kit.PartObject(center, "Pages");
    centerScroll->SetContent(pages);
    manager->centerScroll = centerScroll;

    // The pages stand where the tabs scroll to.
    const std::array<std::pair<const char*, float>, 3> pagePlaces{
        {{"DeckPage", LobbyManager::kPageSpacing},
         {"StagePage", 0},
         {"ShopPage", -LobbyManager::kPageSpacing}}};
    // Positions are set before the pages are wired; the wiring works inside each page and does not
    // depend on where it stands.
    for (const auto& [name, x] : pagePlaces) {
        kit.PartObject(pages, name)->SetLocalPosition({x, 0, 0});
    }
    WireDeckPage(kit, kit.PartObject(pages, "DeckPage"), manager);
    GameObject* chapterPanel = WireStagePage(kit, kit.PartObject(pages, "StagePage"), manager);
    WireShopPage(kit, kit.PartObject(pages, "ShopPage"), manager);
    WireBars(kit, ui);

    GameObject* dim = kit.PartObject(ui, "BackBG");
    dim->AddComponent<BackBg>();
    // The PopUpManager gets the dimming object itself, so that it can reach it without a search.
    popups->backBG = dim;

    GameObject* popupLayer = kit.PartObject(ui, "Popups");
    WireRandomBoxPop(kit, kit.PartObject(popupLayer, "RandomBoxPop"), manager);
    WireTowerStatePop(kit, kit.PartObject(popupLayer, "TowerStatePop"), manager);
    WireOptionPop(kit, kit.PartObject(popupLayer, "OptionPop"));
    // Needs both the chapter panel returned by WireStagePage and the popup layer, so it cannot
    // move above them.
    popups->popupScale = PopupsByIndex(kit, popupLayer, chapterPanel);
    StoreFaultBanner::Make(*kit.Build("UI/StoreFault", ui));

    // Comes last, once the lookups above are done, and takes the read result along with the kit's
    // own.
    kit.ReportFaults(read);
}

} // namespace mk
