#include "scenes/FirstBattleHint.h"

#include "BattleFromLobby.h"

#include "app/SceneDump.h"
#include "battle/FirstBattleGuide.h"
#include "battle/GameController.h"
#include "data/DataTestSupport.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/Label.h"
#include "scenes/SceneKit.h"
#include "towers/AttackTower.h"
#include "towers/InvenTower.h"
#include "towers/MainTower.h"
#include "towers/TowerManager.h"

namespace mk::test {
namespace {

class FirstBattleHintTest : public DataTest {};

TEST_F(FirstBattleHintTest, TellsWhatToDoTakesNoTouchButTheSkipAndMovesOnWithTheFirstTower) {
    StartUp();
    auto* manager = engine.CreateObject("TowerManager")->AddComponent<TowerManager>();
    SceneKit kit(engine);
    GameObject* hint = BuildFirstBattleHint(kit, kit.Object("UI", nullptr));
    Frame();
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_NE(hint->GetComponent<FirstBattleGuide>(), nullptr);
    const Label* caption = engine.Find("/UI/FirstBattleHint/Note/Caption")->GetComponent<Label>();
    EXPECT_EQ(caption->Text(), "Drag a card onto a free slot");
    // The note and the arrows take no touch; the Skip is the one thing that does.
    const std::vector<Collider2D*> colliders = hint->GetComponentsInChildren<Collider2D>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->Owner().Name(), "SkipBtn");

    // Kept inactive: only its place in the registry matters here, not its start-up.
    GameObject* tower = engine.CreateObject("Tower");
    tower->SetActive(false);
    manager->towerList.emplace_back(tower->AddComponent<AttackTower>());
    Frame();
    // The next step's line takes its place.
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_EQ(caption->Text(), FirstBattleGuide::StepText(GuideStep::MergeTowers));
}

Vector2 Middle(const Rect& r) {
    return {(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2};
}

// The first battle of a fresh player, played through the touch input.
class GuideInBattle : public BattleFromLobby {
protected:
    static constexpr const char* kHint = "/UI/HintHolder/FirstBattleHint";

    GameObject* Hint() const { return engine.Find(kHint); }
    FirstBattleGuide& Guide() const { return *Hint()->GetComponent<FirstBattleGuide>(); }
    GameObject* Pointer(int i) const {
        return engine.Find(std::string(kHint) + "/Pointer" + std::to_string(i));
    }
    // What the guide says it points at, from its entry in the scene dump.
    std::vector<std::string> PointsAt() const {
        std::vector<std::string> paths;
        const nlohmann::json entry = SceneDump::Object(*Hint());
        for (const nlohmann::json& p : entry["state"]["pointsAt"])
            paths.push_back(p.get<std::string>());
        return paths;
    }
    // Pointer `i` stands on the top middle of `target` as the player sees it, its arrow
    // above the object and clear of it; over a card of the hand the arrow's tip points into
    // the card's top half, so the arrow keeps off the board's bottom row.
    void ExpectPointerOn(int i, const GameObject& target) const {
        const GameObject* pointer = Pointer(i);
        ASSERT_TRUE(pointer != nullptr && pointer->ActiveInHierarchy()) << "pointer " << i;
        const Camera* camera = ScreenPlace::CameraSeeing(engine, *pointer);
        ASSERT_NE(camera, nullptr);
        const Vector2 at = camera->WorldToScreen(pointer->Position().XY(), engine.ScreenSize());
        const Rect box = Screen(target);
        EXPECT_NEAR(at.x, (box.minX + box.maxX) / 2, 1) << target.Path();
        const Rect arrow = Screen(*pointer->FindChild("Arrow"));
        if (target.Path().rfind("/UI/Hand/", 0) == 0) {
            EXPECT_GT(at.y, box.minY) << target.Path();
            EXPECT_GT(arrow.maxY, box.minY) << "the arrow points into " << target.Path();
            EXPECT_LT(arrow.maxY, (box.minY + box.maxY) / 2) << "the arrow over " << target.Path();
        } else {
            EXPECT_NEAR(at.y, box.minY, 1) << target.Path();
            EXPECT_LE(arrow.maxY, box.minY + 1) << "the arrow over " << target.Path();
        }
        EXPECT_GT(arrow.maxY - arrow.minY, 20) << "an arrow a player sees";
        const Rect skip = Screen(*engine.Find(std::string(kHint) + "/SkipBtn"));
        EXPECT_TRUE(arrow.maxX <= skip.minX || skip.maxX <= arrow.minX || arrow.maxY <= skip.minY ||
                    skip.maxY <= arrow.minY)
            << "the arrow over " << target.Path() << " hides the Skip";
    }
    // The player's towers on the board, in the order they were placed.
    std::vector<BaseTower*> Towers() const {
        std::vector<BaseTower*> towers;
        for (const Ref<BaseTower>& t : TowerManager::instance->towerList)
            if (t.Get() != nullptr && dynamic_cast<MainTower*>(t.Get()) == nullptr)
                towers.push_back(t.Get());
        return towers;
    }
    void Press(Vector2 at) {
        engine.GetInput().PushTouchDown(0, at);
        Frames(1);
    }
    // Moves the pressed finger to `to` in a few steps.
    void MoveTo(Vector2 from, Vector2 to) {
        for (int i = 1; i <= 5; ++i) {
            engine.GetInput().PushTouchMove(0, from + (to - from) * (static_cast<float>(i) / 5));
            Frames(1);
        }
    }
    // Lifts the finger where the dragged item's picture lands on `onto`'s middle (a dragged
    // item is drawn off the finger).
    void DropOn(Vector2 finger, const GameObject& onto) {
        const Vector2 target = Middle(Screen(onto));
        const DragItem* item = router.DraggedItem(0);
        ASSERT_NE(item, nullptr) << "nothing in the finger";
        const Vector2 release = UiRouter::FingerForDrop(engine, *item, finger, target);
        MoveTo(finger, release);
        engine.GetInput().PushTouchUp(0, release);
        Frames(2);
    }
};

TEST_F(GuideInBattle, EachStepsArrowStandsOnWhatItWaitsOnAndFollowsIt) {
    Battle(0, 0);
    ASSERT_TRUE(Hint()->ActiveInHierarchy());
    GameController::instance->SetResource(ResourceEnum::Elixir, 500);
    TowerManager::instance->CheckCost();
    Frames(2);

    // A card of the hand: drag it onto a free slot.
    ASSERT_EQ(Guide().Step(), GuideStep::PlaceCard);
    std::vector<std::string> at = PointsAt();
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].rfind("/UI/Hand/Card", 0), 0u) << at[0];
    GameObject* card = engine.Find(at[0]);
    ExpectPointerOn(0, *card);
    EXPECT_FALSE(Pointer(1)->ActiveSelf());
    const std::vector<GameObject*> slots = BoardSlots();
    const Vector2 start = Middle(Screen(*card));
    Press(start);
    MoveTo(start, Middle(Screen(*slots[0])));
    DropOn(Middle(Screen(*slots[0])), *slots[0]);
    ASSERT_EQ(Towers().size(), 1u) << "the card placed no tower";

    // Two equal towers: the one placed and its twin.
    ASSERT_EQ(Guide().Step(), GuideStep::MergeTowers);
    BaseTower* first = Towers()[0];
    // Alone, it is what an equal card or tower merges into (with such a card, if one is dealt).
    at = PointsAt();
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at.back(), first->Owner().Path());
    TowerManager::instance->SetTower(*slots[2], first->deckNum, 1);
    Frames(2);
    ASSERT_EQ(Towers().size(), 2u);
    BaseTower* twin = Towers()[1];
    at = PointsAt();
    ASSERT_EQ(at, (std::vector<std::string>{first->Owner().Path(), twin->Owner().Path()}));
    ExpectPointerOn(0, first->Owner());
    ExpectPointerOn(1, twin->Owner());
    // The arrow follows a tower in the finger.
    const Vector2 from = Middle(Screen(first->Owner()));
    Press(from);
    const Vector2 held = from + Vector2{0, 120};
    MoveTo(from, held);
    EXPECT_GT(std::abs(Middle(Screen(first->Owner())).y - from.y), 40) << "the tower moved";
    ExpectPointerOn(0, first->Owner());
    DropOn(held, twin->Owner());
    ASSERT_EQ(Towers().size(), 1u) << "the two towers did not merge";

    // The home's upgrade button.
    ASSERT_EQ(Guide().Step(), GuideStep::UpgradeHome);
    at = PointsAt();
    ASSERT_EQ(at, (std::vector<std::string>{"/UI/HomeUpgrade/HomeUpgrade"}));
    ExpectPointerOn(0, *engine.Find(at[0]));
    EXPECT_FALSE(Pointer(1)->ActiveSelf());
    TapScreen(Middle(Screen(*engine.Find("/UI/HomeUpgrade/HomeUpgrade/UpgradeBtn"))));

    // A placed tower: hold it.
    ASSERT_EQ(Guide().Step(), GuideStep::HoldTower);
    GameObject* tower = &Towers()[0]->Owner();
    EXPECT_EQ(PointsAt(), (std::vector<std::string>{tower->Path()}));
    ExpectPointerOn(0, *tower);
    Press(Middle(Screen(*tower)));
    Seconds(BaseTower::kStatePanelSeconds + 0.2f);
    engine.GetInput().PushTouchUp(0, Middle(Screen(*tower)));
    Frames(2);
    EXPECT_FALSE(Hint()->ActiveInHierarchy());
    EXPECT_EQ(Data().Prefs().GetInt(FirstBattleGuide::kShownKey), 1);
}

TEST_F(GuideInBattle, SkipEndsTheGuideForGoodAndItDoesNotComeBack) {
    Battle(0, 0);
    ASSERT_TRUE(Hint()->ActiveInHierarchy());
    GameObject* skip = engine.Find(std::string(kHint) + "/SkipBtn");
    TapScreen(Middle(Screen(*skip)));
    EXPECT_FALSE(Hint()->ActiveInHierarchy());
    EXPECT_EQ(Data().Prefs().GetInt(FirstBattleGuide::kShownKey), 1);
    Battle(0, 0);
    EXPECT_FALSE(Hint()->ActiveInHierarchy()) << "the next battle";
}

// The Skip takes no drop or tap meant for anything else: on every chapter's board, on a
// phone's screen, a tall one and a wide window, it lies clear of every slot, card and button.
TEST_F(GuideInBattle, TheSkipLiesClearOfEverythingElseThatTakesATouchOnEveryChaptersBoard) {
    for (int chapter = 0; chapter < DataManager::kChapterCount; ++chapter)
        for (const Vector2 size : {Vector2{540, 960}, Vector2{1080, 2400}, Vector2{1920, 1080}}) {
            SCOPED_TRACE("chapter " + std::to_string(chapter + 1) + " at " +
                         std::to_string(static_cast<int>(size.x)) + "x" +
                         std::to_string(static_cast<int>(size.y)));
            engine.SetScreenSize(size);
            FirstBattleGuide::Replay();
            Battle(chapter, 0);
            const GameObject* skip = engine.Find(std::string(kHint) + "/SkipBtn");
            ASSERT_TRUE(skip != nullptr && skip->ActiveInHierarchy());
            const Rect mine = Screen(*skip);
            const Vector2 screen = engine.ScreenSize();
            EXPECT_TRUE(mine.minX >= 0 && mine.minY >= 0 && mine.maxX <= screen.x &&
                        mine.maxY <= screen.y);
            int looked = 0;
            for (Component* c : engine.Tree().AllComponents()) {
                const auto* col = dynamic_cast<const Collider2D*>(c);
                // A rock's wall is a body in the enemies' way; a touch on it does nothing.
                if (col == nullptr || !col->IsActiveAndEnabled() || &col->Owner() == skip ||
                    col->Owner().Tag() == "Wall")
                    continue;
                const std::optional<Rect> box = ScreenPlace::ScreenBox(engine, col->Owner());
                if (!box)
                    continue;
                ++looked;
                const bool apart = box->maxX <= mine.minX || mine.maxX <= box->minX ||
                                   box->maxY <= mine.minY || mine.maxY <= box->minY;
                EXPECT_TRUE(apart) << col->Owner().Path() << " under the Skip";
            }
            EXPECT_GT(looked, 20) << "the board's slots and the hand";
        }
}

} // namespace
} // namespace mk::test
