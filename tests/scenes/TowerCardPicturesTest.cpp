// Every card shows the tower it places: the picture on a card (the battle's hand, the lobby's
// deck and collection, the detail popup, the box's reveal) is the picture the tower shows on
// the board, read from the scene dump as a player would see them.

#include "BattleFromLobby.h"

#include "app/SceneDump.h"
#include "towers/InvenTower.h"
#include "towers/TowerManager.h"

#include <map>

namespace mk::test {
namespace {

// The tower pictures the dump shows of `root` and the objects under it: active sprites of a
// tower, without the bottoms of two-part cards (the stand under the tower, not the tower).
void TowerPicturesOf(const GameObject& root, std::vector<std::string>& names) {
    const nlohmann::json o = SceneDump::Object(root);
    if (o["active"].get<bool>() && o.contains("sprite") && o["name"] != "Bottom") {
        const std::string name = o["sprite"]["name"];
        if (name.rfind("Tower_", 0) == 0)
            names.push_back(name);
    }
    for (const GameObject* child : root.Children())
        TowerPicturesOf(*child, names);
}

class TowerCardPicturesTest : public BattleFromLobby {
protected:
    std::vector<std::string> Shown(const std::string& path) {
        std::vector<std::string> names;
        if (const GameObject* root = At(path))
            TowerPicturesOf(*root, names);
        return names;
    }
};

TEST_F(TowerCardPicturesTest, EveryCardShowsThePictureOfTheTowerItPlaces) {
    const int towers = static_cast<int>(Data().towerDataList.size());
    ASSERT_GE(towers, DataManager::kDeckSlots);
    std::map<int, std::vector<std::string>> onBoard; // by tower number, at level 0
    // Two decks cover every tower: the first towers, then the last.
    for (const int first : {0, towers - DataManager::kDeckSlots}) {
        for (int slot = 0; slot < DataManager::kDeckSlots; ++slot)
            Data().ChangeDeckTowerNum(slot, first + slot);
        Battle(0, 1);
        TowerManager* hand = TowerManager::instance;
        ASSERT_NE(hand, nullptr);
        const std::vector<GameObject*> slots = BoardSlots();
        ASSERT_GE(slots.size(), static_cast<size_t>(DataManager::kDeckSlots));
        InvenTower* card = hand->invenTowerArr[1].Get();
        ASSERT_NE(card, nullptr);
        const std::string face = card->towerObj[0]->Path();
        for (int slot = 0; slot < DataManager::kDeckSlots; ++slot) {
            const int tower = first + slot;
            card->SetTowerData(Data().towerDataList[tower], slot, true);
            Frames(1);
            const std::vector<std::string> inHand = Shown(face);
            hand->SetTower(*slots[slot], slot, 1);
            Frames(1);
            const std::vector<std::string> placed = Shown(slots[slot]->Path());
            ASSERT_EQ(placed.size(), 1u) << "tower " << tower;
            EXPECT_EQ(inHand, placed) << "the hand's card of tower " << tower;
            onBoard[tower] = placed;
        }
    }

    ReloadLobby();
    Tap("/UI/Tabs/DeckTab");
    Seconds(1.5f);
    for (const auto& [tower, placed] : onBoard) {
        EXPECT_EQ(Shown(CardPath(tower)), placed) << "the lobby's card of tower " << tower;
        Controller().CallTowerState(Data().towerDataList[tower], false);
        Seconds(0.5f);
        EXPECT_EQ(Shown("/UI/Popups/TowerStatePop"), placed)
            << "the detail popup of tower " << tower;
        Controller().CloseTowerState();
        Seconds(0.5f);
    }
    // The card a box gives, once its reveal is over.
    Tap("/UI/Tabs/ShopTab");
    Seconds(1.5f);
    SetCoins(200);
    Tap(std::string(kShop) + "/BoxPanel/RandomBoxBtn");
    Seconds(5);
    const GameObject* box = At("/UI/Popups/RandomBoxPop/Panel");
    ASSERT_NE(box, nullptr);
    const int got = SceneDump::Object(*box)["state"]["tower"].get<int>();
    ASSERT_EQ(onBoard.count(got), 1u) << "the box gave tower " << got;
    EXPECT_EQ(Shown("/UI/Popups/RandomBoxPop"), onBoard[got]) << "the box's card of tower " << got;
}

} // namespace
} // namespace mk::test
