// The game's own data as committed under resources/: it must read, and keep the rules the
// rest of the game relies on.
#include "data/SceneDataTables.h"
#include "data/StageWaveReader.h"
#include "data/TowerTableReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace mk {
namespace {

std::optional<std::string> Resource(const std::string& file) {
    std::ifstream in(std::string(MERGEKEEP_SOURCE_DIR) + "/resources/" + file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameContent : public testing::Test {
protected:
    void SetUp() override {
        const TowerTableResult towerTable = TowerTableReader::Read(Resource("TowerData.csv"));
        ASSERT_TRUE(towerTable.Ok()) << towerTable.error;
        towers = towerTable.rows;
        const SceneDataResult scene = SceneDataTables::Read(Resource("SceneData.json"));
        ASSERT_TRUE(scene.Ok()) << scene.error;
        tables = scene.tables;
    }

    std::vector<TowerData> towers;
    SceneDataTables tables;
};

TEST_F(GameContent, TowerTableKeepsItsRules) {
    ASSERT_EQ(towers.size(), 12u);
    for (std::size_t k = 0; k < towers.size(); ++k) {
        const TowerData& td = towers[k];
        EXPECT_EQ(td.number, static_cast<int>(k)) << "row position and number must agree";
        EXPECT_GT(td.cost, 0) << k;
        EXPECT_GT(td.hp, 0.0f) << k;
        // Defence cards show no range, so exactly the towers without reach are Defence.
        EXPECT_EQ(td.towerClass == TowerClass::Defence, td.range == 0) << k;
    }
    for (const int attacker : {0, 1, 2, 3, 5, 6}) {
        EXPECT_EQ(towers[attacker].towerClass, TowerClass::Attack) << attacker;
        EXPECT_GT(towers[attacker].power, 0.0f) << attacker;
    }
    for (const int support : {7, 8, 9}) {
        EXPECT_EQ(towers[support].towerClass, TowerClass::Support) << support;
    }
    EXPECT_GT(towers[3].range, towers[0].range) << "the bow reaches furthest";
}

TEST_F(GameContent, SceneTablesFitTheTowers) {
    for (const int num : tables.pattern2_TowerNum) {
        EXPECT_LT(num, static_cast<int>(towers.size())) << num;
    }
    for (const MapCells& map : tables.mapSize) {
        // An odd width or height would lose a column or a row at the map bounds.
        EXPECT_EQ(map.x % 2, 0);
        EXPECT_EQ(map.y % 2, 0);
    }
}

TEST_F(GameContent, EveryStageReadsAndGetsHarder) {
    double previousChapterTotal = 0.0;
    for (int c = 0; c < SceneDataTables::kChapterCount; ++c) {
        double chapterTotal = 0.0;
        std::size_t previousWaves = 0;
        for (int s = 0; s < tables.StageCount[static_cast<std::size_t>(c)]; ++s) {
            const std::string path = StageWaveReader::StagePath(c, s);
            const StageWaveResult r = StageWaveReader::Read(Resource(path + ".json"), path, s);
            ASSERT_TRUE(r.Ok()) << r.error;
            EXPECT_GE(r.waves.size(), previousWaves) << path << ": no fewer waves than before";
            previousWaves = r.waves.size();
            for (std::size_t w = 0; w < r.waves.size(); ++w) {
                EXPECT_EQ(r.waves[w].waveIdx, static_cast<int>(w)) << path;
                for (const EnemyData& g : r.waves[w].myWaveEnemys) {
                    EXPECT_GT(g.hp, 0.0f) << path;
                    EXPECT_GT(g.speed, 0.0f) << path;
                    EXPECT_GE(g.myCount, 1) << path;
                    chapterTotal += g.hp * static_cast<double>(g.myCount);
                }
            }
        }
        // Each chapter holds more enemy health than the one before. By how much is the
        // balance runs' call: a larger board and more spawn points make a chapter harder too.
        EXPECT_GT(chapterTotal, previousChapterTotal) << "chapter " << c + 1;
        previousChapterTotal = chapterTotal;
    }
    // The game's last stage reads to its end: its last wave brings the two bosses.
    const StageWaveResult last =
        StageWaveReader::Read(Resource("StageMode/3/Stage_10.json"), "last", 9);
    ASSERT_TRUE(last.Ok()) << last.error;
    ASSERT_FALSE(last.waves.empty());
    int bosses = 0;
    for (const EnemyData& g : last.waves.back().myWaveEnemys)
        if (g.myType == EnemyType::Boss)
            bosses += g.myCount;
    EXPECT_EQ(bosses, 2);
}

} // namespace
} // namespace mk
