#include "battle/BattleHints.h"

#include "battle/FirstBattleGuide.h"
#include "data/DataTestSupport.h"
#include "data/FloatText.h"
#include "platform/ui/Label.h"
#include "towers/BaseSlot.h"

namespace mk::test {
namespace {

class BattleHintsTest : public DataTest {
protected:
    BattleHintsTest() {
        StartUp();
        store.SetInt(FirstBattleGuide::kShownKey, 1); // the guide has done its work
        board = MakeSlot("IngameSlot");
        storage = MakeSlot("InvenSlot");
        storage->isInven = true;
        holder = engine.CreateObject("HintHolder");
        holder->AddComponent<BattleHints>();
        Frame();
    }
    BaseSlot* MakeSlot(std::string_view tag) {
        GameObject* o = engine.CreateObject("Slot");
        o->SetTag(tag);
        return o->AddComponent<BaseSlot>();
    }
    // Long enough for the hints to look at the board again.
    void Look() {
        for (int i = 0; i < 6; ++i)
            Frame(0.1f);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const FloatText* t : holder->GetComponentsInChildren<FloatText>())
            texts.push_back(t->Text()->Text());
        return texts;
    }
    BaseSlot* board = nullptr;
    BaseSlot* storage = nullptr;
    GameObject* holder = nullptr;
};

// The storage hint shows the first time every board slot is taken, once for good.
TEST_F(BattleHintsTest, TheStorageHintShowsOnceWhenTheBoardIsFull) {
    Look();
    EXPECT_TRUE(Shown().empty()) << "a free board slot: nothing to say";
    board->haveTower = true;
    Look();
    EXPECT_EQ(Shown(), std::vector<std::string>{std::string(BattleHints::kStorageText)});
    EXPECT_EQ(store.GetInt(BattleHints::kStorageKey), 1);
    for (int i = 0; i < 80; ++i)
        Frame(0.1f); // the line fades and goes
    EXPECT_TRUE(Shown().empty());
    Look();
    EXPECT_TRUE(Shown().empty()) << "said once";
}

} // namespace
} // namespace mk::test
