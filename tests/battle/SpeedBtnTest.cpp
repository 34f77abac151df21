#include "battle/SpeedBtn.h"

#include "data/DataTestSupport.h"
#include "data/FloatText.h"
#include "platform/ui/Label.h"

namespace mk::test {
namespace {

class SpeedBtnTest : public DataTest {
protected:
    SpeedBtnTest() { StartUp(); }
    // A battle's speed button under a bar; returns the bar.
    GameObject* StartBattle() {
        GameObject* bar = engine.CreateObject("TopBar");
        engine.CreateObject("SpeedBtn", bar)->AddComponent<SpeedBtn>();
        Frame();
        return bar;
    }
    static std::vector<std::string> Notes(const GameObject& bar) {
        std::vector<std::string> texts;
        for (const FloatText* note : bar.GetComponentsInChildren<FloatText>())
            texts.push_back(note->Text()->Text());
        return texts;
    }
};

// A battle that starts at x2 (the player's last choice) says so; one at x1 says nothing.
TEST_F(SpeedBtnTest, ABattleThatStartsAtDoubleSpeedSaysSo) {
    GameObject* normal = StartBattle();
    EXPECT_TRUE(Notes(*normal).empty());
    EXPECT_EQ(engine.GetTime().gameSpeed, 1);

    store.SetInt(SpeedBtn::kGameSpeedKey, SpeedBtn::kFastSpeed);
    GameObject* fast = StartBattle();
    EXPECT_EQ(engine.GetTime().gameSpeed, 2);
    EXPECT_EQ(Notes(*fast), std::vector<std::string>{std::string(SpeedBtn::kFastSpeedNote)});
}

} // namespace
} // namespace mk::test
