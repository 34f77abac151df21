/*
 * Parses a board's text into rows of cells, spawn points, home candidates and their cameras, and
 * answers questions about single cells. Read takes header lines up to "board", then rows, and
 * checks the board as a whole once all rows are in; the first fault ends it with a message. Cell
 * coordinates have their origin near the middle and y pointing up, while rows are stored top
 * first, so Read, CharAt and Cells must all use the same conversion.
 */
#include "battle/BoardText.h"

#include "platform/core/ShownText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

namespace mk {

namespace {

std::string_view Trim(std::string_view s) {
    // A '\r' is cut only at the end, where text with Windows line ends leaves one after getline.
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

// The next space-separated word of `s`, taken off its front.
std::string_view Word(std::string_view& s) {
    // At the end of the text this leaves `s` empty and the word comes back empty, which Number
    // then refuses.
    s = Trim(s);
    const size_t end = s.find_first_of(" \t");
    std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return w;
}

// The whole word has to be the number: "12" passes, while "12a" and an empty word fail.
template <typename T>
bool Number(std::string_view w, T& out) {
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, out);
    return !w.empty() && ec == std::errc{} && p == end;
}

// "camera N X Y": candidate N's board camera position.
bool ReadCamera(std::string_view rest, std::vector<std::optional<Vector3>>& cams) {
    int n = 0;
    float x = 0;
    float y = 0;
    // The words are read left to right, and anything left after Y is a fault. The limit of 64
    // keeps a mistyped N from growing the list, and isfinite is needed because from_chars also
    // accepts "inf" and "nan".
    if (!Number(Word(rest), n) || !Number(Word(rest), x) || !Number(Word(rest), y) ||
        !Trim(rest).empty() || n < 0 || n > 64 || !std::isfinite(x) || !std::isfinite(y))
        return false;
    // Cameras may come in any order; numbers skipped so far stay empty and are found at the end of
    // Read.
    if (cams.size() <= static_cast<size_t>(n))
        cams.resize(static_cast<size_t>(n) + 1);
    // A second line for the same candidate is refused instead of replacing the first.
    if (cams[static_cast<size_t>(n)])
        return false;
    cams[static_cast<size_t>(n)] = Vector3{x, y, 0};
    return true;
}

} // namespace

std::string BoardText::ResourcePath(int chapter) {
    // Chapters count from 0 in code and from 1 in the names, so chapter 0 reads
    // "boards/Chapter_1".
    return "boards/Chapter_" + std::to_string(chapter + 1);
}

std::optional<BoardText::Cell> BoardText::KindOf(char c) {
    switch (c) {
    case kRock:
        return Cell::Rock;
    case kRoad:
        return Cell::Road;
    case kBoardSlot:
        return Cell::BoardSlot;
    case kStorageSlot:
        return Cell::StorageSlot;
    case kHome:
    case kOtherHome:
        return Cell::Home;
    default:
        if (c >= '0' && c <= '9')
            return Cell::Spawn;
        return std::nullopt;
    }
}

Loaded<BoardText> BoardText::Read(std::string_view text, std::string_view source,
                                  std::optional<MapCells> mapSize) {
    BoardText board;
    std::vector<std::optional<Vector3>> cams;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    bool inBoard = false;
    std::vector<int> rowLines; // the text line of each board row
    auto failAt = [&](int line, const std::string& why) {
        return Loaded<BoardText>::Fail(source, "line " + std::to_string(line) + ": " + why);
    };
    auto fail = [&](const std::string& why) { return failAt(lineNo, why); };
    // Faults of the board as a whole have no line of their own.
    auto failBoard = [&](const std::string& why) { return Loaded<BoardText>::Fail(source, why); };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = Trim(raw);
        // Comments and camera lines belong before "board"; after it every line that is not blank
        // is taken as a row, even one starting with '#'.
        if (!inBoard) {
            if (line.empty() || line.front() == '#')
                continue;
            std::string_view rest = line;
            const std::string_view key = Word(rest);
            if (key == "board") {
                inBoard = true;
            } else if (key == "camera") {
                if (!ReadCamera(rest, cams))
                    return fail("a camera line is \"camera N X Y\", once per candidate");
            } else {
                return fail("unknown line \"" + ShownText::Of(line) + "\"");
            }
            continue;
        }
        // Blank lines between rows are skipped but still counted, so a row's index does not give
        // its text line; rowLines keeps that for later messages.
        if (line.empty())
            continue;
        // Equal lengths let the loops below index every row by the first one's width.
        if (!board.rows.empty() && line.size() != board.rows.front().size())
            return fail("every row must be as long as the first");
        for (size_t i = 0; i < line.size(); ++i)
            if (!KindOf(line[i])) {
                const std::string_view letter = line.substr(i, ShownText::LetterLength(line, i));
                return fail("unknown cell '" + ShownText::Of(letter) + "'");
            }
        board.rows.emplace_back(line);
        rowLines.push_back(lineNo);
    }
    if (board.rows.empty())
        return failBoard("no board rows");
    board.width = static_cast<int>(board.rows.front().size());
    board.height = static_cast<int>(board.rows.size());
    if (mapSize && (board.width != mapSize->x || board.height != mapSize->y))
        return failBoard("the board is " + std::to_string(board.width) + " x " +
                         std::to_string(board.height) + " cells, the chapter's map size is " +
                         std::to_string(mapSize->x) + " x " + std::to_string(mapSize->y));

    std::vector<std::optional<GridCell>> spawns(10);
    std::optional<GridCell> home;
    std::vector<GridCell> others;
    for (int r = 0; r < board.height; ++r) {
        for (int c = 0; c < board.width; ++c) {
            const char ch = board.rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // On a board 5 wide and 4 high, the top left cell is (-2, 1) and the bottom right one
            // is (2, -2).
            const GridCell cell{c - board.width / 2, board.height - 1 - r - board.height / 2};
            if (ch >= '0' && ch <= '9') {
                auto& slot = spawns[static_cast<size_t>(ch - '0')];
                if (slot)
                    return failAt(rowLines[static_cast<size_t>(r)],
                                  std::string("spawn point ") + ch + " appears twice");
                slot = cell;
            } else if (ch == kHome) {
                if (home)
                    return failAt(rowLines[static_cast<size_t>(r)], "more than one 'H'");
                home = cell;
            } else if (ch == kOtherHome) {
                others.push_back(cell);
            }
        }
    }
    if (!home)
        return failBoard("no home 'H'");
    for (size_t i = 0; i < spawns.size(); ++i) {
        if (spawns[i]) {
            // The size equals the next number expected. With only 0 and 2 on the board, the size
            // is 1 when i reaches 2, so the gap is reported.
            if (board.spawns.size() != i)
                return failBoard("spawn points must be numbered 0, 1, 2, ... without gaps");
            board.spawns.push_back(*spawns[i]);
        }
    }
    if (board.spawns.empty())
        return failBoard("no spawn point");
    board.target = *home;
    // The 'H' home is candidate 0 and the others follow in reading order, top row first; camera N
    // belongs to the candidate at that index.
    board.homes.push_back(*home);
    board.homes.insert(board.homes.end(), others.begin(), others.end());
    if (cams.size() != board.homes.size())
        return failBoard("one camera line per home candidate");
    // Equal counts do not rule out a hole: with two homes and only "camera 1", the list has two
    // entries but the first is empty.
    for (const auto& cam : cams) {
        if (!cam)
            return failBoard("one camera line per home candidate");
        board.homeCamPos.push_back(*cam);
    }
    return Loaded<BoardText>::Of(std::move(board));
}

char BoardText::CharAt(GridCell c) const {
    // Undoes the conversion in Read: on the 5 by 4 board, (-2, 1) gives column 0 and row 0.
    const int col = c.x + width / 2;
    const int row = height - 1 - (c.y + height / 2);
    // Everything outside the board reads as rock, so IsWall is true there and callers need no
    // range check of their own.
    if (col < 0 || col >= width || row < 0 || row >= height)
        return kRock;
    return rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

BoardText::Cell BoardText::At(GridCell c) const {
    return KindOf(CharAt(c)).value_or(Cell::Rock);
}

// Cells come out in reading order, top row first and left to right; the list is empty when the
// kind does not occur.
std::vector<GridCell> BoardText::Cells(Cell kind) const {
    std::vector<GridCell> out;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const GridCell cell{c - width / 2, height - 1 - r - height / 2};
            if (At(cell) == kind)
                out.push_back(cell);
        }
    return out;
}

bool BoardText::IsWall(GridCell c) const {
    const Cell k = At(c);
    // Slots block as rock does; roads, spawn points and homes stay open.
    return k == Cell::Rock || k == Cell::BoardSlot || k == Cell::StorageSlot;
}

} // namespace mk
