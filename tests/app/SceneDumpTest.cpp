#include "app/SceneDump.h"

#include "platform/core/DumpWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace mk {
namespace {

// The text scripts and bug reports read: one number format for every float, null for an
// endless interval, lists as arrays.
TEST(SceneDump, StateIsWrittenAsJsonWithOneNumberFormat) {
    DumpWriter state;
    state.Set("speedPer", 0.3f);
    state.Set("routeEnd", DumpValue::List{-687.876f, 12.5f});
    state.Set("GetSpeed", std::numeric_limits<float>::infinity());
    state.Set("deckTowerNum", std::vector<std::vector<int>>{{0, 1}, {2}});
    state.Set("target", nullptr);
    state.Set("mainHome", std::string("/Board/Home"));
    state.Set("homeFallen", false);
    EXPECT_EQ(SceneDump::State(state).dump(),
              R"({"GetSpeed":null,"deckTowerNum":[[0,1],[2]],"homeFallen":false,)"
              R"("mainHome":"/Board/Home","routeEnd":[-687.876,12.5],"speedPer":0.3,)"
              R"("target":null})");
}

} // namespace
} // namespace mk
