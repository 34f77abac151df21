// Elixir and coins, and the labels that show them.
#include "DataTestSupport.h"

#include "data/BaseLabel.h"
#include "data/UIManager.h"
#include "platform/ui/Label.h"

namespace mk::test {
namespace {

class ResourcesTest : public DataTest {
protected:
    // The labels are built before StartUp() runs. They still read "-" in a test that changes no
    // amount, so starting up writes neither of them.
    ResourcesTest() {
        engine.CreateObject("UIManager")->AddComponent<UIManager>();
        elixirLabel = Bound("Elixir", UIState::Elixir);
        coinLabel = Bound("Coin", UIState::Coin);
        StartUp();
    }
    Label* Bound(const char* name, UIState state) {
        GameObject* o = engine.CreateObject(name);
        Label* label = o->AddComponent<Label>();
        // The dash is no amount, so a label that was not written can be told from one that shows
        // 0.
        label->SetText("-");
        o->AddComponent<BaseLabel>()->uiState = state;
        return label;
    }

    Label* elixirLabel = nullptr;
    Label* coinLabel = nullptr;
};

TEST_F(ResourcesTest, CoinsAreStoredAndShownWhole) {
    EXPECT_EQ(dm->GetResources(ResourceEnum::Coin), 0.0f);
    dm->SetResources(ResourceEnum::Coin, 100);
    EXPECT_EQ(dm->GetResources(ResourceEnum::Coin), 100.0f);
    EXPECT_EQ(store.KindOf("Coin"), PrefsKind::Float);
    EXPECT_EQ(store.GetFloat("Coin"), 100.0f);
    EXPECT_EQ(coinLabel->Text(), "100");
    // The second argument is added to the balance and does not replace it: 100 and then -30 leaves
    // 70.
    dm->SetResources(ResourceEnum::Coin, -30);
    EXPECT_EQ(coinLabel->Text(), "70");
    EXPECT_EQ(elixirLabel->Text(), "-");
}

TEST_F(ResourcesTest, ElixirShowsItsWholePart) {
    dm->ResourcesReset(ResourceEnum::Elixir);
    EXPECT_EQ(elixirLabel->Text(), "10");
    // 10 - 3.5 is 6.5, which a float holds exactly, so the compare below can be exact. The label
    // cuts it to 6.
    dm->SetResources(ResourceEnum::Elixir, -3.5f);
    EXPECT_EQ(dm->elixir, 6.5f);
    EXPECT_EQ(elixirLabel->Text(), "6");
    EXPECT_FALSE(store.HasKey("Elixir")) << "elixir lives in memory only";
    dm->SetResources(ResourceEnum::Elixir, -7);
    EXPECT_EQ(elixirLabel->Text(), "0") << "-0.5 cuts towards zero";
    // Starting from 3 shows that a reset overwrites the amount, since adding 10 would give 13.
    dm->elixir = 3;
    dm->ResourcesReset(ResourceEnum::Elixir);
    EXPECT_EQ(dm->GetResources(ResourceEnum::Elixir), 10.0f) << "every battle starts at 10";
}

TEST_F(ResourcesTest, OtherNamesChangeNothing) {
    dm->elixir = 4;
    dm->SetResources(ResourceEnum::MainHome, 5);
    dm->SetResources(ResourceEnum::bullet1, 5);
    // Resetting Coin stores nothing, not even a zero, so the key is still missing at the end.
    dm->ResourcesReset(ResourceEnum::Coin);
    EXPECT_EQ(dm->elixir, 4.0f);
    EXPECT_EQ(dm->Coin(), 0.0f);
    EXPECT_EQ(dm->GetResources(ResourceEnum::bullet1), 0.0f);
    EXPECT_EQ(elixirLabel->Text(), "-");
    EXPECT_EQ(coinLabel->Text(), "-");
    EXPECT_FALSE(store.HasKey("Coin"));
}

TEST_F(ResourcesTest, StageClearPaysAndShowsTheCoins) {
    // The balance starts at 0, so the 100 on the label is the payment itself.
    dm->StageClear();
    EXPECT_EQ(coinLabel->Text(), "100");
}

} // namespace
} // namespace mk::test
