#include "battle/LostStageHint.h"

#include "data/DataTestSupport.h"
#include "data/FloatText.h"
#include "platform/ui/Label.h"

namespace mk::test {
namespace {

class LostStageHintTest : public DataTest {};

// The first lost stage says where to go from a wall; the next one says nothing more.
TEST_F(LostStageHintTest, ShowsOverTheFirstLostStageOnly) {
    StartUp();
    GameObject* popup = engine.CreateObject("FailResultPop");
    EXPECT_TRUE(LostStageHint::MaybeShow(*popup));
    const std::vector<FloatText*> lines = popup->GetComponentsInChildren<FloatText>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Text()->Text(), LostStageHint::kText);
    EXPECT_EQ(store.GetInt(LostStageHint::kShownKey), 1);

    GameObject* next = engine.CreateObject("FailResultPop");
    EXPECT_FALSE(LostStageHint::MaybeShow(*next));
    EXPECT_TRUE(next->GetComponentsInChildren<FloatText>().empty());
}

} // namespace
} // namespace mk::test
