/*
 * Drives a popup manager through opening, replacing, closing and pausing, and checks what is
 * visible after each step. A request goes through SetPopUpState or a button's tap; the popup's
 * tween then plays in either direction, and the root is deactivated only when a close has run out.
 * The dimmed background and the game clock follow the same requests but change at once on a back
 * action. Tests therefore look both right after a call and again after Settle, which lets the
 * animation finish.
 */
#include "data/PopUpManager.h"
#include "battle/PauseBtn.h"
#include "battle/SeletBtn.h"
#include "data/BackBg.h"
#include "data/GameEnums.h"
#include "platform/EngineHarness.h"
#include "platform/ui/TweenScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace mk::test {
namespace {

// Four popup roots (inactive, as a scene authors them) with a 0.25 s opening tween each, and
// the dimmed background, under one manager that has started.
class PopUpManagerTest : public EngineHarness {
protected:
    static constexpr float kTweenSeconds = 0.25f;

    PopUpManagerTest() {
        GameObject* back = engine.CreateObject("BackBG");
        back->SetActive(false);
        back->AddComponent<BackBg>();
        GameObject* host = engine.CreateObject("PopUpManager");
        manager = host->AddComponent<PopUpManager>();
        // The background and the roots must be in place before the frame at the end, which starts
        // the manager; after it, bts holds one entry for each of the four roots.
        manager->backBG = back;
        for (int i = 0; i < 4; ++i) {
            GameObject* root = engine.CreateObject("Pop" + std::to_string(i));
            auto* tween = root->AddComponent<TweenScale>();
            tween->from = Vector3{0, 0, 0};
            tween->to = Vector3::One();
            tween->duration = kTweenSeconds;
            root->SetActive(false);
            manager->popupScale.emplace_back(root);
            roots.push_back(root);
        }
        Frames(1);
    }

    // This reads the active flag and not the scale, so a popup that is still shrinking counts as
    // shown.
    bool Shown(int idx) const { return roots[idx]->ActiveSelf(); }
    bool BackShown() const { return manager->backBG->ActiveSelf(); }
    // Twice the tween's length, 0.5 s, leaves room for the deactivation that follows the end of a
    // close.
    void Settle() { Seconds(kTweenSeconds * 2); }

    PopUpManager* manager = nullptr;
    std::vector<GameObject*> roots;
};

TEST_F(PopUpManagerTest, OpensOnePopupAtATime) {
    EXPECT_EQ(manager->openPopNum, -1);
    ASSERT_EQ(manager->bts.size(), 4u);

    // -1 stood for "none opened yet", so this first opening has no earlier popup to close.
    manager->SetPopUpState(1, true);
    Settle();
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(BackShown());
    EXPECT_FLOAT_EQ(roots[1]->LocalScale().x, 1);

    manager->SetPopUpState(2, true);
    // The first one plays its close and stays up until it ends.
    EXPECT_TRUE(Shown(1));
    Settle();
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_TRUE(BackShown());
    EXPECT_EQ(manager->openPopNum, 2);
}

TEST_F(PopUpManagerTest, ReopeningTheOpenPopupRestartsItAndKeepsItUp) {
    manager->SetPopUpState(2, true);
    Settle();
    manager->SetPopUpState(2, true);
    // Checked without a frame in between: the restart puts the scale back to the tween's start
    // value, 0, within the call itself.
    EXPECT_FLOAT_EQ(roots[2]->LocalScale().x, 0); // from the beginning again
    Settle();
    EXPECT_TRUE(Shown(2));
    EXPECT_TRUE(BackShown());
    EXPECT_FLOAT_EQ(roots[2]->LocalScale().x, 1);
    // A close still deactivates it afterwards: the deactivation was only held back.
    manager->ClickBackButton();
    Settle();
    EXPECT_FALSE(Shown(2));
}

TEST_F(PopUpManagerTest, BackBeforeAnyPopupOnlyRestartsTheClock) {
    engine.GetTime().timeScale = 0;
    // The index is still -1 here, so a back action must not use it to look up a popup.
    manager->ClickBackButton();
    EXPECT_EQ(engine.GetTime().timeScale, 1);
    EXPECT_EQ(manager->openPopNum, -1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Shown(i)) << i;
    }
    EXPECT_FALSE(BackShown());
}

TEST_F(PopUpManagerTest, BackClosesAtOnceForTheBackgroundAndAgainChangesNothing) {
    manager->SetPopUpState(3, true);
    Settle();
    manager->ClickBackButton();
    EXPECT_FALSE(BackShown()); // does not wait for the animation
    EXPECT_TRUE(Shown(3));
    Settle();
    EXPECT_FALSE(Shown(3));

    // The index still says 3 although that popup is closed, so a second back action must not take
    // it for an open one and bring it up again.
    manager->ClickBackButton();
    Settle();
    EXPECT_FALSE(Shown(3));
    EXPECT_FALSE(BackShown());
    EXPECT_EQ(manager->openPopNum, 3); // closing keeps the index
}

TEST_F(PopUpManagerTest, OpenDuringCloseGoesStraightBackToOpening) {
    manager->SetPopUpState(1, true);
    Settle();
    manager->SetPopUpState(1, false);
    Frames(3);
    // The close is only three frames old. Opening must call off its pending deactivation, or the
    // popup would vanish during Settle.
    manager->SetPopUpState(1, true);
    Settle();
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(BackShown());
}

TEST_F(PopUpManagerTest, PauseStopsTheClockUntilBackOrAnotherPopup) {
    GameObject* pause = engine.CreateObject("Pause");
    auto* button = pause->AddComponent<PauseBtn>();
    Frames(1);

    button->OnTap();
    // QuitPop is number 3, which is why the popup's own state is read from roots[3] below.
    EXPECT_EQ(manager->openPopNum, static_cast<int>(IngamePop::QuitPop));
    EXPECT_EQ(engine.GetTime().timeScale, 0);
    Settle(); // popups animate on real time while paused
    EXPECT_FLOAT_EQ(roots[3]->LocalScale().x, 1);

    // A tap on the dimmed background is a back action.
    manager->backBG->GetComponent<BackBg>()->OnTap();
    EXPECT_EQ(engine.GetTime().timeScale, 1);
    Settle();
    EXPECT_FALSE(Shown(3));

    button->OnTap();
    // The clock is stopped again by the second tap; this time opening another popup, not a back
    // action, has to restart it.
    manager->SetPopUpState(static_cast<int>(IngamePop::ClearResultPop), true);
    EXPECT_EQ(engine.GetTime().timeScale, 1);
}

TEST_F(PopUpManagerTest, HomeSelectionChoosesItsHomeAndClosesTheOpeningPopup) {
    manager->SetPopUpState(static_cast<int>(IngamePop::CommonPop), true);
    Settle();
    GameObject* object = engine.CreateObject("Select");
    auto* select = object->AddComponent<SeletBtn>();
    select->myIdx = 2;
    int chosen = -1;
    // The callback writes to a local by reference, so the button may be tapped only while this
    // test runs. Starting from -1 shows that the 2 came from the tap.
    select->setHome = [&chosen](int idx) { chosen = idx; };

    select->OnTap();
    Settle();
    EXPECT_EQ(chosen, 2);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(BackShown());
}

TEST_F(PopUpManagerTest, TheNewestManagerHoldsThePlaceUntilItDies) {
    GameObject* second = engine.CreateObject("Second");
    auto* newer = second->AddComponent<PopUpManager>();
    EXPECT_EQ(PopUpManager::instance, newer);
    engine.Destroy(second);
    Frames(1);
    // The fixture's older manager is still alive, yet it does not get the place back: the instance
    // stays null until another manager is made.
    EXPECT_EQ(PopUpManager::instance, nullptr);
}

} // namespace
} // namespace mk::test
