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
    Tower* Stand() {
        // Kept inactive: only its place in the registry matters here, not its start-up.
        GameObject* object = engine.CreateObject("Tower");
        object->SetActive(false);
        auto* tower = object->AddComponent<Tower>();
        manager->towerList.emplace_back(tower);
        Frame();
        return tower;
    }
    TowerManager* manager = nullptr;
};

// Each step waits for the player to do what it says: place a card, merge, upgrade the home,
// hold a tower. Then the guide goes and never shows again.
TEST_F(FirstBattleGuideTest, EachStepWaitsForThePlayerAndTheGuideNeverShowsAgain) {
    GameObject* guide = MakeGuide();
    FirstBattleGuide* g = guide->GetComponent<FirstBattleGuide>();
    EXPECT_EQ(g->Step(), GuideStep::PlaceCard);
    Stand<MainTower>(); // the home is no tower of the player's
    EXPECT_EQ(g->Step(), GuideStep::PlaceCard);
    AttackTower* tower = Stand<AttackTower>();
    EXPECT_EQ(g->Step(), GuideStep::MergeTowers);
    EXPECT_EQ(store.GetInt(FirstBattleGuide::kStepKey), 1);
    Frame();
    EXPECT_EQ(g->Step(), GuideStep::MergeTowers) << "nothing merged yet";
    tower->mergeLevel = 1;
    Frame();
    EXPECT_EQ(g->Step(), GuideStep::UpgradeHome);
    manager->baseTowerLevel = 1;
    Frame();
    EXPECT_EQ(g->Step(), GuideStep::HoldTower);
    GameObject* panel = engine.CreateObject("Panel");
    tower->statePanel = panel;
    panel->SetActive(false);
    Frame();
    EXPECT_EQ(g->Step(), GuideStep::HoldTower);
    panel->SetActive(true);
    Frame();
    EXPECT_FALSE(guide->ActiveSelf());
    EXPECT_EQ(store.GetInt(FirstBattleGuide::kShownKey), 1);

    // The next battle's guide hides before its first frame.
    manager->towerList.clear();
    EXPECT_FALSE(MakeGuide()->ActiveSelf());
}

// A step the player leaves alone gives way after its time; a later battle goes on from the
// step the guide had reached.
TEST_F(FirstBattleGuideTest, AStepLeftAloneGivesWayAndALaterBattleGoesOnFromThere) {
    GameObject* guide = MakeGuide();
    FirstBattleGuide* g = guide->GetComponent<FirstBattleGuide>();
    Stand<AttackTower>();
    ASSERT_EQ(g->Step(), GuideStep::MergeTowers);
    for (int i = 0; i < 405; ++i)
        Frame(0.1f); // the engine takes at most a tenth of a second a frame
    EXPECT_EQ(g->Step(), GuideStep::UpgradeHome);
    engine.Destroy(guide);
    Frame();
    FirstBattleGuide* next = MakeGuide()->GetComponent<FirstBattleGuide>();
    EXPECT_EQ(next->Step(), GuideStep::UpgradeHome);
}

} // namespace
} // namespace mk::test
