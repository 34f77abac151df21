/*
 * Feeds the tower catalogue reader small texts written in the test and checks the entries or the
 * error that come back, then holds the game's real catalogue against its tower table. A read gives
 * a Loaded value that has either entries or an error, so the tests check Ok before they look
 * inside. The last test stands apart and works through the arithmetic that turns a table row and
 * two levels into a tower's stats.
 */
#include "data/TowerCatalogue.h"

#include "data/TowerStats.h"
#include "data/TowerTableReader.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

#include <string>

namespace mk {
namespace {

TEST(TowerCatalogue, ReadsEachTowerSkippingCommentsAndEmptyLines) {
    // The text mixes what a hand-edited file may hold: a comment, an empty line, a carriage
    // return, and fields with or without spaces around the bar. Only the last two lines make
    // entries, and the trimming must also take the carriage return off the Frost description.
    const Loaded<std::vector<TowerEntry>> r =
        TowerCatalogue::ReadText("# kind | bullet | title | description\n"
                                 "\n"
                                 "Attack | SlowBullet | Frost | Its shots slow enemies down\r\n"
                                 "  Mat|-|Coin mat|Makes coins  \n");
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.value.size(), 2u);
    EXPECT_EQ(r.value[0].kind, TowerKind::Attack);
    EXPECT_EQ(r.value[0].bullet, TowerBullet::SlowBullet);
    EXPECT_EQ(r.value[0].title, "Frost");
    EXPECT_EQ(r.value[0].description, "Its shots slow enemies down");
    EXPECT_EQ(r.value[1].kind, TowerKind::Mat);
    // A lone dash in the bullet field stands for no bullet. The enum's own name None is not
    // accepted in its place, as the faulty lines of the next test show.
    EXPECT_EQ(r.value[1].bullet, TowerBullet::None);
    EXPECT_EQ(r.value[1].description, "Makes coins");
}

TEST(TowerCatalogue, AFaultyLineFailsTheReadNamingResourceLineAndTower) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"Attack | AttackBullet | Shooter",
         "TowerCatalogue: line 2 (tower 1): 3 fields, 4 are needed"},
        {"Attack | A | B | C | D", "TowerCatalogue: line 2 (tower 1): 5 fields"},
        {"Sniper | - | Sniper | Shoots",
         "TowerCatalogue: line 2 (tower 1): kind \"Sniper\" is none of"},
        {"Attack | Arrow | Shooter | Shoots", "bullet \"Arrow\" is none of -, AttackBullet"},
        {"Attack | None | Shooter | Shoots", "bullet \"None\" is none of"},
        {"Attack | - | Shooter | Shoots", "an Attack tower needs a bullet"},
        {"Heal | SlowBullet | Healer | Heals", "only an Attack tower fires a bullet"},
        {"Heal | - |  | Heals", "the title and the description may not be empty"},
        {"Heal | - | Healer |", "the title and the description may not be empty"},
        {"", "TowerCatalogue: no towers"},
    };
    for (const Case& c : cases) {
        const std::string first = c.line[0] ? "Heal | - | Healer | Heals\n" : "";
        const Loaded<std::vector<TowerEntry>> r = TowerCatalogue::ReadText(first + c.line);
        EXPECT_FALSE(r.Ok()) << c.line;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.line << " -> " << r.error;
        // One good tower was read before the fault, and it must not survive: a failed read gives
        // no partial catalogue.
        EXPECT_TRUE(r.value.empty()) << c.line;
    }
    // One character over the limit. The line also lacks its separators, so this shows that the
    // length is checked before the fields are counted.
    const std::string tooLong(TowerCatalogue::kMaxLineLength + 1, 'x');
    EXPECT_NE(TowerCatalogue::ReadText(tooLong).error.find("line 1: longer than"),
              std::string::npos);
    // A failed load is handed on with its own error, so the caller sees why the resource is
    // missing and not a complaint about empty text.
    Loaded<std::string> missing;
    missing.error = "TowerCatalogue: no such resource";
    EXPECT_EQ(TowerCatalogue::Read(missing).error, "TowerCatalogue: no such resource");
}

// The game's own catalogue describes every row of its tower table.
TEST(TowerCatalogue, TheGamesCatalogueHasOneEntryPerTowerTableRow) {
    const std::vector<TowerEntry> catalogue = test::GameTowerCatalogue();
    const TowerTableResult table =
        TowerTableReader::Read(Resources::ReadFile(test::GameResources() / "TowerData.csv"));
    ASSERT_TRUE(table.Ok()) << table.error;
    EXPECT_EQ(catalogue.size(), table.rows.size());
    // Entries are looked up by position, so entry 11 has to describe the table's row 11. Equal
    // sizes alone would not notice two entries that changed places.
    EXPECT_EQ(catalogue.at(11).kind, TowerKind::Mat);
    EXPECT_EQ(catalogue.at(11).description, "Makes coins");
}

TEST(TowerStats, PlayerLevelsAddAFifthAndMergeLevelsAddFiveHealthAndOnePower) {
    TowerData row;
    row.hp = 10;
    row.power = 2;
    row.speed = 0.5f;
    const TowerStats first = TowerStats::At(row, 1, 0);
    EXPECT_FLOAT_EQ(first.maxHp, 10);
    EXPECT_FLOAT_EQ(first.power, 2);
    EXPECT_FLOAT_EQ(first.speed, 0.5f);
    // Level 3 is two steps above the first, so the factor is 1 + 2 * 0.2 = 1.4. Two merge levels
    // then add 2 * 5 health and 2 * 1 power after the scaling: 14 + 10 = 24 health and 2.8 + 2 =
    // 4.8 power. Speed gets the factor only, 0.7.
    const TowerStats later = TowerStats::At(row, 3, 2);
    EXPECT_FLOAT_EQ(later.maxHp, 1.4f * 10 + 10);
    EXPECT_FLOAT_EQ(later.power, 1.4f * 2 + 2);
    EXPECT_FLOAT_EQ(later.speed, 1.4f * 0.5f);
}

} // namespace
} // namespace mk
