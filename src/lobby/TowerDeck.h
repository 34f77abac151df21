#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace mk {

class BaseTowerCard;
class Button;
class DeckSlot;
class GameObject;
class GridLayout;
class Label;
class ScrollView;

// The deck and collection page: one card per tower, the eight slots of the current deck,
// deck-change mode with its change panel, the home tower panel and the collection count.
class TowerDeck : public Component {
public:
    // The page scroll's vertical position while a change is pending.
    static constexpr float kChangeScroll = 0.7f;
    // Coins per home tower level for its next upgrade.
    static constexpr int kBaseUpgradeCostPerLevel = 100;

    int changeCardNum = -1;
    std::vector<Ref<BaseTowerCard>> cardList;
    std::vector<Ref<BaseTowerCard>> deckCardList;
    // Scene data.
    Ref<GridLayout> cardGrid;
    // The name of the card template (instantiated once per tower).
    std::string towerCardPrefabs;
    Ref<GameObject> changePanel;
    Ref<Label> baseTowerLevel;
    Ref<Label> baseUPgradeCost;
    Ref<Label> baseHpText;
    Ref<Label> baseElixirText;
    Ref<Label> towerCollectionText;
    Ref<Button> baseUpgradeBtn;
    Ref<ScrollView> towerScroll;
    std::vector<Ref<DeckSlot>> deckSlotArr;

    void CreateTowerCard();
    void SetCardDeckStart();
    void SetTowerCardState(int num);
    void SetDeckChange(int num);
    void ChangeDeck(int slotNum, int cardNum);
    void CancleDeckChange();
    void MoveTowerScroll(float num);
    void CardPositionReset();
    void SetBaseData();
    void CheckUpgradeButton();
    void ClickUpgradeButton();
    void CheckTowerCollection();
    // Shows the current deck again after the current deck number changed: the cards of the
    // old deck go back to the collection, those of the new one into the slots.
    void ReloadDeck();

    void OnStart() override;
    void DumpState(DumpWriter& out) const override;

private:
    void SetDeckCardsTappable(bool on);
    int BaseLevel() const;
};

} // namespace mk
