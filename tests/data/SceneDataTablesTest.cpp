/*
 * Feeds JSON text to SceneDataTables::Read and checks either the typed tables or the error that
 * comes back. One complete text, kTables, is read as it stands and is also the base for the
 * faults: Edit swaps one piece of it, so an edited case differs from a readable text in a single
 * place. Edit searches for literal text, so the spelling, spacing and numbers in kTables are tied
 * to the edits and to the expected values, and have to change together with them.
 */
#include "data/SceneDataTables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mk {
namespace {

// The key designerNote belongs to no table. It shows that unknown keys are passed over, and gives
// the nesting tests a value they can replace without touching a real table.
const std::string kTables = R"({
  "StageCount": [10, 8, 12],
  "cameraMaxSize": [1000, 1250, 1500],
  "mapSize": [{"x": 8, "y": 12}, {"x": 10, "y": 14}, {"x": 12, "y": 16}],
  "needTowerCount": [1, 2, 3],
  "pattern2_TowerNum": [0, 5, 5],
  "towerBottomName": ["Stand", "Wall", "Plinth"],
  "baseTowerData": {"hp": 20, "power": 3},
  "clearReward": [100, 300, 600],
  "clearRewardStep": [20, 30, 40],
  "replayRewardPercent": [40],
  "designerNote": "ignored"
})";

// kTables with the text `from` replaced by `to`.
std::string Edit(const std::string& from, const std::string& to) {
    std::string text = kTables;
    const auto at = text.find(from);
    // If the text is not found, this names it before replace() throws std::out_of_range for a
    // position of npos. Only the first match is replaced.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(SceneDataTables, ReadsEveryTable) {
    const SceneDataResult r = SceneDataTables::Read(kTables);
    ASSERT_TRUE(r.Ok()) << r.error;
    const SceneDataTables& t = r.tables;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(t.StageCount, (std::vector<int>{10, 8, 12}));
    EXPECT_EQ(t.cameraMaxSize, (std::vector<int>{1000, 1250, 1500}));
    ASSERT_EQ(t.mapSize.size(), 3u);
    EXPECT_EQ(t.mapSize[1].x, 10);
    EXPECT_EQ(t.mapSize[1].y, 14);
    EXPECT_EQ(t.needTowerCount, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.pattern2_TowerNum, (std::vector<int>{0, 5, 5}));
    EXPECT_EQ(t.towerBottomName, (std::vector<std::string>{"Stand", "Wall", "Plinth"}));
    EXPECT_FLOAT_EQ(t.baseTowerData.hp, 20.0f);
    EXPECT_FLOAT_EQ(t.baseTowerData.power, 3.0f);
    EXPECT_EQ(t.stageRewards.clearReward, (std::vector<int>{100, 300, 600}));
    EXPECT_EQ(t.stageRewards.clearRewardStep, (std::vector<int>{20, 30, 40}));
    // The text holds a list with one entry, which is read into a plain int.
    EXPECT_EQ(t.stageRewards.replayRewardPercent, 40);
}

struct FaultCase {
    const char* name;
    // An empty optional stands for a resource that does not exist, which is a different fault from
    // a text that does not parse.
    std::optional<std::string> text;
    const char* errorFragment;
};

TEST(SceneDataTables, NestingAtTheLimitStillReads) {
    // Brackets inside a string do not count.
    const std::string deep = std::string(30, '[') + std::string(30, ']');
    // The outer object and the one put in here are two levels, so 30 brackets reach exactly 32.
    const SceneDataResult r = SceneDataTables::Read(Edit(
        "\"ignored\"", "{\"a\": " + deep + ", \"b\": \"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"}"));
    EXPECT_TRUE(r.Ok()) << r.error;
}

TEST(SceneDataTables, MalformedTablesNameTheFault) {
    const FaultCase cases[] = {
        {"no resource", std::nullopt, "no such resource"},
        {"not JSON", Edit("[10, 8, 12]", "[10, 8, 12"), "not readable JSON: parse error at line 3"},
        {"not an object", std::string("[1, 2]"), "not a JSON object"},
        {"two chapters", Edit("[10, 8, 12]", "[10, 8]"), "StageCount has 2 entries, 3 needed"},
        {"missing table", Edit("\"cameraMaxSize\"", "\"cameraMax\""), "cameraMaxSize is missing"},
        {"fraction in a count", Edit("[10, 8, 12]", "[10, 8.5, 12]"), "StageCount[1] is 8.5"},
        {"zero stages", Edit("[10, 8, 12]", "[10, 0, 12]"), "StageCount[1] is 0"},
        {"map without height", Edit("{\"x\": 10, \"y\": 14}", "{\"x\": 10}"), "mapSize[1].y"},
        {"no levels", Edit("[1, 2, 3]", "[]"), "needTowerCount has 0 entries, at least 1 needed"},
        {"negative tower", Edit("[0, 5, 5]", "[0, -5]"), "pattern2_TowerNum[1] is -5"},
        {"two bottom names", Edit("\"Stand\", ", ""), "towerBottomName has 2 entries, 3 needed"},
        {"empty bottom name", Edit("\"Wall\"", "\"\""), "towerBottomName[1]"},
        {"home without power", Edit(", \"power\": 3", ""), "baseTowerData.power is missing"},
        {"reward for two chapters", Edit("[100, 300, 600]", "[100, 300]"), "clearReward"},
        {"replay paying more than a first clear", Edit("[40]", "[140]"),
         "replayRewardPercent must be at most 100"},
        {"home without health", Edit("\"hp\": 20", "\"hp\": 0"), "hp above 0"},
        {"number beyond double", Edit("\"hp\": 20", "\"hp\": 1e999"),
         "not readable JSON: number overflow parsing '1e999'"},
        {"number beyond float", Edit("\"hp\": 20", "\"hp\": 1e300"), "hp and power of at most"},
        {"nested too deep", Edit("\"ignored\"", std::string(33, '[') + std::string(33, ']')),
         "nested more than 32 deep"},
    };
    for (const auto& c : cases) {
        const SceneDataResult r = SceneDataTables::Read(c.text, "SceneData");
        EXPECT_FALSE(r.Ok()) << c.name;
        // rfind with position 0 can match only at the start, so this checks that the error begins
        // with the resource name.
        EXPECT_EQ(r.error.rfind("SceneData: ", 0), 0u) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << c.name << ": " << r.error;
    }
}

} // namespace
} // namespace mk
