#include "scenes/FirstBattleHint.h"

#include "battle/FirstBattleGuide.h"
#include "data/DataTestSupport.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Label.h"
#include "scenes/SceneKit.h"
#include "towers/AttackTower.h"
#include "towers/TowerManager.h"

namespace mk::test {
namespace {

class FirstBattleHintTest : public DataTest {};

TEST_F(FirstBattleHintTest, TellsWhatToDoTakesNoTouchAndMovesOnWithTheFirstTower) {
    StartUp();
    auto* manager = engine.CreateObject("TowerManager")->AddComponent<TowerManager>();
    SceneKit kit(engine);
    GameObject* hint = BuildFirstBattleHint(kit, kit.Object("UI", nullptr));
    Frame();
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_NE(hint->GetComponent<FirstBattleGuide>(), nullptr);
    EXPECT_EQ(hint->FindChild("Caption")->GetComponent<Label>()->Text(),
              "Drag a card onto a free slot");
    EXPECT_TRUE(hint->GetComponentsInChildren<Collider2D>().empty());

    // Kept inactive: only its place in the registry matters here, not its start-up.
    GameObject* tower = engine.CreateObject("Tower");
    tower->SetActive(false);
    manager->towerList.emplace_back(tower->AddComponent<AttackTower>());
    Frame();
    // The next step's line takes its place.
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_EQ(hint->FindChild("Caption")->GetComponent<Label>()->Text(),
              FirstBattleGuide::StepText(GuideStep::MergeTowers));
}

} // namespace
} // namespace mk::test
