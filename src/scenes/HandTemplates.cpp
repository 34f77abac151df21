#include "scenes/HandTemplates.h"

#include "data/BoardGeometry.h"
#include "data/GameEnums.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/DropContainer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Visual.h"
#include "platform/ui/Widget.h"
#include "scenes/TemplateParts.h"
#include "towers/BaseSlot.h"
#include "towers/InvenSlot.h"
#include "towers/InvenTower.h"
#include "towers/MainTower.h"
#include "towers/SetTowerBtn.h"
#include "towers/TowerLevelUpBtn.h"
#include "towers/TowerManager.h"
#include "towers/ZoomReadable.h"

#include <string>

namespace mk {

namespace {

// The dark plate under a number.
const Color kPlate = Color::FromHex("000000B4");

// Draw depths on the board: slots under towers, the home's widgets over its picture.
constexpr int kSlotDepth = 0;
constexpr int kHomeDepth = 20;
// Draw depths of the hand in the interface: the cards under the labels over the board, the
// tower image of a dragged card over them (popups, from 400 up, stay on top).
constexpr int kCardDepth = 100;
constexpr int kDragDepth = 360;

// Sizes of a card in the hand and of the preview, in interface units.
constexpr Vector2 kCardSize{200, 260};
constexpr float kPreviewScale = 0.72f;
constexpr float kCardGap = 22;
// How far below its place a card starts its slide-in.
constexpr float kSlideFrom = -240;
constexpr float kSlideSeconds = 0.25f;

const Color kAffordableCost = Color::FromHex("FFFFFF");
const Color kUnaffordableCost = Color::FromHex("FF5A5A");

// ---- Slots ---------------------------------------------------------------------------------

void BuildSlotParts(GameObject& slot, std::string_view picture) {
    TemplateParts::AddSprite(slot, {kCellSize * 0.94f, kCellSize * 0.94f}, picture, kSlotDepth);
    // A probe that stays on while the slot's sprite is switched off out of view, so the slot
    // still hears when it comes back into view.
    slot.AddComponent<Visual>()->size = {kCellSize, kCellSize};
    slot.AddComponent<BoxCollider2D>()->size = {kCellSize, kCellSize};
    slot.AddComponent<DropContainer>();
}

void BuildStorageCard(GameObject& slot, InvenSlot& inven) {
    GameObject* card = TemplateParts::Child(slot, "Card");
    card->SetActive(false);
    auto* tween = card->AddComponent<TweenPosition>();
    tween->from = {0, -40, 0};
    tween->to = {0, 0, 0};
    tween->duration = kSlideSeconds;
    tween->curve = Tween::Curve::EaseOut;
    inven.cardTP = tween;
    GameObject* icon = TemplateParts::Child(*card, "Icon");
    inven.towerIcon = TemplateParts::AddSprite(*icon, {90, 90}, {}, kSlotDepth + 1);
    inven.costText = TemplateParts::AddPlateLabel(*card, "Cost", {0, -50}, {70, 34}, "", 28,
                                                  kSlotDepth + 2, kPlate);
}

// ---- Home ----------------------------------------------------------------------------------

GameObject* BuildStatePanel(GameObject& tower) {
    // Above the health bar, so the home's numbers stay in sight while the panel is open.
    GameObject* panel = TemplateParts::Child(tower, "StatePanel", {0, 250});
    panel->SetActive(false);
    TemplateParts::AddSprite(*panel, {440, 170}, {}, kHomeDepth + 10, Color::FromHex("10243CE6"));
    TemplateParts::AddLabel(*TemplateParts::Child(*panel, "Title", {0, 48}), {400, 50}, "Home", 44,
                            kHomeDepth + 11, Color::FromHex("FFD34D"));
    TemplateParts::AddLabel(*TemplateParts::Child(*panel, "Elixir", {0, -2}), {410, 40},
                            "Makes elixir every second", 32, kHomeDepth + 11);
    TemplateParts::AddLabel(*TemplateParts::Child(*panel, "Upgrade", {0, -46}), {410, 40},
                            "LV up: more elixir, +50 health", 30, kHomeDepth + 11);
    // Read at full size at any zoom, and clear of the home's numbers.
    auto* readable = panel->AddComponent<ZoomReadable>();
    readable->fullSizeAt = 1;
    readable->offset = ZoomReadable::Offset::Grows;
    return panel;
}

void BuildHomeTower(GameObject& holder, const HomeUpgradeButton& upgrade) {
    GameObject* o = TemplateParts::Child(holder, "MainTower");
    o->SetTag("Attacker");
    auto* home = o->AddComponent<MainTower>();
    home->isHome = true;
    home->isStartCollect = true;
    home->mergeIcon = TemplateParts::AddSprite(*TemplateParts::Child(*o, "Picture"), {170, 170},
                                               "Tower_Base_00", kHomeDepth);
    o->AddComponent<BoxCollider2D>()->size = {kCellSize, kCellSize};

    GameObject* bar = TemplateParts::Child(*o, "HpBar", {0, 102});
    auto* hpBar = bar->AddComponent<ProgressBar>();
    hpBar->size = {150, 20};
    hpBar->depth = kHomeDepth + 2;
    home->hpBar = hpBar;
    home->hpText = TemplateParts::AddPlateLabel(*o, "HpText", {0, 136}, {170, 40}, "", 33,
                                                kHomeDepth + 3, kPlate);

    // The home shows its level once, as "LV.n" under it; the bare number of a tower's badge
    // ([0]) stays empty.
    home->levelText.emplace_back();
    home->levelText.emplace_back(TemplateParts::AddPlateLabel(*o, "LevelText", {0, -70}, {110, 38},
                                                              "LV.1", 32, kHomeDepth + 3, kPlate));
    home->elixirText = TemplateParts::AddPlateLabel(*o, "ElixirText", {0, -110}, {120, 38}, "", 32,
                                                    kHomeDepth + 3, kPlate);
    // On a zoomed-out board the numbers grow, so they stay readable on a phone (at least
    // 12 px on every chapter's board).
    for (Label* label : {home->hpText.Get(), home->levelText[1].Get(), home->elixirText.Get()})
        label->Owner().AddComponent<ZoomReadable>()->fullSizeAt = 1;
    // The two lines under the home move apart as they grow, so they stay clear of each other.
    for (Label* label : {home->levelText[1].Get(), home->elixirText.Get()})
        label->Owner().GetComponent<ZoomReadable>()->offset = ZoomReadable::Offset::Grows;

    home->mergeFx = TemplateParts::Child(*o, "MergeFx")->AddComponent<ParticleEffect>();
    home->breakFx = TemplateParts::Child(*o, "BreakFx")->AddComponent<ParticleEffect>();
    home->statePanel = BuildStatePanel(*o);

    home->upgradeBtn = upgrade.button;
    for (Label* label : upgrade.costText)
        home->costText.emplace_back(label);
}

// ---- Cards ---------------------------------------------------------------------------------

// One tower picture of a card in both layouts: a one-part picture, and a top over a bottom.
void BuildCardPicture(GameObject& parent, InvenTower& card, float size, int depth) {
    GameObject* one = TemplateParts::Child(parent, "Pattern1");
    card.patternObj_1.emplace_back(one);
    card.towerIcon.emplace_back(TemplateParts::AddSprite(*one, {size, size}, {}, depth));
    GameObject* two = TemplateParts::Child(parent, "Pattern2");
    two->SetActive(false);
    card.patternObj_2.emplace_back(two);
    card.bottomIcon.emplace_back(
        TemplateParts::AddSprite(*TemplateParts::Child(*two, "Bottom", {0, -size * 0.18f}),
                                 {size, size * 0.62f}, {}, depth));
    card.towerIcon.emplace_back(
        TemplateParts::AddSprite(*TemplateParts::Child(*two, "Top", {0, size * 0.16f}),
                                 {size * 0.8f, size * 0.8f}, {}, depth + 1));
}

// The card face in the hand: the frame by grade, the picture, the cost and the base level.
void BuildCardFace(GameObject& cardObject, InvenTower& card) {
    GameObject* face = TemplateParts::Child(cardObject, "Face");
    card.towerObj.emplace_back(face);
    card.towerFrame.emplace_back(
        TemplateParts::AddSprite(*face, kCardSize, "Sprite_Frame_Normal", kCardDepth));
    BuildCardPicture(*TemplateParts::Child(*face, "Picture", {0, 18}), card, 150, kCardDepth + 1);

    GameObject* cost = TemplateParts::Child(*face, "Cost", {0, -100});
    TemplateParts::AddSprite(*cost, {170, 56}, {}, kCardDepth + 3, Color::FromHex("000000B4"));
    TemplateParts::AddSprite(*TemplateParts::Child(*cost, "Elixir", {-50, 0}), {44, 44},
                             "Icon_Elixir", kCardDepth + 4);
    card.towerCostText = TemplateParts::AddLabel(*TemplateParts::Child(*cost, "Text", {18, 0}),
                                                 {90, 52}, "", 46, kCardDepth + 4, kAffordableCost);

    // "LV" over the number, both at least 12 px on a phone.
    GameObject* level = TemplateParts::Child(*face, "Level", {-62, 90});
    TemplateParts::AddSprite(*level, {76, 76}, {}, kCardDepth + 3, Color::FromHex("000000B4"));
    TemplateParts::AddLabel(*TemplateParts::Child(*level, "LV", {0, 20}), {72, 34}, "LV", 30,
                            kCardDepth + 4, Color::FromHex("FFD34D"));
    card.levelText = TemplateParts::AddLabel(*TemplateParts::Child(*level, "Text", {0, -14}),
                                             {72, 40}, "1", 36, kCardDepth + 4);
}

// The tower shown over the board while the card is dragged: drawn above the finger, with
// its range.
void BuildDragImage(GameObject& cardObject, InvenTower& card) {
    GameObject* image =
        TemplateParts::Child(cardObject, "DragImage", {0, InvenTower::kLiftAboveFinger});
    image->SetActive(false);
    card.towerObj.emplace_back(image);
    GameObject* range = TemplateParts::Child(*image, "Range");
    range->SetActive(false);
    // The range art fills its rectangle, so a width of the range draws a circle of that
    // radius at twice the scale.
    range->SetLocalScale({2, 2, 1});
    card.rangeSprite.emplace_back(TemplateParts::AddSprite(*range, {100, 100}, "Range_Circle",
                                                           kDragDepth, Color::FromHex("7FD4FF")));
    card.rangeSprite.emplace_back(
        TemplateParts::AddSprite(*TemplateParts::Child(*range, "Edge"), {120, 120}, "Range_Circle",
                                 kDragDepth + 1, Color::FromHex("FFFFFF60")));
    BuildCardPicture(*image, card, 150, kDragDepth + 2);
}

// The preview face: a smaller card showing what comes next.
void BuildPreviewFace(GameObject& cardObject, InvenTower& card) {
    GameObject* face = TemplateParts::Child(cardObject, "PreviewFace");
    card.towerObj.emplace_back(face);
    card.towerFrame.emplace_back(
        TemplateParts::AddSprite(*face, kCardSize, "Sprite_Frame_Normal", kCardDepth));
    TemplateParts::AddSprite(*TemplateParts::Child(*face, "Shade"), kCardSize, "Card_Preview",
                             kCardDepth + 1);
    BuildCardPicture(*TemplateParts::Child(*face, "Picture", {0, 0}), card, 150, kCardDepth + 2);
    TemplateParts::AddPlateLabel(*face, "Next", {0, -100}, {150, 50}, "NEXT", 44, kCardDepth + 3,
                                 kPlate);
}

InvenTower* BuildCard(GameObject& hand, GameObject& dragRoot, int slotNum, Vector2 at) {
    const bool isNext = slotNum == 0;
    GameObject* place =
        TemplateParts::Child(hand, isNext ? "Preview" : "Card" + std::to_string(slotNum), at);
    if (isNext)
        place->SetLocalScale({kPreviewScale, kPreviewScale, 1});
    GameObject* cardObject = TemplateParts::Child(*place, "Card", {0, 20});
    auto* box = cardObject->AddComponent<BoxCollider2D>();
    box->size = kCardSize;
    box->SetEnabled(!isNext);
    auto* card = cardObject->AddComponent<InvenTower>();
    card->slotNum = slotNum;
    card->isNext = isNext;
    card->draggable = !isNext;
    card->col = box;
    card->uiRoot = &dragRoot;
    card->textColor = {kAffordableCost, kUnaffordableCost};
    auto* tween = cardObject->AddComponent<TweenPosition>();
    tween->from = {0, 20 + kSlideFrom, 0};
    tween->to = {0, 20, 0};
    tween->duration = kSlideSeconds;
    tween->curve = Tween::Curve::EaseOut;
    card->myTP = tween;
    BuildCardFace(*cardObject, *card);
    BuildDragImage(*cardObject, *card);
    BuildPreviewFace(*cardObject, *card);
    card->towerObj[0]->SetActive(!isNext);
    card->towerObj[2]->SetActive(isNext);
    return card;
}

} // namespace

BaseSlot* AttachSlot(GameObject& slot, SlotKind kind) {
    const bool storage = kind == SlotKind::Storage;
    slot.SetTag(storage ? "InvenSlot" : "IngameSlot");
    BuildSlotParts(slot, storage ? "Storage_Slot" : "Board_Slot");
    if (!storage)
        return slot.AddComponent<BaseSlot>();
    auto* inven = slot.AddComponent<InvenSlot>();
    inven->isInven = true;
    BuildStorageCard(slot, *inven);
    return inven;
}

HomeUpgradeButton BuildHomeUpgradeButton(GameObject& parent, Vector2 at) {
    HomeUpgradeButton made;
    GameObject* root = TemplateParts::Child(parent, "HomeUpgrade", at);
    // The grey plate under the button shows the price while the button is hidden.
    TemplateParts::AddSprite(*root, kUpgradeButtonSize, "Button_Gray", kCardDepth);
    TemplateParts::AddLabel(*TemplateParts::Child(*root, "Caption", {0, 24}), {260, 34},
                            "Home LV up", 30, kCardDepth + 1);
    TemplateParts::AddSprite(*TemplateParts::Child(*root, "Elixir", {-46, -16}), {36, 36},
                             "Icon_Elixir", kCardDepth + 1);
    made.costText[1] = TemplateParts::AddLabel(*TemplateParts::Child(*root, "Price", {22, -16}),
                                               {110, 44}, "", 40, kCardDepth + 1);

    GameObject* button = TemplateParts::Child(*root, "UpgradeBtn");
    TemplateParts::AddSprite(*button, kUpgradeButtonSize, "Button_Green", kCardDepth + 2);
    button->AddComponent<BoxCollider2D>()->size = kUpgradeButtonSize;
    button->AddComponent<Button>();
    button->AddComponent<TowerLevelUpBtn>();
    button->AddComponent<SetTowerBtn>()->resourceID = ResourceEnum::Elixir;
    TemplateParts::AddLabel(*TemplateParts::Child(*button, "Caption", {0, 24}), {260, 34},
                            "Home LV up", 30, kCardDepth + 3);
    TemplateParts::AddSprite(*TemplateParts::Child(*button, "Elixir", {-46, -16}), {36, 36},
                             "Icon_Elixir", kCardDepth + 3);
    made.costText[0] = TemplateParts::AddLabel(*TemplateParts::Child(*button, "Price", {22, -16}),
                                               {110, 44}, "", 40, kCardDepth + 3);
    button->SetActive(false);
    made.button = button;
    return made;
}

BaseSlot* AttachHomeCandidate(GameObject& slot, const HomeUpgradeButton& upgrade) {
    slot.SetTag("IngameSlot");
    BuildSlotParts(slot, "Home_Candidate");
    auto* base = slot.AddComponent<BaseSlot>();
    GameObject* holder = TemplateParts::Child(slot, "Home");
    holder->SetActive(false);
    base->home_ = holder;
    BuildHomeTower(*holder, upgrade);
    return base;
}

TowerManager* BuildHand(GameObject& parent, GameObject& dragRoot) {
    auto* manager = parent.AddComponent<TowerManager>();
    const float previewWidth = kCardSize.x * kPreviewScale;
    const float left = -kHandSize.x / 2;
    const float previewX = left + previewWidth / 2 + 4;
    manager->invenTowerArr.emplace_back(BuildCard(parent, dragRoot, 0, {previewX, -10}));
    float x = previewX + previewWidth / 2 + kCardGap + kCardSize.x / 2;
    for (int i = 1; i <= kHandCards; ++i) {
        manager->invenTowerArr.emplace_back(BuildCard(parent, dragRoot, i, {x, -20}));
        x += kCardSize.x + kCardGap;
    }
    return manager;
}

} // namespace mk
