#include "battle/LostStageHint.h"

#include "data/DataTestSupport.h"
#include "data/FloatText.h"
#include "platform/ui/Label.h"

namespace mk::test {
namespace {

class LostStageHintTest : public DataTest {};

// The first lost stage says where to go from a wall; the next one says nothing more. A loss
// on the very first day, which has no earlier day to replay, says what to do on the board
// instead, once, and leaves the wall's line for the first loss further on.
TEST_F(LostStageHintTest, ShowsOverTheFirstLostStageOnly) {
    WriteStage(0, 0, OneWaveStage(2));
    WriteStage(0, 1, OneWaveStage(2));
    StartUp();
    struct Loss {
        int stage;
        std::string_view text; // empty: nothing shows
    };
    const Loss losses[] = {
        {0, LostStageHint::kFirstDayText}, {0, {}}, {1, LostStageHint::kText}, {1, {}}, {0, {}}};
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.stage);
        ASSERT_TRUE(dm->InitWaveData(loss.stage));
        GameObject* popup = engine.CreateObject("FailResultPop");
        EXPECT_EQ(LostStageHint::MaybeShow(*popup), !loss.text.empty());
        const std::vector<FloatText*> lines = popup->GetComponentsInChildren<FloatText>();
        if (loss.text.empty()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->Text()->Text(), loss.text);
    }
    EXPECT_EQ(store.GetInt(LostStageHint::kFirstDayShownKey), 1);
    EXPECT_EQ(store.GetInt(LostStageHint::kShownKey), 1);
}

} // namespace
} // namespace mk::test
