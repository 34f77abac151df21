// The deck and collection page: the cards, the deck slots, deck changes and the home panel.
#include "lobby/TowerDeck.h"
#include "lobby/BaseTowerCard.h"
#include "lobby/LobbyTestSupport.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"

#include <set>

namespace mk::test {
namespace {

// Works the deck page as a player does: a card is chosen in the detail popup, waits on the change
// panel, and is dragged to a slot. The change in progress is held in changeCardNum, which is the
// tower's number while a card waits and -1 otherwise. Cards are moved between the grid, the slots
// and the panel, so the tests look them up by path to see where they are and through the deck's
// cardList to see their state. The stored deck strings show what a drop or a deck button has
// saved.
class TowerDeckTest : public LobbyTest {
protected:
    TowerDeckTest() {
        Tap("/UI/Tabs/DeckTab");
        Seconds(2);
    }
    TowerDeck& Deck() const { return *At(kDeckPage)->GetComponent<TowerDeck>(); }
    // The list is indexed by tower number, so this finds the card wherever it currently hangs.
    BaseTowerCard& Card(int tower) const { return *Deck().cardList[tower]; }
    std::string Slot(int i) const { return std::string(kContent) + "/Slot" + std::to_string(i); }
    std::string Grid() const { return std::string(kContent) + "/Grid"; }
    std::string Panel() const { return std::string(kDeckPage) + "/ChangePanel"; }
    // A card takes touches through its collider; with that off, a touch reaches what lies beneath.
    bool Tappable(int tower) const {
        return Card(tower).Owner().GetComponent<BoxCollider2D>()->Enabled();
    }
    // The tower in each slot as the page shows it.
    std::vector<int> SlotTowers() const {
        std::vector<int> towers;
        for (int i = 0; i < DataManager::kDeckSlots; ++i) {
            const auto* card = At(Slot(i))->GetComponentInChildren<BaseTowerCard>();
            // An empty slot gives -1, so the result keeps one entry for each slot and can be
            // indexed by slot.
            towers.push_back(card != nullptr ? card->myTowerData.number : -1);
        }
        return towers;
    }
    // Every card is in exactly one place a player can reach: the grid or a slot (or the
    // change panel while its change is pending and the panel shows).
    void ExpectEveryCardPlaced() const {
        std::set<int> seen;
        for (GameObject* card : At(Grid())->Children()) {
            seen.insert(card->GetComponent<BaseTowerCard>()->myTowerData.number);
        }
        for (int tower : SlotTowers()) {
            seen.insert(tower);
        }
        for (GameObject* card : At(Panel())->Children()) {
            // Unlike in the grid, a child here need not be a card, so the component is checked
            // first.
            if (auto* c = card->GetComponent<BaseTowerCard>()) {
                EXPECT_TRUE(At(Panel())->ActiveSelf()) << "a card on the hidden change panel";
                EXPECT_EQ(c->myTowerData.number, Deck().changeCardNum);
                seen.insert(c->myTowerData.number);
            }
        }
        // At rest this is 8 in slots and 4 in the grid; with a change pending, 8, 3 and 1 on the
        // panel.
        EXPECT_EQ(seen.size(), 12u);
    }
};

TEST_F(TowerDeckTest, AFreshStoreShowsEveryTowerOwnedAndTheFirstEightInTheDeck) {
    EXPECT_EQ(Text(std::string(kContent) + "/CollectionText"), "12 / 12");
    EXPECT_EQ(SlotTowers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Twelve towers less the eight in the slots.
    EXPECT_EQ(At(Grid())->Children().size(), 4u);
    for (int tower = 0; tower < 12; ++tower) {
        EXPECT_EQ(Card(tower).pieceText->Text(), "1 / 2") << tower;
        EXPECT_FLOAT_EQ(Card(tower).pieceBar->value, 0.5f) << tower;
        EXPECT_EQ(Card(tower).set, tower < 8) << tower;
        EXPECT_TRUE(Tappable(tower)) << tower;
    }
    EXPECT_EQ(Card(9).towerFrame->SpriteName(), "Sprite_Frame_Epic");
    EXPECT_EQ(Card(0).towerIcon[1]->SpriteName(), "Tower_Attack_Nomal_00");
    EXPECT_EQ(Card(0).towerBottomIcon->SpriteName(), "Tower_Attack_Stand_00");
    ExpectEveryCardPlaced();
}

TEST_F(TowerDeckTest, ACardWithMorePiecesThanItsNeedShowsAFullBarAndBothNumbers) {
    Data().towerCountList[9] = 5;
    // The count was changed directly in the data, so the card has to be told to read it again.
    Deck().SetTowerCardState(9);
    EXPECT_EQ(Card(9).pieceText->Text(), "5 / 2");
    EXPECT_GE(Card(9).pieceBar->value, 1);
}

TEST_F(TowerDeckTest, DroppingOnTheSlotOfTowerThreeStoresTheNewDeckAtOnce) {
    ChooseForDeck(9);
    ASSERT_EQ(Deck().changeCardNum, 9);
    EXPECT_TRUE(Active(Panel()));
    EXPECT_TRUE(Card(9).draggable);
    EXPECT_FALSE(Tappable(3)); // the deck's cards let the drop through to their slots

    // The chosen card is now a child of the change panel, so the drag starts from there and not
    // from the grid.
    Drag(Panel() + "/Card_09", ScreenOf(Slot(3)));
    EXPECT_EQ(Deck().changeCardNum, -1);
    EXPECT_FALSE(Active(Panel()));
    // Only the entry of slot 3 differs from the first deck: tower 9 stands where 3 was, and each
    // number is followed by a bar.
    EXPECT_EQ(writeLog->GetString("DeckTowerNum0"), "0|1|2|9|4|5|6|7|");
    EXPECT_EQ(SlotTowers()[3], 9);
    EXPECT_NE(engine.Find(Grid() + "/Card_03"), nullptr);
    EXPECT_FALSE(Card(3).set);
    EXPECT_FALSE(Card(9).draggable);
    EXPECT_TRUE(Tappable(3));
    EXPECT_TRUE(Tappable(9));
    ExpectEveryCardPlaced();
}

TEST_F(TowerDeckTest, DropsElsewhereKeepTheChangePending) {
    struct Case {
        const char* where;
        Vector2 world; // a point on the interface
        Vector3 expected;
    };
    const Case cases[] = {
        // The top bar has nothing that takes a drop: the card sits at the panel's centre.
        {"over nothing", {100, 930}, {0, 0, 0}},
        // The change panel itself is an object but not a slot: back to the lift.
        {"over a non-slot", {-400, -700}, {0, BaseTowerCard::kChangeLift, 0}},
    };
    ChooseForDeck(10);
    // Both drops belong to one pending change: the second drag picks the card up where the first
    // drop left it.
    for (const Case& c : cases) {
        Drag(Panel() + "/Card_10", ScreenOf(c.world));
        EXPECT_EQ(Deck().changeCardNum, 10) << c.where;
        ASSERT_NE(engine.Find(Panel() + "/Card_10"), nullptr) << c.where;
        // The position is relative to the change panel, which is still the card's parent after a
        // failed drop.
        EXPECT_EQ(Card(10).Owner().LocalPosition(), c.expected) << c.where;
        EXPECT_TRUE(Card(10).draggable) << c.where;
    }
    EXPECT_EQ(writeLog->GetString("DeckTowerNum0"), "0|1|2|3|4|5|6|7|");
    // It can still be dropped on a slot afterwards.
    Drag(Panel() + "/Card_10", ScreenOf(Slot(0)));
    EXPECT_EQ(SlotTowers()[0], 10);
}

TEST_F(TowerDeckTest, ASecondChoiceWhilePendingPutsTheFirstCardBack) {
    // Called on the controller because the covered grid takes no taps during a change, so a second
    // choice cannot be made by tapping a card there.
    Controller().SetDeckChange(9);
    Controller().SetDeckChange(10);
    Frames(2);
    EXPECT_EQ(Deck().changeCardNum, 10);
    EXPECT_NE(engine.Find(Grid() + "/Card_09"), nullptr);
    EXPECT_FALSE(Card(9).draggable);
    EXPECT_TRUE(Tappable(9));
    ExpectEveryCardPlaced();
    Tap("/UI/Tabs/DeckTab");
    ExpectEveryCardPlaced();
    // Tapping the tab again has ended the change: card 10 is back too, so the grid holds 8, 9, 10
    // and 11.
    EXPECT_EQ(At(Grid())->Children().size(), 4u);
}

TEST_F(TowerDeckTest, TheCoveredCollectionTakesNoTapWhileAChangeIsPending) {
    ChooseForDeck(9);
    Tap(Grid() + "/Card_10");
    // Long enough for the detail popup to open had the tap got through, so its absence below means
    // something.
    Seconds(0.4f);
    EXPECT_FALSE(Active("/UI/Popups/TowerStatePop"));
    EXPECT_EQ(Deck().changeCardNum, 9);
}

TEST_F(TowerDeckTest, TheHomeUpgradesForExactlyItsLevelTimesAHundredCoins) {
    const std::string home = std::string(kContent) + "/HomePanel";
    EXPECT_EQ(Text(home + "/Level"), "LV. 1");
    EXPECT_EQ(Text(home + "/Hp"), "30");
    EXPECT_EQ(Text(home + "/Elixir"), "2");
    // The price at level 1 is 1 x 100, so 99 is one coin short.
    SetCoins(99);
    EXPECT_FALSE(Enabled(home + "/UpgradeBtn"));
    Deck().ClickUpgradeButton(); // short of coins: only the panel is written again
    EXPECT_EQ(Data().BaseTowerLevel(), 1);
    EXPECT_EQ(Data().Coin(), 99);

    SetCoins(100);
    EXPECT_TRUE(Enabled(home + "/UpgradeBtn"));
    Tap(home + "/UpgradeBtn");
    EXPECT_EQ(Data().BaseTowerLevel(), 2);
    EXPECT_EQ(Data().Coin(), 0);
    EXPECT_EQ(Text(home + "/Level"), "LV. 2");
    // The caption already shows the next price, 2 x 100, which the 0 coins left cannot pay.
    EXPECT_EQ(Text(home + "/UpgradeBtn/Caption"), "200");
    EXPECT_EQ(Text(home + "/Hp"), "45");
    EXPECT_EQ(Text(home + "/Elixir"), "3");
    EXPECT_FALSE(Enabled(home + "/UpgradeBtn"));
    EXPECT_EQ(Text("/UI/Coin"), "0");
}

TEST_F(TowerDeckTest, EachOfTheThreeDecksKeepsItsOwnTowers) {
    const std::string decks = std::string(kDeckPage) + "/DeckButtons";
    EXPECT_FALSE(Enabled(decks + "/Deck1")); // the current one
    // The buttons count from 1, while DeckNum and the stored keys count from 0: Deck2 is deck 1
    // and is stored under DeckTowerNum1.
    Tap(decks + "/Deck2");
    EXPECT_EQ(Data().DeckNum(), 1);
    EXPECT_FALSE(Enabled(decks + "/Deck2"));
    EXPECT_TRUE(Enabled(decks + "/Deck1"));
    ChooseForDeck(11);
    Drag(Panel() + "/Card_11", ScreenOf(Slot(0)));
    EXPECT_EQ(writeLog->GetString("DeckTowerNum1"), "11|1|2|3|4|5|6|7|");
    EXPECT_EQ(writeLog->GetString("DeckTowerNum0"), "0|1|2|3|4|5|6|7|");
    // The battle deals from the chosen deck.
    EXPECT_EQ(Data().ReturnDeckTowerNum(0), 11);

    Tap(decks + "/Deck1");
    // Going back to the first deck fills the slots from its own list, and card 11, which is not in
    // it, returns to the grid.
    EXPECT_EQ(SlotTowers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_NE(engine.Find(Grid() + "/Card_11"), nullptr);
    ExpectEveryCardPlaced();
    // The lobby is built anew, so the second deck's change must come back from the data and not
    // from cards left on the page.
    ReloadLobby();
    Tap("/UI/Tabs/DeckTab");
    Seconds(2);
    Tap(decks + "/Deck2");
    EXPECT_EQ(SlotTowers()[0], 11);
    EXPECT_EQ(Data().DeckNum(), 1);
    ExpectEveryCardPlaced();

    // Choosing a deck while a change is pending ends the change first.
    ChooseForDeck(10);
    Tap(decks + "/Deck3");
    EXPECT_EQ(Deck().changeCardNum, -1);
    EXPECT_EQ(Data().DeckNum(), 2);
    EXPECT_EQ(SlotTowers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The pending tower 10 appears in neither the slots nor this string: an unfinished change is
    // not carried into the deck chosen next.
    EXPECT_EQ(writeLog->GetString("DeckTowerNum2"), "0|1|2|3|4|5|6|7|");
    ExpectEveryCardPlaced();
}

} // namespace
} // namespace mk::test
