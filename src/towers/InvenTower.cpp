/*
 * Fills a hand or preview card with a tower and carries the hand card through a drag onto the
 * board. SetTowerData stores the tower, picks the picture pattern, draws the card, and for a hand
 * card ends with the elixir check. While dragging and again on release, Judge decides what the
 * surface would take, so the tint and the outcome follow one rule. A release pays first, then
 * merges or places through TowerManager, which is told the card's slotNum.
 */
#include "towers/InvenTower.h"

#include "battle/GameController.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/TowerPictures.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenPosition.h"
#include "towers/BaseSlot.h"
#include "towers/BaseTower.h"
#include "towers/MainTower.h"
#include "towers/TowerManager.h"

#include <cmath>
#include <string>

namespace mk {

namespace {

// A face dimmed to this opacity tells at a glance that the elixir does not cover the card.
constexpr float kUnaffordableAlpha = 0.45f;

// Counts from 0, and is 0 as well while there is no TowerManager, so a card can be drawn before
// the manager exists.
int BaseLevel() {
    const TowerManager* manager = TowerManager::instance;
    return manager ? manager->baseTowerLevel : 0;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get())
        o->SetActive(active);
}

void CloseHomePanel() {
    if (GameController* gc = GameController::instance)
        if (MainTower* home = gc->MainHome())
            home->CloseTowerState();
}

} // namespace

void InvenTower::SetTowerData(const TowerData& td, int num, bool isStart) {
    myTowerData = td;
    deckNum = num;
    // Needs myTowerData already stored, and must run before SetCardState, which picks the drawing
    // method by patternNum.
    SetPattern();
    if (!isNext) {
        if (Label* cost = towerCostText.Get())
            cost->SetText(std::to_string(td.cost));
        if (TweenPosition* tween = myTP.Get(); tween && !isStart) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
    const std::string frame = "Sprite_Frame_" + ToString(td.towerGrade);
    for (const Ref<Sprite>& entry : towerFrame)
        if (Sprite* sprite = entry.Get())
            sprite->SetSpriteName(frame);
    // Also undoes the swap made by OnDragMove: the drag image goes off and the face comes back
    // when a used card gets its next tower.
    if (towerObj.size() > 2) {
        SetActive(towerObj[0], !isNext);
        SetActive(towerObj[1], false);
        SetActive(towerObj[2], isNext);
    }
    SetCardState();
    // A card that gets a new tower is judged for that tower at once, so it never keeps the
    // pickable state of the tower it had before.
    if (!isNext)
        CheckCostEnough();
}

void InvenTower::SetPattern() {
    patternNum = DataManager::instance->ReturnTowerPatternNum(myTowerData.number);
    // The first list sets the length of the walk; entries of patternObj_2 beyond it keep their
    // state.
    for (size_t i = 0; i < patternObj_1.size(); ++i) {
        SetActive(patternObj_1[i], patternNum == 0);
        if (i < patternObj_2.size())
            SetActive(patternObj_2[i], patternNum != 0);
    }
}

void InvenTower::SetCardState() {
    if (patternNum != 0)
        SetSecondPatterSprite();
    else
        SetFirstPatternSprite();
    // Levels count from 0 but are shown from 1: base level 0 reads "1".
    if (Label* label = levelText.Get())
        label->SetText(std::to_string(BaseLevel() + 1));
}

void InvenTower::SetFirstPatternSprite() {
    const std::string name = TowerPictures::Tower(myTowerData, BaseLevel());
    for (const Ref<Sprite>& entry : towerIcon)
        if (Sprite* sprite = entry.Get())
            sprite->SetSpriteName(name);
}

void InvenTower::SetSecondPatterSprite() {
    const TowerClass towerClass = myTowerData.towerClass;
    const std::string typeName(ToString(myTowerData.towerType));
    const std::string bottom =
        DataManager::instance->ReturnTowerBottomName(static_cast<int>(myTowerData.towerClass));
    const int level = BaseLevel();
    // A crusher's blade follows the level and its stand does not; every other two-part tower
    // keeps its top and shows the level on its base.
    const bool topFollows = myTowerData.towerType == TowerType::dagger;
    // At base level 3 a dagger asks for its top at 3 and its bottom at 0; other two-part towers
    // ask for the top at 0 and the bottom at 3.
    const std::string top = TowerPictures::Part(towerClass, typeName, topFollows ? level : 0);
    const std::string base = TowerPictures::Part(towerClass, bottom, topFollows ? 0 : level);
    for (const Ref<Sprite>& entry : towerIcon)
        if (Sprite* sprite = entry.Get())
            sprite->SetSpriteName(top);
    for (const Ref<Sprite>& entry : bottomIcon)
        if (Sprite* sprite = entry.Get())
            sprite->SetSpriteName(base);
}

void InvenTower::CheckCostEnough() {
    if (IsDragging())
        return;
    const float elixir = DataManager::instance->GetResources(ResourceEnum::Elixir);
    // An exact match is enough: a cost of 5 is covered at 5.0 elixir but not at 4.9.
    affordable = elixir >= static_cast<float>(myTowerData.cost);
    if (BoxCollider2D* box = Owner().GetComponent<BoxCollider2D>())
        box->SetEnabled(affordable);
    if (Label* cost = towerCostText.Get(); cost && textColor.size() > 1)
        cost->color = textColor[affordable ? 0 : 1];
    if (!towerObj.empty())
        if (GameObject* face = towerObj[0].Get())
            if (Widget* widget = face->GetComponent<Widget>())
                widget->alpha = affordable ? 1.0f : kUnaffordableAlpha;
}

void InvenTower::SetShootRange() {
    const float m = GameController::instance->ReturnCameraMagnification();
    // Range is in board units and the sprites in interface units, hence the division by the zoom.
    // A range of 360 at magnification 1.5 gives 240; the last sprite then becomes 260 wide and
    // sits 5 lower. A lone sprite counts as the last one.
    const float a = std::round(static_cast<float>(myTowerData.range) / m);
    for (size_t i = 0; i < rangeSprite.size(); ++i) {
        Sprite* sprite = rangeSprite[i].Get();
        if (!sprite)
            continue;
        if (i + 1 < rangeSprite.size()) {
            sprite->SetWidth(a);
            sprite->SetHeight(a);
        } else {
            sprite->SetWidth(a + 20);
            sprite->SetHeight(a + 20);
            sprite->Owner().SetLocalPosition({0, a / 240 * -5, 0});
        }
    }
}

void InvenTower::RangeOn(bool on) {
    if (rangeSprite.empty() || myTowerData.towerClass == TowerClass::Defence)
        return;
    // Sized again on each call, so the range follows a zoom change while the card is moved.
    SetShootRange();
    if (Sprite* first = rangeSprite[0].Get())
        first->Owner().SetActive(on);
}

void InvenTower::OnDragStart() {
    startParent = Owner().Parent();
    // A card taken while it slides in stays with the finger from where it was taken; a drop
    // or a new tower puts it in place again.
    if (TweenPosition* slide = myTP.Get())
        slide->Stop();
    DragItem::OnDragStart();
    CloseHomePanel();
}

void InvenTower::OnDragMove(Vector2 delta) {
    DragItem::OnDragMove(delta);
    // The card changes parent on the first move; later moves find uiRoot already there. Keeping
    // the world position stops it from jumping away from the finger.
    if (GameObject* root = uiRoot.Get(); root && Owner().Parent() != root)
        Owner().SetParent(root, KeepWorld::Yes);
    if (towerObj.size() > 1) {
        SetActive(towerObj[0], false);
        SetActive(towerObj[1], true);
    }
    RangeOn(true);
}

// Checks the elixir afresh instead of trusting `affordable`, which CheckCostEnough leaves alone
// during a drag and which may be out of date by the drop.
bool InvenTower::Pay() {
    const float cost = static_cast<float>(myTowerData.cost);
    if (DataManager::instance->GetResources(ResourceEnum::Elixir) < cost)
        return false;
    // The amount is a change, not a new total, so the cost goes in negative.
    GameController::instance->SetResource(ResourceEnum::Elixir, -cost);
    return true;
}

// Elixir plays no part in this judgement; Pay settles that on release.
InvenTower::Drop InvenTower::Judge(GameObject* surface) const {
    Drop drop;
    if (!surface)
        return drop;
    drop.over = surface->GetComponentInParent<BaseSlot>();
    const TowerManager* manager = TowerManager::instance;
    BaseTower* target = surface->Tag() == "Attacker" ? surface->GetComponent<BaseTower>() : nullptr;
    BaseSlot* slot = surface->Tag() == "IngameSlot" ? surface->GetComponent<BaseSlot>() : nullptr;
    // The home takes no card (it rises only by its own upgrade), nor does a broken tower in
    // its last second on the board (it goes back to its pool whatever it gains).
    if (target && manager && !target->isHome && target->towerHP > 0 &&
        target->myTowerData.number == myTowerData.number && target->mergeLevel <= 8 &&
        target->mergeLevel == manager->baseTowerLevel)
        drop.mergeInto = target;
    else if (slot && !slot->haveTower)
        drop.placeOn = slot;
    return drop;
}

const GameObject* InvenTower::DropAnchor() const {
    return towerObj.size() > 1 ? towerObj[1].Get() : nullptr;
}

void InvenTower::OnDragOver(GameObject* surface) {
    const Drop drop = Judge(surface);
    highlight.Show(drop.over, drop.mergeInto || drop.placeOn ? DropHint::Takes : DropHint::Refuses);
}

// A card deactivated in mid-drag gets no release, so the tint on the slot is removed here too.
void InvenTower::OnDragDisable() {
    highlight.Clear();
    DragItem::OnDragDisable();
}

void InvenTower::OnDragRelease(GameObject* surface) {
    DragItem::OnDragRelease(surface);
    highlight.Clear();
    RangeOn(false);
    TowerManager& manager = *TowerManager::instance;
    bool used = false;
    const Drop drop = Judge(surface);
    if (drop.mergeInto) {
        // Paying comes before the merge, so a failed payment leaves the target unchanged and
        // `used` false, and the card returns to the hand.
        if (Pay()) {
            drop.mergeInto->TowerMerge();
            manager.SetInven(slotNum);
            used = true;
        }
    } else if (drop.placeOn) {
        if (Pay()) {
            // Judge took the slot from `surface` itself, not from a parent, so this is the slot's
            // own object.
            manager.SetTower(*surface, deckNum, slotNum);
            SoundManager::Play(EffectClip::TowerPlace);
            used = true;
        }
    }
    // The hand parent must be back before the local position below is set, since that position is
    // relative to it.
    Owner().SetParent(startParent.Get(), KeepWorld::Yes);
    // Only an unused card is put back by hand; for a used one, SetTowerData resets the faces and
    // restarts the slide with the new tower.
    if (!used) {
        if (towerObj.size() > 1) {
            SetActive(towerObj[0], true);
            SetActive(towerObj[1], false);
        }
        Owner().SetLocalPosition({0, 20, 0});
    }
    Owner().SetActive(false);
    Owner().SetActive(true);
}

void InvenTower::DumpState(DumpWriter& out) const {
    out.Set("slotNum", slotNum);
    out.Set("isNext", isNext);
    out.Set("deckNum", deckNum);
    out.Set("tower", myTowerData.number);
    out.Set("cost", myTowerData.cost);
    out.Set("affordable", affordable);
    const BoxCollider2D* box = Owner().GetComponent<BoxCollider2D>();
    // Reads false for a disabled collider and for a card that has none.
    out.Set("collider", box && box->Enabled());
    out.Set("patternNum", patternNum);
}

} // namespace mk
