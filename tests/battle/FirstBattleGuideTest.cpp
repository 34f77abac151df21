#include "battle/FirstBattleGuide.h"

#include "data/DataTestSupport.h"
#include "towers/AttackTower.h"
#include "towers/MainTower.h"
#include "towers/TowerManager.h"

namespace mk::test {
namespace {

// A guide over a started data object and a tower manager with an empty board.
class FirstBattleGuideTest : public DataTest {
protected:
    FirstBattleGuideTest() {
        StartUp();
        manager = engine.CreateObject("TowerManager")->AddComponent<TowerManager>();
    }
    GameObject* MakeGuide() {
        GameObject* hint = engine.CreateObject("Guide");
        hint->AddComponent<FirstBattleGuide>();
        Frame();
        return hint;
    }
    template <typename Tower>
    void Stand() {
        // Kept inactive: only its place in the registry matters here, not its start-up.
        GameObject* object = engine.CreateObject("Tower");
        object->SetActive(false);
        auto* tower = object->AddComponent<Tower>();
        manager->towerList.emplace_back(tower);
        Frame();
    }
    TowerManager* manager = nullptr;
};

TEST_F(FirstBattleGuideTest, ShowsUntilThePlayersFirstTowerStandsAndThenNeverAgain) {
    GameObject* guide = MakeGuide();
    EXPECT_TRUE(guide->ActiveSelf());
    Stand<MainTower>(); // the home is no tower of the player's
    EXPECT_TRUE(guide->ActiveSelf());
    Stand<AttackTower>();
    EXPECT_FALSE(guide->ActiveSelf());
    EXPECT_EQ(store.GetInt(FirstBattleGuide::kShownKey), 1);

    // The next battle's guide hides before its first frame.
    manager->towerList.clear();
    EXPECT_FALSE(MakeGuide()->ActiveSelf());
}

} // namespace
} // namespace mk::test
