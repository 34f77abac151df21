#pragma once

#include "data/TowerData.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/DragItem.h"
#include "towers/DropHighlight.h"

#include <vector>

namespace mk {

class BoxCollider2D;
class GameObject;
class Label;
class Sprite;
class TweenPosition;

// A tower card of the hand, or the preview of the next card (`isNext`). It shows a tower drawn
// from the deck, its elixir cost and the battle's base level. Dragged onto a free board slot
// it becomes a tower there; dropped on an equal tower at the base level it merges into it;
// either way its cost is paid and it takes the preview's tower. A card the elixir does not
// cover cannot be picked up and shows its cost in the second colour.
class InvenTower : public DragItem {
public:
    // How far above the finger the dragged tower image is drawn, in interface units.
    static constexpr float kLiftAboveFinger = 150;

    int patternNum = 0; // 0: a one-part picture; 1: a top and a bottom
    Ref<GameObject> startParent;
    Ref<BoxCollider2D> col;
    int slotNum = 0;     // scene data: index in TowerManager::invenTowerArr
    int deckNum = 0;     // deck slot (0 to 7) the tower was drawn from
    bool isNext = false; // scene data: the preview card
    TowerData myTowerData;
    // Entry 0: the face in the hand; 1: the tower image while dragged; 2: the preview face.
    std::vector<Ref<GameObject>> towerObj;
    std::vector<Ref<GameObject>> patternObj_1;
    std::vector<Ref<GameObject>> patternObj_2;
    Ref<GameObject> uiRoot; // where the card goes while dragged
    // Entry 0: cost colour when affordable; entry 1: when not.
    std::vector<Color> textColor;
    Ref<Label> towerCostText;
    Ref<Label> levelText;
    std::vector<Ref<Sprite>> towerIcon;
    std::vector<Ref<Sprite>> bottomIcon;
    std::vector<Ref<Sprite>> rangeSprite;
    std::vector<Ref<Sprite>> towerFrame;
    Ref<TweenPosition> myTP;

    // Gives the card a tower (and re-checks whether the elixir covers it).
    void SetTowerData(const TowerData& td, int num, bool isStart);
    void SetPattern();
    void SetCardState();
    void SetFirstPatternSprite();
    void SetSecondPatterSprite();
    // Whether the elixir covers the card: the collider and the cost colour follow. A card
    // being dragged keeps its state.
    void CheckCostEnough();
    bool IsAffordable() const { return affordable; }

    virtual void SetShootRange();
    virtual void RangeOn(bool on);

    // The tower image shown while dragged: the card drops where it is drawn.
    const GameObject* DropAnchor() const override;

    void OnDragStart() override;
    void OnDragMove(Vector2 delta) override;
    void OnDragOver(GameObject* surface) override;
    void OnDragRelease(GameObject* surface) override;
    void OnDragDisable() override;
    void DumpState(DumpWriter& out) const override;

private:
    // What a drop on `surface` would do: merge into a tower, place on a free board slot, or
    // neither; and the slot the drop is over (shown while dragging).
    struct Drop {
        BaseTower* mergeInto = nullptr;
        BaseSlot* placeOn = nullptr;
        BaseSlot* over = nullptr;
    };
    Drop Judge(GameObject* surface) const;
    // Pays the cost when the elixir covers it; false (and nothing paid) when it does not.
    bool Pay();
    bool affordable = true;
    DropHighlight highlight;
};

} // namespace mk
