#include "battle/FirstBattleGuide.h"

#include "battle/GameController.h"
#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenPlace.h"
#include "towers/BaseTower.h"
#include "towers/InvenTower.h"
#include "towers/MainTower.h"
#include "towers/TowerManager.h"

#include <optional>
#include <string>

namespace mk {

namespace {

int BaseLevel() {
    return TowerManager::instance != nullptr ? TowerManager::instance->baseTowerLevel : 0;
}

// The player's towers on the board, in the order they were registered (the home is not one).
std::vector<BaseTower*> PlayerTowers() {
    std::vector<BaseTower*> towers;
    if (TowerManager::instance == nullptr) {
        return towers;
    }
    for (const Ref<BaseTower>& tower : TowerManager::instance->towerList) {
        BaseTower* t = tower.Get();
        if (t != nullptr && dynamic_cast<const MainTower*>(t) == nullptr) {
            towers.push_back(t);
        }
    }
    return towers;
}

// Whether `visit` holds for a tower of the player's.
template <typename Visit>
bool AnyTower(Visit visit) {
    for (const BaseTower* t : PlayerTowers()) {
        if (visit(*t)) {
            return true;
        }
    }
    return false;
}

// The cards of the hand a player can pick up now, in hand order: the preview of the next
// card is none, nor a card already in the finger.
std::vector<InvenTower*> HandCards() {
    std::vector<InvenTower*> cards;
    if (TowerManager::instance == nullptr) {
        return cards;
    }
    const std::vector<Ref<InvenTower>>& hand = TowerManager::instance->invenTowerArr;
    for (size_t i = 1; i < hand.size(); ++i) {
        InvenTower* card = hand[i].Get();
        if (card != nullptr && card->Owner().ActiveInHierarchy() && !card->IsDragging()) {
            cards.push_back(card);
        }
    }
    return cards;
}

// What a pointer at a card points at: the card's face, the part that stays in the hand.
GameObject* Face(InvenTower& card) {
    GameObject* face = card.towerObj.empty() ? nullptr : card.towerObj[0].Get();
    return face != nullptr ? face : &card.Owner();
}

// Merge levels up to this one take a merge (the drops' rule).
constexpr int kLastMergeLevel = 8;

bool Standing(const BaseTower& t) {
    return t.towerHP > 0 && t.mergeLevel <= kLastMergeLevel;
}

// Whether one of two towers dropped on the other merges them: the same tower, the same level.
bool MergePair(const BaseTower& a, const BaseTower& b) {
    return &a != &b && Standing(a) && Standing(b) && a.myTowerData.number == b.myTowerData.number &&
           a.mergeLevel == b.mergeLevel;
}

// Whether `card` dropped on `tower` merges into it: new cards come at the base level.
bool MergesInto(const InvenTower& card, const BaseTower& tower) {
    return Standing(tower) && tower.myTowerData.number == card.myTowerData.number &&
           tower.mergeLevel == BaseLevel();
}

// How far into a card of the hand its pointer stands, as a share of the card's height. The
// arrow over a card then points into the card's top instead of standing on the board's bottom
// row, where the elixir count and the home's upgrade button are.
constexpr float kCardDip = 0.55f;

// Where to put `pointer` so that it stands on the top middle of `target` as the player sees
// it (a little inside, for a card of the hand), each seen through its own camera (a board
// tower and an interface arrow).
std::optional<Vector2> TopMiddle(const Engine& engine, const GameObject& target,
                                 const GameObject& pointer) {
    const std::optional<Rect> box = ScreenPlace::ScreenBox(engine, target);
    if (!box) {
        return std::nullopt;
    }
    const float dip = target.GetComponentInParent<InvenTower>() != nullptr ? kCardDip : 0;
    const float y = box->minY + (box->maxY - box->minY) * dip;
    return ScreenPlace::WorldAt(engine, pointer, {(box->minX + box->maxX) / 2, y});
}

} // namespace

bool FirstBattleGuide::IsNeeded() {
    return DataManager::instance != nullptr &&
           DataManager::instance->Prefs().GetInt(kShownKey, 0) != 1;
}

void FirstBattleGuide::Replay() {
    if (DataManager::instance != nullptr) {
        PrefsStore::WriteGroup group(DataManager::instance->Store());
        DataManager::instance->Prefs().SetInt(kShownKey, 0);
        DataManager::instance->Prefs().SetInt(kStepKey, 0);
    }
}

bool FirstBattleGuide::TowerStands() {
    return AnyTower([](const BaseTower&) { return true; });
}

std::string_view FirstBattleGuide::StepText(GuideStep step) {
    switch (step) {
    case GuideStep::PlaceCard:
        return "Drag a card onto a free slot";
    case GuideStep::MergeTowers:
        return "Drop a tower on an equal one to merge";
    case GuideStep::UpgradeHome:
        return "Upgrade the home: new cards start higher";
    case GuideStep::HoldTower:
        return "Hold a tower to see what it does";
    case GuideStep::Done:
        break;
    }
    return {};
}

bool FirstBattleGuide::StepDone(GuideStep s) const {
    switch (s) {
    case GuideStep::PlaceCard:
        return TowerStands();
    case GuideStep::MergeTowers:
        // Placed towers start at the base level; one above it has taken a merge.
        return AnyTower([](const BaseTower& t) { return t.mergeLevel > BaseLevel(); });
    case GuideStep::UpgradeHome:
        return BaseLevel() > baseLevelAtStep;
    case GuideStep::HoldTower:
        return AnyTower([](const BaseTower& t) {
            const GameObject* panel = t.statePanel.Get();
            return panel != nullptr && panel->ActiveSelf();
        });
    case GuideStep::Done:
        return true;
    }
    return true;
}

std::vector<GameObject*> FirstBattleGuide::Targets(GuideStep s) const {
    switch (s) {
    case GuideStep::PlaceCard: {
        // A card the elixir covers, else the first: the player sees what the line means.
        const std::vector<InvenTower*> cards = HandCards();
        for (InvenTower* card : cards) {
            if (card->IsAffordable()) {
                return {Face(*card)};
            }
        }
        if (!cards.empty()) {
            return {Face(*cards.front())};
        }
        return {};
    }
    case GuideStep::MergeTowers: {
        const std::vector<BaseTower*> towers = PlayerTowers();
        for (BaseTower* a : towers) {
            for (BaseTower* b : towers) {
                if (MergePair(*a, *b)) {
                    return {&a->Owner(), &b->Owner()};
                }
            }
        }
        // No equal pair yet: a card that merges into a tower on the board, and that tower.
        for (InvenTower* card : HandCards()) {
            for (BaseTower* t : towers) {
                if (MergesInto(*card, *t)) {
                    return {Face(*card), &t->Owner()};
                }
            }
        }
        // Nothing merges yet: the tower that an equal card or tower will merge into.
        for (BaseTower* t : towers) {
            if (Standing(*t) && t->mergeLevel == BaseLevel()) {
                return {&t->Owner()};
            }
        }
        return {};
    }
    case GuideStep::UpgradeHome: {
        const GameController* gc = GameController::instance;
        const MainTower* home = gc != nullptr ? gc->MainHome() : nullptr;
        GameObject* button = home != nullptr ? home->upgradeBtn.Get() : nullptr;
        // The button shows only while the upgrade is affordable; the plate under it always.
        if (button != nullptr && button->Parent() != nullptr) {
            return {button->Parent()};
        }
        return {};
    }
    case GuideStep::HoldTower: {
        const std::vector<BaseTower*> towers = PlayerTowers();
        if (!towers.empty()) {
            return {&towers.front()->Owner()};
        }
        return {};
    }
    case GuideStep::Done:
        break;
    }
    return {};
}

void FirstBattleGuide::Skip() {
    step = GuideStep::Done;
    Done();
}

void FirstBattleGuide::OnStart() {
    if (!IsNeeded()) {
        Owner().SetActive(false);
        return;
    }
    const int stored =
        DataManager::instance != nullptr ? DataManager::instance->Prefs().GetInt(kStepKey, 0) : 0;
    const int last = static_cast<int>(GuideStep::Done);
    Show(static_cast<GuideStep>(stored >= 0 && stored <= last ? stored : 0));
}

void FirstBattleGuide::OnUpdate() {
    // Over a result the battle is over: the note goes, and the next battle goes on from here.
    if (const GameController* gc = GameController::instance; gc && gc->ResultShown()) {
        Owner().SetActive(false);
        return;
    }
    stepAge += GetTime().DeltaTime();
    if (StepDone(step) || stepAge >= kStepSeconds) {
        Show(static_cast<GuideStep>(static_cast<int>(step) + 1));
    }
}

void FirstBattleGuide::OnLateUpdate() {
    const std::vector<GameObject*> targets = Targets(step);
    for (size_t i = 0; i < pointers.size(); ++i) {
        GameObject* pointer = pointers[i].Get();
        if (pointer == nullptr) {
            continue;
        }
        const std::optional<Vector2> at =
            i < targets.size() ? TopMiddle(GetEngine(), *targets[i], *pointer) : std::nullopt;
        if (at) {
            pointer->SetPosition({at->x, at->y, pointer->Position().z});
        }
        pointer->SetActive(at.has_value());
    }
}

void FirstBattleGuide::Show(GuideStep next) {
    step = next;
    stepAge = 0;
    baseLevelAtStep = BaseLevel();
    if (step == GuideStep::Done) {
        Done();
        return;
    }
    if (DataManager::instance != nullptr) {
        DataManager::instance->Prefs().SetInt(kStepKey, static_cast<int>(step));
    }
    if (Label* label = caption.Get()) {
        label->SetText(StepText(step));
    }
}

void FirstBattleGuide::Done() {
    if (DataManager::instance != nullptr) {
        DataManager::instance->Prefs().SetInt(kShownKey, 1);
    }
    Owner().SetActive(false);
}

void FirstBattleGuide::DumpState(DumpWriter& out) const {
    out.Set("firstBattleGuide", Owner().ActiveInHierarchy());
    out.Set("step", ToString(step));
    DumpValue::List pointsAt;
    for (const GameObject* target : Targets(step)) {
        pointsAt.push_back(target->Path());
    }
    out.Set("pointsAt", std::move(pointsAt));
}

} // namespace mk
