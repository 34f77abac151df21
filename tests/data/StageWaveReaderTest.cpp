/*
 * Builds stage texts from small pieces and checks the waves or the error StageWaveReader makes of
 * them. Group, Wave and Stage nest into one pretty-printed text, Edit damages a piece of it, and
 * OneLine strips the layout to show that line breaks do not matter to the result. Good texts go
 * through ReadOk, while bad ones go straight to ReadText, where a failure has to leave no waves
 * and an error that starts with the resource. Some expected errors name a line or an exact
 * spelling, so changing the layout the builders write also changes those expectations.
 */
#include "data/StageWaveReader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace mk {
namespace {

constexpr const char* kResource = "StageMode/1/Stage_1";

// A group with the eight members in declaration order; `type` is written as given.
std::string Group(int count, const std::string& type = "1", float hp = 40.0f) {
    // A group takes ten lines, which the expected line numbers depend on. std::to_string writes
    // six decimals, so a health of 40 appears as 40.000000, and edits to it have to search for
    // that spelling.
    return "{\n      \"myPath\": 0,\n      \"myType\": " + type +
           ",\n      \"hp\": " + std::to_string(hp) +
           ",\n      \"speed\": 1.5,\n      \"size\": 1.0,\n      \"myCount\": " +
           std::to_string(count) +
           ",\n      \"startDelay\": 0.5,\n      \"spawnInterval\": 1.0\n    }";
}

// The wave index is passed as text so that a test can write one that is not a number.
std::string Wave(const std::string& waveIdx, const std::vector<std::string>& groups) {
    std::string text =
        "{\n  \"StageIdx\": 0,\n  \"waveIdx\": " + waveIdx + ",\n  \"myWaveEnemys\": [\n    ";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The separator goes in front of every group but the first, so the list ends without a
        // trailing comma.
        text += (i ? ",\n    " : "") + groups[i];
    }
    return text + "\n  ]\n}";
}

std::string Stage(const std::vector<std::string>& waves) {
    std::string text = "{\n\"myChapterDatas\": [\n";
    for (std::size_t i = 0; i < waves.size(); ++i) {
        text += (i ? ",\n" : "") + waves[i];
    }
    return text + "\n]\n}";
}

// `text` with the first `from` replaced by `to`.
std::string Edit(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

std::string OneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The cast is needed because isspace is undefined for a negative char other than EOF.
        // Spaces inside quoted strings are removed as well, so this suits only texts whose strings
        // contain none.
        if (!std::isspace(static_cast<unsigned char>(c))) {
            out.push_back(c);
        }
    }
    return out;
}

StageWaveResult ReadOk(const std::string& text, int stage = 0) {
    StageWaveResult r = StageWaveReader::ReadText(text, kResource, stage);
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a result. The text is printed along with the error to show what was read.
    EXPECT_TRUE(r.Ok()) << r.error << "\n" << text;
    return r;
}

TEST(StageWaveReader, StagePathCountsFromOne) {
    EXPECT_EQ(StageWaveReader::StagePath(0, 0), "StageMode/1/Stage_1");
    EXPECT_EQ(StageWaveReader::StagePath(0, 4), "StageMode/1/Stage_5");
    // Both numbers are zero-based going in and one-based in the path, so chapter 2, stage 9
    // becomes 3 and 10.
    EXPECT_EQ(StageWaveReader::StagePath(2, 9), "StageMode/3/Stage_10");
}

TEST(StageWaveReader, ReadsEveryMemberOfAGroup) {
    // The values differ from one another where they can, so members read in the wrong order would
    // show. The interval is written 1e0 to cover a number with an exponent.
    const std::string text = OneLine(
        R"({"myChapterDatas":[{"StageIdx":0,"waveIdx":0,"myWaveEnemys":[{"myPath":2,"myType":9,)"
        R"("hp":40.5,"speed":1.5,"size":1.25,"myCount":6,"startDelay":0.5,"spawnInterval":1e0}]}]})");
    const StageWaveResult r = ReadOk(text, 4);
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(r.waves.size(), 1u);
    EXPECT_EQ(r.waves[0].StageIdx, 4) << "the selected stage, not the text's StageIdx";
    EXPECT_EQ(r.waves[0].waveIdx, 0);
    ASSERT_EQ(r.waves[0].myWaveEnemys.size(), 1u);
    const EnemyData& g = r.waves[0].myWaveEnemys[0];
    EXPECT_EQ(g.myPath, 2);
    EXPECT_EQ(g.myType, EnemyType::Tank);
    EXPECT_FLOAT_EQ(g.hp, 40.5f);
    EXPECT_FLOAT_EQ(g.speed, 1.5f);
    EXPECT_FLOAT_EQ(g.size, 1.25f);
    EXPECT_EQ(g.myCount, 6);
    EXPECT_FLOAT_EQ(g.startDelay, 0.5f);
    EXPECT_FLOAT_EQ(g.spawnInterval, 1.0f);
}

// The wave indices of the heads and the group counts of the waves that come out.
struct GroupingCase {
    const char* name;
    std::string text;
    std::vector<int> waveIdx;
    std::vector<std::size_t> groups;
};

TEST(StageWaveReader, GroupsJoinWavesByIndex) {
    // Neighbouring heads with the same index become one wave, so 0,0,1 gives two waves. In 0,1,0
    // the equal indices are not neighbours, and all three stay apart. A head without groups yields
    // no wave, and an index "x" reads as 0 and therefore joins the 0 that follows it. The number
    // given to Group is its enemy count and has no bearing on the joining.
    const GroupingCase cases[] = {
        {"two waves",
         Stage({Wave("0", {Group(6), Group(2)}), Wave("1", {Group(3)})}),
         {0, 1},
         {2, 1}},
        {"indices 0,0,1",
         Stage({Wave("0", {Group(1)}), Wave("0", {Group(2)}), Wave("1", {Group(3)})}),
         {0, 1},
         {2, 1}},
        {"indices 0,1,0",
         Stage({Wave("0", {Group(1)}), Wave("1", {Group(2)}), Wave("0", {Group(3)})}),
         {0, 1, 0},
         {1, 1, 1}},
        {"head without groups", Stage({Wave("0", {}), Wave("1", {Group(2), Group(2)})}), {1}, {2}},
        {"non-numeric waveIdx reads 0",
         Stage({Wave("3", {Group(1)}), Wave("\"x\"", {Group(1)}), Wave("0", {Group(1)})}),
         {3, 0},
         {1, 2}},
        {"final line feed", Stage({Wave("0", {Group(1)})}) + "\n", {0}, {1}},
    };
    for (const auto& c : cases) {
        // Both layouts of a text have to give the same waves.
        for (const std::string& text : {c.text, OneLine(c.text)}) {
            // The texts say StageIdx 0, so asking for stage 2 proves that the number comes from
            // the argument.
            const StageWaveResult r = ReadOk(text, 2);
            std::vector<int> idx;
            std::vector<std::size_t> groups;
            for (const WaveDataList& w : r.waves) {
                idx.push_back(w.waveIdx);
                groups.push_back(w.myWaveEnemys.size());
                EXPECT_EQ(w.StageIdx, 2) << c.name;
            }
            EXPECT_EQ(idx, c.waveIdx) << c.name;
            EXPECT_EQ(groups, c.groups) << c.name;
        }
    }
}

TEST(StageWaveReader, OneLineAndPrettyPrintedGiveTheSameWaves) {
    const std::string pretty = Stage(
        {Wave("0", {Group(6, "1", 40.0f), Group(2, "7", 90.0f)}), Wave("1", {Group(4, "8")})});
    const StageWaveResult a = ReadOk(pretty);
    const StageWaveResult b = ReadOk(OneLine(pretty));
    // The sizes are asserted first, because the loops use the indices of one result to read the
    // other.
    ASSERT_EQ(a.waves.size(), b.waves.size());
    for (std::size_t w = 0; w < a.waves.size(); ++w) {
        ASSERT_EQ(a.waves[w].myWaveEnemys.size(), b.waves[w].myWaveEnemys.size());
        for (std::size_t g = 0; g < a.waves[w].myWaveEnemys.size(); ++g) {
            const EnemyData& x = a.waves[w].myWaveEnemys[g];
            const EnemyData& y = b.waves[w].myWaveEnemys[g];
            EXPECT_EQ(x.myType, y.myType);
            // Both readings start from the same digits, so the floats can be compared exactly.
            EXPECT_EQ(x.hp, y.hp);
            EXPECT_EQ(x.myCount, y.myCount);
            EXPECT_EQ(x.spawnInterval, y.spawnInterval);
        }
    }
    // Two readings could agree and both be wrong, so one group is also checked against the values
    // written above.
    EXPECT_EQ(a.waves[0].myWaveEnemys[1].myType, EnemyType::Shield);
    EXPECT_FLOAT_EQ(a.waves[0].myWaveEnemys[1].hp, 90.0f);
}

struct FaultCase {
    const char* name;
    std::string text;
    std::string errorFragment;
};

TEST(StageWaveReader, MalformedTextsFailWithTheResourceAndTheFault) {
    const std::string shortGroup =
        "{\"myChapterDatas\":[{\"StageIdx\":0,\"waveIdx\":0,\"myWaveEnemys\":[\n"
        "{\"myPath\":0,\"myType\":1,\"hp\":40.0,\"speed\":1.5,\"size\":1.0,\"myCount\":6,"
        "\"startDelay\":0.5";
    // A member counts as two pieces, its name and its value, so eight members make 16, one missing
    // makes 14 and one too many makes 18. The error quotes the type as it was written, so "Red"
    // appears with its own quotes inside the added ones, and a byte that is not readable text is
    // shown as an escape. A count of 0 is accepted in a group, but a wave in which all counts are
    // 0 is refused.
    const FaultCase cases[] = {
        {"short group", shortGroup, "line 2: enemy group 1: it has 14 pieces, 16 are needed"},
        {"short head", "{\"StageIdx\":0}", "wave head 1 has 3 pieces, 4 are needed"},
        {"type not an integer", Stage({Wave("0", {Group(1), Group(1, "\"Red\"")})}),
         "enemy group 2: myType \"\"Red\"\" is not an enemy type number 0 to 12"},
        {"type out of range", Stage({Wave("0", {Group(1, "13")})}), "myType \"13\""},
        {"type with a broken letter", Stage({Wave("0", {Group(1, "\xFF")})}),
         "myType \"\\xFF\" is not"},
        {"no group", Stage({Wave("0", {})}), "no enemy group"},
        {"not a stage text", "hello", "no enemy group"},
        {"group missing a member before another group",
         Stage({Wave("0", {Edit(Group(1), ",\n      \"size\": 1.0", ""), Group(2)})}),
         "enemy group 1: it has 14 pieces, 16 are needed"},
        {"group missing a member before the next wave",
         Stage({Wave("0", {Edit(Group(1), "\"hp\": 40.000000,", "")}), Wave("1", {Group(2)})}),
         "enemy group 1: it has 14 pieces"},
        {"group with a member too many",
         Stage({Wave("0", {Edit(Group(1), "\"size\"", "\"extra\": 1, \"size\"")})}),
         "enemy group 1: it has 18 pieces"},
        {"wave without enemies", Stage({Wave("0", {Group(2)}), Wave("1", {Group(0), Group(0)})}),
         "wave 2 (waveIdx 1) spawns no enemy"},
    };
    for (const auto& c : cases) {
        const StageWaveResult r = StageWaveReader::ReadText(c.text, kResource, 0);
        EXPECT_FALSE(r.Ok()) << c.name;
        EXPECT_TRUE(r.waves.empty()) << c.name << ": a failed read keeps no waves";
        // Finding the prefix at position 0 proves that the error starts with the resource.
        EXPECT_EQ(r.error.rfind(std::string(kResource) + ": ", 0), 0u) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << c.name << ": " << r.error;
    }
}

// Values that would make a battle that never ends (or never starts) are refused as they are
// read, naming the stage's resource, the line, the wave, the group and the field.
TEST(StageWaveReader, ValuesOutOfRangeAreNamedByWaveGroupAndField) {
    const std::string one = Group(1);
    // The change goes into the second group of the second wave, so an error that names the first
    // of either would be caught. The index 4 differs from the position 2, which keeps the two
    // numbers in the message apart.
    const auto with = [&](const std::string& from, const std::string& to) {
        return Stage({Wave("0", {Group(1)}), Wave("4", {Group(2), Edit(one, from, to)})});
    };
    const std::string at = "wave 2 (waveIdx 4), enemy group 2: ";
    const FaultCase cases[] = {
        {"negative speed", with("\"speed\": 1.5", "\"speed\": -1"),
         at + "speed -1 must be above 0"},
        {"no speed", with("\"speed\": 1.5", "\"speed\": 0"), at + "speed 0 must be above 0"},
        {"speed that does not read", with("\"speed\": 1.5", "\"speed\": fast"),
         at + "speed 0 must be above 0"},
        {"speed past any board", with("\"speed\": 1.5", "\"speed\": 3e38"),
         "must be above 0 and at most 100000"},
        {"no health", with("\"hp\": 40.000000", "\"hp\": 0"), at + "hp 0 must be above 0"},
        {"negative count", with("\"myCount\": 1", "\"myCount\": -3"),
         at + "myCount -3 must be from 0 to 1000"},
        {"delay of a lifetime", with("\"startDelay\": 0.5", "\"startDelay\": 3e38"),
         "startDelay 300000000000000000000000000000000000000 must be from 0 to 3600 seconds"},
        {"negative delay", with("\"startDelay\": 0.5", "\"startDelay\": -1"),
         at + "startDelay -1 must be from 0 to 3600 seconds"},
        {"interval over an hour", with("\"spawnInterval\": 1.0", "\"spawnInterval\": 3600.5"),
         at + "spawnInterval 3600.5 must be from 0 to 3600 seconds"},
        {"wave past the enemy cap", Stage({Wave("0", {Group(600), Group(401)})}),
         "line 17: wave 1 (waveIdx 0) spawns more than 1000 enemies"},
    };
    for (const auto& c : cases) {
        const StageWaveResult r = StageWaveReader::ReadText(c.text, kResource, 0);
        EXPECT_FALSE(r.Ok()) << c.name;
        EXPECT_TRUE(r.waves.empty()) << c.name;
        // These errors also have to give a line right after the resource.
        EXPECT_EQ(r.error.rfind(std::string(kResource) + ": line ", 0), 0u)
            << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << c.name << ": " << r.error;
    }
    // The edges read; a wave of more waves than the cap does not.
    EXPECT_TRUE(ReadOk(Stage({Wave("0", {Group(600), Group(400)})})).Ok());
    // 3600 is still accepted, where the 3600.5 above was not.
    EXPECT_TRUE(ReadOk(with("\"spawnInterval\": 1.0", "\"spawnInterval\": 3600")).Ok());
    std::vector<std::string> waves;
    // The loop runs up to and including kMaxWaves, which makes one wave too many. The indices all
    // differ, because neighbours with equal ones would be joined and stay under the cap.
    for (int i = 0; i <= StageWaveReader::kMaxWaves; ++i)
        waves.push_back(Wave(std::to_string(i), {Group(1)}));
    const StageWaveResult many = StageWaveReader::ReadText(Stage(waves), kResource, 0);
    EXPECT_NE(many.error.find("more than 100 waves"), std::string::npos) << many.error;
    // Without the last wave the text holds exactly kMaxWaves, which has to read.
    waves.pop_back();
    EXPECT_TRUE(ReadOk(Stage(waves)).Ok());
}

TEST(StageWaveReader, MissingResourceIsReported) {
    const StageWaveResult r = StageWaveReader::Read(std::nullopt, "StageMode/4/Stage_1", 0);
    // The whole message is compared, since without a text there is no line to name.
    EXPECT_EQ(r.error, "StageMode/4/Stage_1: no such resource");
    EXPECT_TRUE(r.waves.empty());
}

} // namespace
} // namespace mk
