/*
 * Checks how comma-separated tower rows become tower data, from single fields up to whole faulty
 * tables. Class and grade are read strictly and fail the table, while other fields fall back to 0
 * when they cannot be read. The number is lenient too, but it must then equal the row's position
 * from 0, so many cases put filler rows in front of the row under test. A result holds either all
 * rows or an error with none.
 */
#include "data/TowerTableReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mk {
namespace {

// Tower 3, so it reads well only as the fourth row. Each field differs from the filler rows except
// the class, which makes a mixed-up column show.
constexpr const char* kRow = "3,0,4,250,30,1.5,300,1";

// Well-formed rows 0 to count - 1, each ending with a line feed, to put a row under test at
// the position its number needs.
std::string RowsBefore(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        // Only the number changes from row to row; the rest is a plain valid row of eight columns.
        text += std::to_string(k) + ",0,3,12,3,1,350,0\n";
    }
    return text;
}

TEST(TowerTableReader, ReadsEveryFieldOfARow) {
    const TowerTableResult r = TowerTableReader::ReadText(RowsBefore(3) + kRow);
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.rows.size(), 4u);
    // Safe to index because the size was asserted just above; the row under test follows fillers 0
    // to 2.
    const TowerData& td = r.rows[3];
    EXPECT_EQ(td.number, 3);
    EXPECT_EQ(td.towerClass, TowerClass::Attack);
    EXPECT_EQ(td.cost, 4);
    EXPECT_FLOAT_EQ(td.hp, 250.0f);
    EXPECT_FLOAT_EQ(td.power, 30.0f);
    EXPECT_FLOAT_EQ(td.speed, 1.5f);
    EXPECT_EQ(td.range, 300);
    // Grade comes from the eighth column, where 1 is Rare. The type has no column: it follows from
    // the number, and 3 is Bow.
    EXPECT_EQ(td.towerGrade, TowerGrade::Rare);
    EXPECT_EQ(td.towerType, TowerType::Bow);
}

struct TableCase {
    const char* name;
    std::string text;
    std::size_t rows;          // rows read when the text is well formed
    const char* errorFragment; // nullptr when the text is well formed
};

TEST(TowerTableReader, TableOfCases) {
    // Rows and columns in messages count from 1, tower numbers from 0. A single line feed at the
    // end closes the last row, but a second one opens an empty row, which is a fault. Columns are
    // counted by their commas, so "0,0,,,,,,0" has its eight although six hold nothing. In
    // "x,0,y,x,,z,q,0" the number reads as 0, which is right for the first row; the same x further
    // down is refused.
    const TableCase cases[] = {
        {"two rows", "0,0,3,12,3,1,350,0\n1,0,4,10,2,0.8,330,1", 2, nullptr},
        {"final line feed", "0,0,3,12,3,1,350,0\n1,0,4,10,2,0.8,330,1\n", 2, nullptr},
        {"carriage returns", "0,0,3,12,3,1,350,0\r\n1,0,4,10,2,0.8,330,1\r\n", 2, nullptr},
        {"white space in fields", " 0 , 2 ,3,\t12, 3,1 ,350, 0 ", 1, nullptr},
        {"extra fields ignored", "0,0,3,12,3,1,350,0,extra,,9", 1, nullptr},
        {"lenient fields become 0", "x,0,y,x,,z,q,0", 1, nullptr},
        {"fewer than eight", "0,0,3,12,3,1,350\n", 0, "row 1: it has 7 columns"},
        {"empty fields count", "0,0,,,,,,0", 1, nullptr},
        {"class not an integer", "0,x,3,12,3,1,350,0", 0, "row 1: column 2 (towerClass) \"x\""},
        {"class not a number 0-2", "0,3,3,12,3,1,350,0", 0, "column 2 (towerClass) \"3\""},
        {"class with a fraction", "0,1.0,3,12,3,1,350,0", 0, "towerClass"},
        {"grade not an integer", "0,0,3,12,3,1,350,Rare", 0, "column 8 (towerGrade) \"Rare\""},
        {"grade out of range", "0,0,3,12,3,1,350,-1", 0, "towerGrade"},
        {"empty row inside", "0,0,3,12,3,1,350,0\n\n1,0,4,10,2,0.8,330,1", 0,
         "row 2: the row is empty"},
        {"two final line feeds", "0,0,3,12,3,1,350,0\n\n", 0, "row 2: the row is empty"},
        {"bad row after good rows", "0,0,3,12,3,1,350,0\n1,0,4,10,2\n", 0, "row 2:"},
        {"empty text", "", 0, "no rows"},
        {"only a line feed", "\n", 0, "row 1: the row is empty"},
        {"first row not tower 0", kRow, 0, "row 1: column 1 (number) \"3\" reads as 3"},
        {"number skips a tower", RowsBefore(2) + "3,0,3,12,3,1,350,0", 0,
         "but the row of tower 2 must hold number 2 (line 3, tower number 2)"},
        {"number repeats", RowsBefore(2) + "1,0,3,12,3,1,350,0\n", 0, "row 3: column 1"},
        {"lenient number reads 0 past row 0", RowsBefore(1) + "x,0,3,12,3,1,350,0", 0,
         "\"x\" reads as 0"},
        // A broken letter in a field is quoted as an escape: the error goes on screen.
        {"class with a broken letter", "0,\xC3,3,12,3,1,350,0", 0,
         "column 2 (towerClass) \"\\xC3\" is not"},
        {"other faults name the tower too", RowsBefore(4) + "4,x,3,12,3,1,350,0", 0,
         "row 5: column 2 (towerClass) \"x\" is not a class number 0 to 2 (line 5, tower "
         "number 4)"},
    };
    for (const auto& c : cases) {
        // The second argument is the name that the error starts with, checked below for each
        // faulty table.
        const TowerTableResult r = TowerTableReader::ReadText(c.text, "TowerData");
        if (c.errorFragment == nullptr) {
            EXPECT_TRUE(r.Ok()) << c.name << ": " << r.error;
            EXPECT_EQ(r.rows.size(), c.rows) << c.name;
        } else {
            EXPECT_FALSE(r.Ok()) << c.name;
            EXPECT_TRUE(r.rows.empty()) << c.name << ": a failed read keeps no rows";
            EXPECT_NE(r.error.find("TowerData: "), std::string::npos) << c.name << ": " << r.error;
            // The fragment may sit anywhere in the message, so a case pins only the part it is
            // about: the position, the quoted field or the tower.
            EXPECT_NE(r.error.find(c.errorFragment), std::string::npos)
                << c.name << ": " << r.error;
        }
    }
}

TEST(TowerTableReader, LenientHealthBecomesZeroAndTheRowIsKept) {
    const TowerTableResult r = TowerTableReader::ReadText("0,0,4,x,30,1.5,300,1");
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.rows.size(), 1u);
    // Health of "x" becomes exactly 0 and the row stays. The power after it is still 30, so the
    // unreadable field does not shift the columns.
    EXPECT_EQ(r.rows[0].hp, 0.0f);
    EXPECT_FLOAT_EQ(r.rows[0].power, 30.0f);
}

TEST(TowerTableReader, TowerTypeIsTheNumberWhateverTheRowHolds) {
    // The row never carries a type; numbers past the named types keep their number.
    const TowerTableResult r = TowerTableReader::ReadText(
        RowsBefore(7) + "7,2,9,10,1.2,0.5,200,3\n" + RowsBefore(11).substr(RowsBefore(8).size()) +
        "11,1,10,10,1,0.1,0,3\n");
    ASSERT_TRUE(r.Ok()) << r.error;
    // The twelve rows are fillers 0 to 6, the given row 7, fillers 8 to 10 and the given row 11.
    // The middle part is cut from RowsBefore(11) by dropping the length of rows 0 to 7.
    ASSERT_EQ(r.rows.size(), 12u);
    EXPECT_EQ(r.rows[7].towerType, TowerType::Atk);
    // The enum is cast from the number without a range check, so 11 has no name but keeps its
    // value, and ToString falls back to the digits.
    EXPECT_EQ(static_cast<int>(r.rows[11].towerType), 11);
    EXPECT_EQ(ToString(r.rows[11].towerType), "11");
}

TEST(TowerTableReader, MissingResourceIsReported) {
    // An empty optional stands for a resource that was not found. This is told apart from empty
    // text, which is reported as having no rows.
    const TowerTableResult r = TowerTableReader::Read(std::nullopt);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.error, "TowerData: no such resource");
}

} // namespace
} // namespace mk
