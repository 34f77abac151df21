// The counting coin label: the amount given is taken at once, the shown number counts up to
// it in its time and never past it; a smaller amount, the first one and a text show at once.
#include "data/CountingLabel.h"
#include "data/CoinFly.h"
#include "data/UIManager.h"
#include "platform/EngineHarness.h"
#include "platform/ui/Label.h"

namespace mk::test {
namespace {

class CountingLabelTest : public EngineHarness {
protected:
    CountingLabelTest() {
        engine.CreateObject("UIManager")->AddComponent<UIManager>();
        GameObject* o = engine.CreateObject("Coin");
        label = o->AddComponent<Label>();
        counter = o->AddComponent<CountingLabel>();
        counter->uiState = UIState::Coin;
        Frames(1);
        Give("100");
    }
    void Give(std::string_view text) { UIManager::instance->SetLabel(UIState::Coin, text, true); }
    // Runs frames until the count ends (or `most` seconds), checking every frame that the shown
    // amount only rises and never passes the amount given; the seconds it took.
    float CountToTheEnd(float most = 3) {
        float seconds = 0;
        double last = counter->Shown();
        while (counter->IsCounting() && seconds < most) {
            Frames(1);
            seconds += 1.0f / 60;
            EXPECT_LE(counter->Shown(), counter->Real()) << "at " << seconds << " s";
            EXPECT_GE(counter->Shown(), last) << "at " << seconds << " s";
            last = counter->Shown();
        }
        return seconds;
    }

    Label* label = nullptr;
    CountingLabel* counter = nullptr;
};

TEST_F(CountingLabelTest, TheFirstAmountShowsAtOnceAndALargerOneCountsUpInItsTime) {
    EXPECT_EQ(label->Text(), "100") << "the first amount of a scene";
    EXPECT_FALSE(counter->IsCounting());

    Give("600");
    EXPECT_EQ(counter->Real(), 600) << "the amount given is taken at once";
    EXPECT_EQ(label->Text(), "100") << "only the shown number lags";
    Frames(30);
    EXPECT_GT(counter->Shown(), 100);
    EXPECT_LT(counter->Shown(), 600);
    const float took = CountToTheEnd() + 0.5f;
    EXPECT_NEAR(took, CountingLabel::kLeadSeconds + CountingLabel::kCountSeconds, 0.05f);
    EXPECT_EQ(label->Text(), "600");
    EXPECT_EQ(counter->Shown(), 600);
}

TEST_F(CountingLabelTest, ASmallerAmountOrATextShowsAtOnce) {
    struct Case {
        const char* given;
        const char* shown;
    };
    const Case cases[] = {{"40", "40"}, {"-60", "-60"}, {"PAUSED", "PAUSED"}, {"", "PAUSED"}};
    for (const Case& c : cases) {
        Give(c.given);
        EXPECT_FALSE(counter->IsCounting()) << c.given;
        EXPECT_EQ(label->Text(), c.shown) << c.given;
    }
}

TEST_F(CountingLabelTest, AnAmountGivenMidCountCarriesOnFromTheShownNumberNeverPastIt) {
    Give("1000");
    Seconds(CountingLabel::kLeadSeconds + CountingLabel::kCountSeconds / 2);
    const double halfway = counter->Shown();
    ASSERT_GT(halfway, 300);
    ASSERT_LT(halfway, 1000);
    // Spent mid-count to below what shows: the new amount at once.
    Give("300");
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(label->Text(), "300");
    // Earned again: on from there, up to the newest amount.
    Give("2000");
    const float took = CountToTheEnd();
    EXPECT_LE(took, CountingLabel::kLeadSeconds + CountingLabel::kCountSeconds + 0.05f);
    EXPECT_EQ(label->Text(), "2000");
}

TEST_F(CountingLabelTest, AnAmountEarnedAwayCountsInFromWhereThePlayerLeftIt) {
    Give("350");
    Seconds(2);
    counter->CountFrom(250);
    EXPECT_EQ(label->Text(), "250");
    EXPECT_EQ(counter->Real(), 350);
    CountToTheEnd();
    EXPECT_EQ(label->Text(), "350");
    // Never from above the amount: nothing to count.
    counter->CountFrom(400);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(label->Text(), "350");
}

TEST_F(CountingLabelTest, CoinsFlyToTheCounterAndAreGoneOnceLanded) {
    GameObject* icon = engine.CreateObject("Icon", &counter->Owner());
    icon->SetLocalPosition({-100, 0, 0});
    counter->icon = icon;
    CoinFly::ToCounter(UIState::Coin, {300, -500, 0}, CoinFly::CoinsFor(500));
    Frames(1);
    std::vector<CoinFly*> flying;
    for (const GameObject* root : engine.Tree().Roots())
        for (CoinFly* coin : root->GetComponentsInChildren<CoinFly>())
            flying.push_back(coin);
    ASSERT_EQ(static_cast<int>(flying.size()), CoinFly::CoinsFor(500));
    EXPECT_GT(CoinFly::CoinsFor(1000), CoinFly::CoinsFor(1));
    EXPECT_EQ(CoinFly::CoinsFor(1e9), CoinFly::kMostCoins);
    // The first one leaves at once and is at the icon as it lands.
    Ref<CoinFly> first(flying.front());
    while (first && first->Age() < CoinFly::kFlySeconds - 1.5f / 60)
        Frames(1);
    ASSERT_TRUE(first);
    const Vector3 at = first->Owner().Position();
    EXPECT_NEAR(at.x, -100, 20);
    EXPECT_NEAR(at.y, 0, 20);
    Seconds(CoinFly::kFlySeconds + CoinFly::kStagger * CoinFly::kMostCoins);
    int left = 0;
    for (const GameObject* root : engine.Tree().Roots())
        left += static_cast<int>(root->GetComponentsInChildren<CoinFly>().size());
    EXPECT_EQ(left, 0);
}

} // namespace
} // namespace mk::test
