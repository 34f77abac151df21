#pragma once

#include "data/TowerData.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragItem.h"

#include <array>

namespace mk {

class BoxCollider2D;
class DeckSlot;
class Label;
class ProgressBar;
class Sprite;
class TowerDeck;

// The card of one tower on the deck page: the tower's picture, grade frame and pieces held
// against the pieces its next level needs. A tap opens the tower's detail popup; in
// deck-change mode the chosen card is the one draggable card, dropped on a deck slot.
class BaseTowerCard : public DragItem {
public:
    // Local position of the pending card on the change panel (0 is the panel's centre).
    static constexpr float kChangeLift = 110;

    int patternNum = 0;
    bool set = false;
    Ref<BoxCollider2D> col;
    TowerData myTowerData;
    Ref<TowerDeck> towerDeck;
    Ref<DeckSlot> mySlot;
    // Template data: the two layouts and their widgets.
    std::array<Ref<GameObject>, 2> patternObj;
    Ref<Label> pieceText;
    Ref<Sprite> towerBottomIcon;
    Ref<Sprite> towerFrame;
    std::array<Ref<Sprite>, 2> towerIcon;
    Ref<ProgressBar> pieceBar;

    BaseTowerCard() { draggable = false; }

    void SetTowerData(const TowerData& td, TowerDeck* owner);
    void SetCardState();
    void SetSlot(DeckSlot* ds);
    void ReturnCardList();
    void ColliderChange(bool on);
    // Draws the card above the change panel (true) or back among the page's cards (false).
    void SetLifted(bool lifted);

    void OnStart() override;
    void OnTap() override;
    void OnDragEnd(GameObject* surface) override;
    void DumpState(DumpWriter& out) const override;

private:
    void LookUpCollider();

    // Added to the depth of every widget of a card on the change panel.
    static constexpr int kLiftDepth = 100;
    bool lifted = false;
};

} // namespace mk
