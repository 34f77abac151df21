#include "scenes/HandTemplates.h"

#include "data/GameEnums.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleEffect.h"
#include "platform/Visual.h"
#include "platform/ui/Button.h"
#include "platform/ui/DropContainer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Widget.h"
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

GameObject* Child(GameObject& parent, std::string_view name, Vector2 at = {0, 0}) {
    GameObject* o = parent.GetEngine().CreateObject(name, &parent);
    o->SetLayer(parent.Layer());
    o->SetLocalPosition({at.x, at.y, 0});
    return o;
}

Sprite* AddSprite(GameObject& o, Vector2 size, std::string_view picture, int depth,
                  Color tint = Color::White()) {
    Sprite* s = o.AddComponent<Sprite>();
    s->size = size;
    s->spriteName = picture;
    s->depth = depth;
    s->color = tint;
    return s;
}

Label* AddLabel(GameObject& o, Vector2 size, std::string_view text, float fontSize, int depth,
                Color tint = Color::White()) {
    Label* l = o.AddComponent<Label>();
    l->size = size;
    l->text = text;
    l->fontSize = fontSize;
    l->depth = depth;
    l->overflow = Label::Overflow::Shrink;
    l->color = tint;
    return l;
}

// A dark plate under a number, so it reads over any picture.
Label* AddPlateLabel(GameObject& parent, std::string_view name, Vector2 at, Vector2 size,
                     std::string_view text, float fontSize, int depth) {
    GameObject* o = Child(parent, name, at);
    AddSprite(*o, size, {}, depth, Color::FromHex("000000B4"));
    return AddLabel(*o, size, text, fontSize, depth + 1);
}

// ---- Slots ---------------------------------------------------------------------------------

void BuildSlotParts(GameObject& slot, std::string_view picture) {
    AddSprite(slot, {kSlotSize * 0.94f, kSlotSize * 0.94f}, picture, kSlotDepth);
    // A probe that stays on while the slot's sprite is switched off out of view, so the slot
    // still hears when it comes back into view.
    slot.AddComponent<Visual>()->size = {kSlotSize, kSlotSize};
    slot.AddComponent<BoxCollider2D>()->size = {kSlotSize, kSlotSize};
    slot.AddComponent<DropContainer>();
}

void BuildStorageCard(GameObject& slot, InvenSlot& inven) {
    GameObject* card = Child(slot, "Card");
    card->SetActive(false);
    auto* tween = card->AddComponent<TweenPosition>();
    tween->from = {0, -40, 0};
    tween->to = {0, 0, 0};
    tween->duration = kSlideSeconds;
    tween->curve = Tween::Curve::EaseOut;
    inven.cardTP = tween;
    GameObject* icon = Child(*card, "Icon");
    inven.towerIcon = AddSprite(*icon, {90, 90}, {}, kSlotDepth + 1);
    inven.costText = AddPlateLabel(*card, "Cost", {0, -50}, {70, 34}, "", 28, kSlotDepth + 2);
}

// ---- Home ----------------------------------------------------------------------------------

GameObject* BuildStatePanel(GameObject& tower) {
    // Above the health bar, so the home's numbers stay in sight while the panel is open.
    GameObject* panel = Child(tower, "StatePanel", {0, 250});
    panel->SetActive(false);
    AddSprite(*panel, {440, 170}, {}, kHomeDepth + 10, Color::FromHex("10243CE6"));
    AddLabel(*Child(*panel, "Title", {0, 48}), {400, 50}, "Home", 44, kHomeDepth + 11,
             Color::FromHex("FFD75A"));
    AddLabel(*Child(*panel, "Elixir", {0, -2}), {410, 40}, "Makes elixir every second", 32,
             kHomeDepth + 11);
    AddLabel(*Child(*panel, "Upgrade", {0, -46}), {410, 40}, "LV up: more elixir, +50 health", 30,
             kHomeDepth + 11);
    // Read at full size at any zoom, and clear of the home's numbers.
    auto* readable = panel->AddComponent<ZoomReadable>();
    readable->fullSizeAt = 1;
    readable->offset = ZoomReadable::Offset::Grows;
    return panel;
}

void BuildHomeTower(GameObject& holder, const HomeUpgradeButton& upgrade) {
    GameObject* o = Child(holder, "MainTower");
    o->SetTag("Attacker");
    auto* home = o->AddComponent<MainTower>();
    home->isHome = true;
    home->isStartCollect = true;
    home->mergeIcon = AddSprite(*Child(*o, "Picture"), {170, 170}, "Tower_Base_00", kHomeDepth);
    o->AddComponent<BoxCollider2D>()->size = {kSlotSize, kSlotSize};

    GameObject* bar = Child(*o, "HpBar", {0, 102});
    auto* hpBar = bar->AddComponent<ProgressBar>();
    hpBar->size = {150, 20};
    hpBar->depth = kHomeDepth + 2;
    home->hpBar = hpBar;
    home->hpText = AddPlateLabel(*o, "HpText", {0, 136}, {170, 40}, "", 33, kHomeDepth + 3);

    home->levelText.emplace_back(
        AddPlateLabel(*o, "Level", {-68, 60}, {40, 40}, "1", 30, kHomeDepth + 3));
    home->levelText.emplace_back(
        AddPlateLabel(*o, "LevelText", {0, -70}, {110, 38}, "LV.1", 32, kHomeDepth + 3));
    home->elixirText =
        AddPlateLabel(*o, "ElixirText", {0, -110}, {120, 38}, "", 32, kHomeDepth + 3);
    // On a zoomed-out board the numbers grow, so they stay readable on a phone.
    for (Label* label : {home->hpText.Get(), home->levelText[1].Get(), home->elixirText.Get()})
        label->Owner().AddComponent<ZoomReadable>();
    home->levelText[0].Get()->Owner().AddComponent<ZoomReadable>()->fullSizeAt = 1;

    home->mergeFx = Child(*o, "MergeFx")->AddComponent<ParticleEffect>();
    home->breakFx = Child(*o, "BreakFx")->AddComponent<ParticleEffect>();
    home->statePanel = BuildStatePanel(*o);

    home->upgradeBtn = upgrade.button;
    for (Label* label : upgrade.costText)
        home->costText.emplace_back(label);
}

// ---- Cards ---------------------------------------------------------------------------------

// One tower picture of a card in both layouts: a one-part picture, and a top over a bottom.
void BuildCardPicture(GameObject& parent, InvenTower& card, float size, int depth) {
    GameObject* one = Child(parent, "Pattern1");
    card.patternObj_1.emplace_back(one);
    card.towerIcon.emplace_back(AddSprite(*one, {size, size}, {}, depth));
    GameObject* two = Child(parent, "Pattern2");
    two->SetActive(false);
    card.patternObj_2.emplace_back(two);
    card.bottomIcon.emplace_back(
        AddSprite(*Child(*two, "Bottom", {0, -size * 0.18f}), {size, size * 0.62f}, {}, depth));
    card.towerIcon.emplace_back(AddSprite(*Child(*two, "Top", {0, size * 0.16f}),
                                          {size * 0.8f, size * 0.8f}, {}, depth + 1));
}

// The card face in the hand: the frame by grade, the picture, the cost and the base level.
void BuildCardFace(GameObject& cardObject, InvenTower& card) {
    GameObject* face = Child(cardObject, "Face");
    card.towerObj.emplace_back(face);
    card.towerFrame.emplace_back(AddSprite(*face, kCardSize, "Sprite_Frame_Normal", kCardDepth));
    BuildCardPicture(*Child(*face, "Picture", {0, 18}), card, 150, kCardDepth + 1);

    GameObject* cost = Child(*face, "Cost", {0, -100});
    AddSprite(*cost, {170, 56}, {}, kCardDepth + 3, Color::FromHex("000000B4"));
    AddSprite(*Child(*cost, "Elixir", {-50, 0}), {44, 44}, "Icon_Elixir", kCardDepth + 4);
    card.towerCostText =
        AddLabel(*Child(*cost, "Text", {18, 0}), {90, 52}, "", 46, kCardDepth + 4, kAffordableCost);

    GameObject* level = Child(*face, "Level", {-62, 96});
    AddSprite(*level, {72, 64}, {}, kCardDepth + 3, Color::FromHex("000000B4"));
    AddLabel(*Child(*level, "LV", {0, 18}), {68, 24}, "LV", 22, kCardDepth + 4,
             Color::FromHex("FFD75A"));
    card.levelText = AddLabel(*Child(*level, "Text", {0, -10}), {68, 38}, "1", 36, kCardDepth + 4);
}

// The tower shown over the board while the card is dragged: drawn above the finger, with
// its range.
void BuildDragImage(GameObject& cardObject, InvenTower& card) {
    GameObject* image = Child(cardObject, "DragImage", {0, InvenTower::kLiftAboveFinger});
    image->SetActive(false);
    card.towerObj.emplace_back(image);
    GameObject* range = Child(*image, "Range");
    range->SetActive(false);
    // The range art fills its rectangle, so a width of the range draws a circle of that
    // radius at twice the scale.
    range->SetLocalScale({2, 2, 1});
    card.rangeSprite.emplace_back(
        AddSprite(*range, {100, 100}, "Range_Circle", kDragDepth, Color::FromHex("7FD4FF")));
    card.rangeSprite.emplace_back(AddSprite(*Child(*range, "Edge"), {120, 120}, "Range_Circle",
                                            kDragDepth + 1, Color::FromHex("FFFFFF60")));
    BuildCardPicture(*image, card, 150, kDragDepth + 2);
}

// The preview face: a smaller card showing what comes next.
void BuildPreviewFace(GameObject& cardObject, InvenTower& card) {
    GameObject* face = Child(cardObject, "PreviewFace");
    card.towerObj.emplace_back(face);
    card.towerFrame.emplace_back(AddSprite(*face, kCardSize, "Sprite_Frame_Normal", kCardDepth));
    AddSprite(*Child(*face, "Shade"), kCardSize, "Card_Preview", kCardDepth + 1);
    BuildCardPicture(*Child(*face, "Picture", {0, 0}), card, 150, kCardDepth + 2);
    AddPlateLabel(*face, "Next", {0, -100}, {150, 50}, "NEXT", 38, kCardDepth + 3);
}

InvenTower* BuildCard(GameObject& hand, GameObject& dragRoot, int slotNum, Vector2 at) {
    const bool isNext = slotNum == 0;
    GameObject* place = Child(hand, isNext ? "Preview" : "Card" + std::to_string(slotNum), at);
    if (isNext)
        place->SetLocalScale({kPreviewScale, kPreviewScale, 1});
    GameObject* cardObject = Child(*place, "Card", {0, 20});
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
    GameObject* root = Child(parent, "HomeUpgrade", at);
    // The grey plate under the button shows the price while the button is hidden.
    AddSprite(*root, kUpgradeButtonSize, "Button_Gray", kCardDepth);
    AddLabel(*Child(*root, "Caption", {0, 28}), {190, 40}, "Home LV up", 32, kCardDepth + 1);
    AddSprite(*Child(*root, "Elixir", {-46, -22}), {40, 40}, "Icon_Elixir", kCardDepth + 1);
    made.costText[1] =
        AddLabel(*Child(*root, "Price", {22, -22}), {110, 50}, "", 44, kCardDepth + 1);

    GameObject* button = Child(*root, "UpgradeBtn");
    AddSprite(*button, kUpgradeButtonSize, "Button_Green", kCardDepth + 2);
    button->AddComponent<BoxCollider2D>()->size = kUpgradeButtonSize;
    button->AddComponent<Button>();
    button->AddComponent<TowerLevelUpBtn>();
    button->AddComponent<SetTowerBtn>()->resourceID = ResourceEnum::Elixir;
    AddLabel(*Child(*button, "Caption", {0, 28}), {190, 40}, "Home LV up", 32, kCardDepth + 3);
    AddSprite(*Child(*button, "Elixir", {-46, -22}), {40, 40}, "Icon_Elixir", kCardDepth + 3);
    made.costText[0] =
        AddLabel(*Child(*button, "Price", {22, -22}), {110, 50}, "", 44, kCardDepth + 3);
    button->SetActive(false);
    made.button = button;
    return made;
}

BaseSlot* AttachHomeCandidate(GameObject& slot, const HomeUpgradeButton& upgrade) {
    slot.SetTag("IngameSlot");
    BuildSlotParts(slot, "Home_Candidate");
    auto* base = slot.AddComponent<BaseSlot>();
    GameObject* holder = Child(slot, "Home");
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
