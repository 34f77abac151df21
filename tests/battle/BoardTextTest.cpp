// Reading a chapter's board text: where its cells lie on the grid, and the faults a designer
// can make, each named with its line.

#include "battle/BoardText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace mk::test {
namespace {

constexpr const char* kSource = "boards/Chapter_1";

// The board, or nothing with `error` set.
std::optional<BoardText> Read(const std::string& text, std::string& error) {
    Loaded<BoardText> board = BoardText::Read(text, kSource);
    error = board.error;
    if (!board.Ok())
        return std::nullopt;
    return board.value;
}

TEST(BoardTextTest, CellsLieOnTheGridCentredAsTheMapSizeIs) {
    std::string error;
    const std::optional<BoardText> board = Read("# a comment\n"
                                                "camera 0 -68.8 -208.8\n"
                                                "camera 1 10 20\n"
                                                "board\n"
                                                "##1#0\r\n"
                                                "#o.s#\n"
                                                "#h.H#\n",
                                                error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->width, 5);
    EXPECT_EQ(board->height, 3);
    EXPECT_EQ(board->BottomLeft(), (GridCell{-2, -1}));
    EXPECT_EQ(board->TopRight(), (GridCell{2, 1}));
    ASSERT_EQ(board->spawns.size(), 2u);
    EXPECT_EQ(board->spawns[0], (GridCell{2, 1}));
    EXPECT_EQ(board->spawns[1], (GridCell{0, 1}));
    ASSERT_EQ(board->homes.size(), 2u);
    EXPECT_EQ(board->homes[0], (GridCell{1, -1})); // 'H' first, the others after it
    EXPECT_EQ(board->homes[1], (GridCell{-1, -1}));
    EXPECT_EQ(board->target, board->homes[0]);
    ASSERT_EQ(board->homeCamPos.size(), 2u);
    EXPECT_FLOAT_EQ(board->homeCamPos[0].y, -208.8f);
    EXPECT_FLOAT_EQ(board->homeCamPos[1].x, 10);
    EXPECT_EQ(board->At({-1, 0}), BoardText::Cell::BoardSlot);
    EXPECT_EQ(board->At({1, 0}), BoardText::Cell::StorageSlot);
    EXPECT_EQ(board->At({0, 0}), BoardText::Cell::Road);
    EXPECT_TRUE(board->IsWall({-1, 0}));
    EXPECT_TRUE(board->IsWall({1, 0}));
    EXPECT_FALSE(board->IsWall({0, 0}));
    EXPECT_FALSE(board->IsWall({2, 1})); // a spawn cell is road
    EXPECT_TRUE(board->IsWall({3, 0}));  // outside the board
    EXPECT_EQ(board->Cells(BoardText::Cell::Spawn).size(), 2u);
}

TEST(BoardTextTest, FaultsAreNamedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"camera 0 0 0\nboard\n#0H\n#.", "line 4: every row must be as long as the first"},
        {"camera 0 0 0\nboard\n#0H\n#x.", "line 4: unknown cell 'x'"},
        {"camera 0 0 0\nboard\n", "no board rows"},
        {"camera 0 0 0\nboard\n0.H\n0..", "line 4: spawn point 0 appears twice"},
        {"camera 0 0 0\nboard\n1.H", "spawn points must be numbered 0, 1, 2, ... without gaps"},
        {"camera 0 0 0\nboard\n...H", "no spawn point"},
        {"camera 0 0 0\nboard\n0..", "no home 'H'"},
        {"camera 0 0 0\nboard\n0H.H\n....", "line 3: more than one 'H'"},
        {"board\n0.H", "one camera line per home candidate"},
        {"camera 0 0 0\nboard\n0hH", "one camera line per home candidate"},
        {"camera 1 0 0\ncamera 2 0 0\nboard\n0hH", "one camera line per home candidate"},
        {"camera 0 0\nboard\n0.H", "line 1: a camera line is \"camera N X Y\", once per candidate"},
        {"camera 0 0 0\ncamera 0 1 1\nboard\n0.H", "line 2: a camera line"},
        {"camera 0 0 0 0\nboard\n0.H", "line 1: a camera line"},
        {"camera 0 a 0\nboard\n0.H", "line 1: a camera line"},
        {"size 8 12\nboard\n0.H", "line 1: unknown line \"size 8 12\""},
        // A camera place that is not finite would carry into the camera's geometry.
        {"camera 0 inf 0\nboard\n0.H", "line 1: a camera line"},
        {"camera 0 0 nan\nboard\n0.H", "line 1: a camera line"},
        // Letters of several bytes are quoted whole, broken ones as escapes.
        {"camera 0 0 0\nboard\n#0H.\n#\xC3\xA9.", "line 4: unknown cell '\xC3\xA9'"},
        {"camera 0 0 0\nboard\n#0H\n#\xC3.", "line 4: unknown cell '\\xC3'"},
        {"camera 0 0 0\nboard\n#0H##\n\xE2\x82\xAC..", "line 4: unknown cell '\xE2\x82\xAC'"},
        {"\xFF\xFE"
         "board\n0.H",
         "line 1: unknown line \"\\xFF\\xFE"
         "board\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(std::string(kSource) + ": " + c.error, 0), 0u)
            << c.text << "\n  gave: " << error;
    }
}

// Every fault's text is valid UTF-8, whatever bytes the board holds: the start-up error goes
// on screen and into the scene dump, whose writer refuses broken letters.
TEST(BoardTextTest, FaultTextsAreValidUtf8ForAnyBytes) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string b(1, static_cast<char>(byte));
        for (const std::string& text :
             {"camera 0 0 0\nboard\n#0H\n#" + b + ".", "camera 0 0 0\nboard\n#0H\n#\xC3" + b,
              b + "\nboard\n0.H", "camera 0 0 0\nboard\n#0H\n#" + b + b}) {
            const Loaded<BoardText> board = BoardText::Read(text, kSource);
            ASSERT_FALSE(board.Ok()) << text;
            EXPECT_NO_THROW((void)nlohmann::json(board.error).dump()) << board.error;
        }
    }
}

// With the chapter's map size the board must be exactly as large: the camera, the culling of
// the floor and the routes all go by the map size.
TEST(BoardTextTest, ABoardNotOfTheMapSizeIsRefused) {
    const std::string text = "camera 0 0 0\nboard\n##0#\n#..#\n#.H#\n";
    EXPECT_TRUE(BoardText::Read(text, kSource, MapCells{4, 3}).Ok());
    EXPECT_TRUE(BoardText::Read(text, kSource).Ok()) << "no map size: any size";
    for (const MapCells size : {MapCells{3, 3}, MapCells{4, 4}, MapCells{200, 200}}) {
        const Loaded<BoardText> board = BoardText::Read(text, kSource, size);
        EXPECT_EQ(board.error, std::string(kSource) +
                                   ": the board is 4 x 3 cells, the chapter's map size is " +
                                   std::to_string(size.x) + " x " + std::to_string(size.y));
    }
}

} // namespace
} // namespace mk::test
