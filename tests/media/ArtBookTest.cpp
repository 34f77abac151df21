/*
 * Tests the art book against the real resources, an in-memory template table and a small folder
 * built under the system's temporary folder. The fixture collects bottom names from the scene
 * data, turns them into the full name list and gives it to tests that ask the book for each
 * picture. The log record is shared by the whole process, so tests that read it clear it first.
 * With SDL built in, a helper turns a name into pixels, which the later tests measure for coverage
 * and compare by shape, and which can be laid out on a sheet for viewing.
 */
#include "media/ArtBook.h"

#include "platform/core/Log.h"
#ifdef MERGEKEEP_HAVE_SDL
#include "platform/sdl/SvgRasterizer.h"
#endif

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mk {
namespace {

const std::filesystem::path kResources = std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources";

// Finds the designers' "towerBottomName" list anywhere in the scene data, if it is there.
bool FindBottomNames(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        // The first list found that holds a string ends the whole search. A list without strings
        // returns false here without looking into this object's children, and the caller moves on
        // to the next sibling.
        if (auto it = node.find("towerBottomName"); it != node.end() && it->is_array()) {
            for (const auto& v : *it) {
                if (v.is_string()) {
                    out.push_back(v.get<std::string>());
                }
            }
            return !out.empty();
        }
    }
    // Covers arrays as well as objects, and iterating an object yields its values. Scalars have no
    // children and fall through to false.
    if (node.is_structured()) {
        for (const auto& child : node) {
            if (FindBottomNames(child, out)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> BottomNames() {
    std::ifstream in(kResources / "SceneData.json");
    std::vector<std::string> names;
    if (in) {
        // With exceptions turned off, malformed JSON parses to a discarded value that is neither
        // object nor array. The search then finds nothing, and the fallback names below are used,
        // just as when the file cannot be opened.
        FindBottomNames(nlohmann::json::parse(in, nullptr, false), names);
    }
    if (names.empty()) {
        names = {"Bottom", "Block", "Stand"};
    }
    return names;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own book and its
// own name list.
class ArtBookTest : public ::testing::Test {
protected:
    ArtBook book{kResources / "art"};
    std::vector<std::string> names = ArtBook::AllNames(BottomNames());
};

TEST_F(ArtBookTest, EveryBuildableNameResolves) {
    Log::SetConsole(false);
    Log::ClearRecord();
    // Stops the test if the list is short, since the loop over the names would pass without
    // checking anything if the list were empty.
    ASSERT_GT(names.size(), 500u);
    // The set drops repeats, so its size falls below the list's as soon as one name appears twice.
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    for (const char* name : {"Tower_Attack_Ice_02", "Tower_Defence_10_00", "Tower_Support_11_09",
                             "Tower_Support_Attack_01", "Tower_Defence_Shield_05", "Tower_Base_00",
                             "Tower_Base_05", "Sprite_Frame_Legend", "Enemy_Division"}) {
        EXPECT_TRUE(unique.count(name)) << name << " is not listed";
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(book.Has(name)) << name;
        const std::optional<std::string> svg = book.Svg(name);
        // Has to be an ASSERT, because the next lines dereference the optional.
        ASSERT_TRUE(svg.has_value()) << name;
        EXPECT_TRUE(svg->starts_with("<svg")) << name;
        EXPECT_EQ(svg->find("{{"), std::string::npos) << name << " keeps a placeholder";
        // The limits on a picture leave the game's art far inside them.
        EXPECT_LT(svg->size(), ArtBook::kMaxSvgBytes / 32) << name;
    }
    // The streamed message is evaluated only when the expectation fails, so front() runs only on a
    // record that has an entry.
    EXPECT_TRUE(Log::Record().empty()) << Log::Record().front().text;
}

TEST_F(ArtBookTest, UnknownNamesDoNotResolve) {
    // Most entries are one small step from a valid name: a level past the last, a one-digit level,
    // an empty or unknown part, a different first letter, a trailing space. Tower_Base_05 is
    // listed above, so Tower_Base_06 pins the upper end of that range.
    for (const char* name :
         {"", "Tower_Attack_Ice_10", "Tower_Foo_Ice_01", "Tower_Attack_Ice_0", "Tower_Attack_Ice_1",
          "Tower_Attack__01", "Tower_Attack_12_01", "Tower_Base_06", "Tower_Base_10",
          "Sprite_Frame_", "Sprite_Frame_Mythic", "Enemy_Pink", "Enemy_", "tower_Attack_Ice_01",
          "Button_Purple", "Tower_Attack_Ice_01 "}) {
        // Both calls are checked because a name refused by one must not be accepted by the other.
        EXPECT_FALSE(book.Has(name)) << '"' << name << '"';
        EXPECT_FALSE(book.Svg(name).has_value()) << '"' << name << '"';
    }
}

TEST_F(ArtBookTest, AnyBottomNameOfAClassResolves) {
    // The bottom names come from the designers' table, so any word is a bottom part.
    EXPECT_TRUE(book.Svg("Tower_Support_Pedestal_03").has_value());
    // Two different words give the same drawing at the same level, so the word itself has no
    // effect on the picture.
    EXPECT_EQ(book.Svg("Tower_Support_Pedestal_00"), book.Svg("Tower_Support_Plinth_00"));
}

TEST(ArtBookFolderTest, MissingArtFolderGivesNothingAndLogs) {
    Log::SetConsole(false);
    Log::ClearRecord();
    ArtBook book{kResources / "no-such-art"};
    // Has() still answers true without the folder, so it judges the name and not the files. Only
    // Svg() needs the art, and its failure must leave an error in the log.
    EXPECT_TRUE(book.Has("Tower_Attack_Ice_02"));
    EXPECT_FALSE(book.Svg("Tower_Attack_Ice_02").has_value());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "art:"));
}

// Templates from a table, for the expander alone.
ArtBook::TemplateSource
Templates(const std::map<std::string, Loaded<std::string>, std::less<>>& t) {
    // The returned source keeps a reference to the table and hands out references into it, so the
    // table must outlive every use of the source.
    return [&t](std::string_view path) -> const Loaded<std::string>& {
        // Static because the lambda returns a reference. A local result would be gone by the time
        // the caller read it.
        static const Loaded<std::string> missing = [] {
            Loaded<std::string> m;
            m.error = "missing template";
            return m;
        }();
        // The table's std::less<> comparator lets find() take the string_view directly, without
        // building a std::string key.
        auto it = t.find(path);
        return it == t.end() ? missing : it->second;
    };
}

// Templates that nest shallowly but fan out, or that grow a value, stop at the picture's
// limits with an error instead of taking all memory (six levels of 30 includes once asked
// for 2.4 GB), and so do templates that include themselves.
TEST(ArtBookExpandTest, WideDeepAndSelfIncludingTemplatesStopAtTheLimits) {
    std::map<std::string, Loaded<std::string>, std::less<>> t;
    // Each of f0 to f5 includes the next one 30 times, so f0 would expand to 30^6 = 729000000
    // copies of f6. The nesting is only seven templates deep, below the depth limit of 16, so the
    // count of placeholders has to stop it.
    for (int level = 0; level < 6; ++level) {
        std::string text;
        for (int i = 0; i < 30; ++i)
            text += "{{>f" + std::to_string(level + 1) + "}}";
        t["f" + std::to_string(level)] = Loaded<std::string>::Of(text);
    }
    t["f6"] = Loaded<std::string>::Of("<rect/>");
    t["self"] = Loaded<std::string>::Of("a{{>self}}");
    std::string wide;
    // 200 copies of a 65536-byte value would make 13107200 bytes. 64 copies fill the 4194304-byte
    // limit exactly and the next one passes it, while the number of placeholders stays far below
    // its own limit.
    for (int i = 0; i < 100; ++i)
        wide += "{{BIG}}{{BIG}}";
    t["wide"] = Loaded<std::string>::Of(wide);
    // The value of A is itself a placeholder, so the successful case below also shows that
    // inserted values are expanded: A gives {{B}}, which gives b.
    const ArtBook::Values vars = {{"BIG", std::string(64 * 1024, 'x')}, {"A", "{{B}}"}, {"B", "b"}};
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"{{>f0}}", "more than 200000 placeholders"},
        {"{{>wide}}", "the picture grows past 4194304 bytes"},
        {"{{>self}}", "templates nest more than 16 deep"},
        {"{{NONE}}", "no value for NONE"},
        {"{{>nothing}}", "missing template"},
        {"{{A", "unclosed placeholder"},
    };
    for (const Case& c : cases) {
        const Loaded<std::string> out = ArtBook::Expand(c.text, vars, Templates(t));
        EXPECT_EQ(out.error, c.error) << c.text;
        // A failed expansion must not hand back the part it had already built.
        EXPECT_TRUE(out.value.empty()) << c.text;
    }
    // Enters the chain at its last level, where f5 includes f6 30 times, to show that ordinary
    // nesting still works with the same table.
    const Loaded<std::string> ok = ArtBook::Expand("<{{A}}{{>f5}}>", vars, Templates(t));
    ASSERT_TRUE(ok.Ok()) << ok.error;
    EXPECT_EQ(
        ok.value, "<b" + [] {
            std::string r;
            for (int i = 0; i < 30; ++i)
                r += "<rect/>";
            return r;
        }() + ">");
}

// The book reads art only from inside its folder: an include that climbs out, a template that
// is a link to a file outside and a palette over the size cap are refused and logged; a link
// that stays inside is fine.
TEST(ArtBookFolderTest, ArtIsReadOnlyFromInsideTheFolderAndWithinItsCap) {
    namespace fs = std::filesystem;
    Log::SetConsole(false);
    const fs::path base = fs::temp_directory_path() / "mk-art-folder";
    // Clears what an interrupted run may have left, since create_symlink throws if the link
    // already exists.
    fs::remove_all(base);
    const fs::path art = base / "art";
    fs::create_directories(art / "board");
    fs::create_directories(art / "ui");
    // Lies where ../secret leads from the art folder, so the refusals below cannot be explained by
    // a missing file. Each temporary stream closes at the end of its statement, so the text is on
    // disk before a book reads it.
    std::ofstream(base / "secret.svg") << "<svg>secret</svg>";
    std::ofstream(art / "palette.json") << R"({"common": {"INK": "#000"}})";
    std::ofstream(art / "shared.svg") << "<svg>{{INK}}</svg>";
    fs::create_symlink(art / "shared.svg", art / "board/Floor.svg"); // inside: fine
    std::ofstream(art / "board/Wall.svg") << "{{>../secret}}";
    fs::create_symlink(base / "secret.svg", art / "board/Slot.svg");
    struct Case {
        const char* picture;
        const char* logged; // empty: the picture builds
    };
    const std::vector<Case> cases = {
        {"Board_Floor", ""},
        {"Board_Wall", "is not a path inside"},
        {"Board_Slot", "leads outside the folder"},
    };
    for (const Case& c : cases) {
        // Clearing the record and building a new book for each case keeps an earlier refusal from
        // satisfying a later check.
        Log::ClearRecord();
        ArtBook book{art};
        const std::optional<std::string> svg = book.Svg(c.picture);
        if (*c.logged == '\0') {
            EXPECT_EQ(svg.value_or(""), "<svg>#000</svg>") << c.picture;
            continue;
        }
        EXPECT_FALSE(svg.has_value()) << c.picture;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.logged)) << c.picture;
        // The log may report the refusal but must not quote the contents of the outside file.
        EXPECT_FALSE(Log::Contains(LogLevel::Error, "secret</svg>")) << c.picture;
    }
    {
        // The inner block closes the stream, so the full size is on disk before the next book
        // opens the palette.
        std::ofstream palette(art / "palette.json", std::ios::trunc);
        palette << R"({"common": {"INK": "#000"}})";
        // Writing one byte at offset kMaxFileBytes makes the file exactly one byte too long:
        // 1048577 against a cap of 1048576. The valid JSON at the start shows that the size causes
        // the refusal, not the first bytes.
        palette.seekp(static_cast<std::streamoff>(ArtBook::kMaxFileBytes));
        palette << ' ';
    }
    Log::ClearRecord();
    ArtBook book{art};
    EXPECT_FALSE(book.Svg("Board_Floor").has_value());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "bytes, more than the 1048576"));
    fs::remove_all(base);
    Log::SetConsole(true);
}

#ifdef MERGEKEEP_HAVE_SDL

// Pixels are packed as RGBA with red in the high byte and alpha in the low one, so 0x7a9a6cff has
// alpha 0xff.
constexpr uint32_t Alpha(uint32_t pixel) {
    return pixel & 0xffu;
}

size_t Coverage(const std::vector<uint32_t>& rgba) {
    return static_cast<size_t>(
        std::count_if(rgba.begin(), rgba.end(), [](uint32_t p) { return Alpha(p) > 0; }));
}

// A failure is recorded here but does not stop the caller, which gets back a vector that may not
// hold size * size pixels. Callers must check it before indexing.
std::vector<uint32_t> Raster(const ArtBook& book, const std::string& name, int size) {
    std::vector<uint32_t> rgba;
    const std::optional<std::string> svg = book.Svg(name);
    EXPECT_TRUE(svg && SvgRasterizer::Rasterize(*svg, size, size, rgba)) << name;
    return rgba;
}

// Draws `src` (size x size) over the sheet at (x, y), blending by its alpha.
void Blit(std::vector<uint32_t>& sheet, int sheetWidth, const std::vector<uint32_t>& src, int size,
          int x, int y) {
    // Nothing is clipped, so the caller must place the whole square inside the sheet.
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const uint32_t s = src[static_cast<size_t>(j * size + i)];
            uint32_t& d = sheet[static_cast<size_t>((y + j) * sheetWidth + x + i)];
            const uint32_t a = Alpha(s);
            // The sheet stays opaque whatever the source alpha. Shifts 8, 16 and 24 then blend
            // blue, green and red: source 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127)
            // / 255 = 150.
            uint32_t out = 0xffu;
            for (int shift = 8; shift <= 24; shift += 8) {
                const uint32_t sc = (s >> shift) & 0xffu;
                const uint32_t dc = (d >> shift) & 0xffu;
                out |= ((sc * a + dc * (255u - a)) / 255u) << shift;
            }
            d = out;
        }
    }
}

// Writes a contact sheet of the pictures whose names contain one of the comma-separated words
// of MERGEKEEP_ART_SHEET_NAMES (default: a sample of every family), in cells of
// MERGEKEEP_ART_SHEET_CELL pixels (default 128), on a checkered ground that shows transparency.
// A word "A+B" is one cell with B drawn over A, to review the two-part tower pictures.
void WriteSheet(const ArtBook& book, const std::vector<std::string>& names, const char* path) {
    const char* filter = std::getenv("MERGEKEEP_ART_SHEET_NAMES");
    const std::string words = filter != nullptr ? filter
                                                : "Tower_Attack_Nomal_0,Tower_Attack_Ice_03,"
                                                  "Tower_Defence_Guard_04,Tower_Support_Heal_06,"
                                                  "Tower_Base,Sprite_Frame,Enemy_";
    std::vector<std::vector<std::string>> chosen; // each cell: its layers, bottom first
    std::vector<std::string> plain;
    // When no comma is left, npos is clamped to the end of the text, and the following start = end
    // + 1 ends the loop. An empty text or a trailing comma yields an empty word.
    for (size_t start = 0; start <= words.size();) {
        const size_t end = std::min(words.find(',', start), words.size());
        const std::string word = words.substr(start, end - start);
        start = end + 1;
        if (word.find('+') == std::string::npos) {
            plain.push_back(word);
            continue;
        }
        std::vector<std::string> layers;
        for (size_t from = 0; from <= word.size();) {
            const size_t to = std::min(word.find('+', from), word.size());
            layers.push_back(word.substr(from, to - from));
            from = to + 1;
        }
        // Layered cells are added during parsing, before any name is matched, so they come first
        // on the sheet.
        chosen.push_back(layers);
    }
    for (const std::string& name : names) {
        for (const std::string& word : plain) {
            // An empty word would match every name, so it is skipped. The break below gives a name
            // only one cell even if several words match it.
            if (!word.empty() && name.find(word) != std::string::npos) {
                chosen.push_back({name});
                break;
            }
        }
    }
    const char* cellText = std::getenv("MERGEKEEP_ART_SHEET_CELL");
    // atoi gives 0 for text that is not a number, which the lower bound turns into 16. That bound
    // also keeps the division below away from zero.
    const int cell = cellText != nullptr ? std::max(16, std::atoi(cellText)) : 128;
    // The sheet is at most 1024 pixels wide unless a single cell is wider: 128-pixel cells give up
    // to 8 columns. The outer max keeps one column when nothing was chosen or a cell exceeds 1024.
    const int columns = std::max(1, std::min(static_cast<int>(chosen.size()), 1024 / cell));
    // Rounds up, so 20 cells in 8 columns take (20 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(chosen.size()) + columns - 1) / columns;
    const int width = columns * cell;
    const int height = std::max(1, rows) * cell;
    std::vector<uint32_t> sheet(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            sheet[static_cast<size_t>(y * width + x)] = dark ? 0x7a9a6cffu : 0x8aab7bffu;
        }
    }
    for (size_t k = 0; k < chosen.size(); ++k) {
        for (const std::string& layer : chosen[k]) {
            const std::vector<uint32_t> picture = Raster(book, layer, cell);
            if (!picture.empty()) {
                // Cells fill row by row: with 8 columns of 128 pixels, cell 10 lands in column 2
                // of row 1, at (256, 128).
                Blit(sheet, width, picture, cell, static_cast<int>(k) % columns * cell,
                     static_cast<int>(k) / columns * cell);
            }
        }
    }
    EXPECT_TRUE(SvgRasterizer::SavePng(path, width, height, sheet)) << path;
}

TEST_F(ArtBookTest, EveryPictureDrawsSomething) {
    constexpr int kSize = 64;
    for (const std::string& name : names) {
        const std::vector<uint32_t> rgba = Raster(book, name, kSize);
        if (rgba.size() != static_cast<size_t>(kSize * kSize)) {
            continue; // Raster() reported it
        }
        // A picture whose parts failed to draw would be blank or nearly so.
        EXPECT_GT(Coverage(rgba), rgba.size() / 50) << name << " is (nearly) blank";
    }
    if (const char* sheet = std::getenv("MERGEKEEP_ART_SHEET")) {
        WriteSheet(book, names, sheet);
    }
}

TEST_F(ArtBookTest, TowerTypesDifferByShapeAndLevelsDiffer) {
    // Colour-blind players tell types apart by outline: compare coverage masks pairwise.
    constexpr int kSize = 96;
    const std::vector<std::string> parts = {"Nomal",  "Ice",  "Poison", "Bow",    "Guard",
                                            "dagger", "Bomb", "Atk",    "Speed",  "Heal",
                                            "10",     "11",   "Attack", "Shield", "Bottom"};
    std::vector<std::vector<uint32_t>> masks;
    for (const std::string& part : parts) {
        // Only the part changes between these names, so class and level cannot account for a
        // difference in outline.
        masks.push_back(Raster(book, "Tower_Attack_" + part + "_00", kSize));
    }
    for (size_t a = 0; a < masks.size(); ++a) {
        for (size_t b = a + 1; b < masks.size(); ++b) {
            size_t differ = 0;
            // Bounded by both sizes because a picture that failed to draw may have left a shorter
            // or empty mask.
            for (size_t k = 0; k < masks[a].size() && k < masks[b].size(); ++k) {
                // Counts a pixel when exactly one of the two pictures is at least about half
                // opaque there, so colour and faint edges do not matter. Of 9216 pixels, more than
                // 368 must differ.
                differ += (Alpha(masks[a][k]) > 127) != (Alpha(masks[b][k]) > 127);
            }
            EXPECT_GT(differ, masks[a].size() / 25) << parts[a] << " and " << parts[b];
        }
    }
    // Every level of a tower looks different from the one before it.
    for (const std::string family :
         {"Tower_Defence_Bow_0", "Tower_Support_Bottom_0", "Tower_Base_0"}) {
        // The family text already ends in the first digit of the level, so adding one digit gives
        // names such as Tower_Base_05. Bases have levels 00 to 05, the other two families 00 to
        // 09.
        const int levels = family == "Tower_Base_0" ? 6 : 10;
        for (int level = 1; level < levels; ++level) {
            const auto before = Raster(book, family + std::to_string(level - 1), kSize);
            const auto after = Raster(book, family + std::to_string(level), kSize);
            EXPECT_NE(before, after) << family << level;
        }
    }
}

TEST(SvgRasterizerTest, FitsPictureAndRejectsBadInput) {
    // A 2:1 picture in a square keeps its aspect: the top and bottom quarters stay clear.
    const std::string wide = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" "
                             "viewBox=\"0 0 20 10\"><rect width=\"20\" height=\"10\" "
                             "fill=\"#ff8000\"/></svg>";
    std::vector<uint32_t> rgba;
    ASSERT_TRUE(SvgRasterizer::Rasterize(wide, 40, 40, rgba));
    ASSERT_EQ(rgba.size(), 1600u);
    // The index is row * 40 + column. The picture is scaled by 2 to 40 by 20 and sits in rows 10
    // to 29, so row 20 is painted while rows 2 and 37 stay transparent.
    EXPECT_EQ(rgba[20 * 40 + 20], 0xff8000ffu); // centre: R, G, B, A from the high byte down
    EXPECT_EQ(rgba[2 * 40 + 20], 0u);
    EXPECT_EQ(rgba[37 * 40 + 20], 0u);
    EXPECT_FALSE(SvgRasterizer::Rasterize("not a picture", 8, 8, rgba));
    // The buffer still held the 1600 pixels of the earlier call, so a failed call must empty it
    // and not leave an old picture behind.
    EXPECT_TRUE(rgba.empty());
    EXPECT_FALSE(SvgRasterizer::Rasterize(wide, 0, 8, rgba));
    const auto file = std::filesystem::temp_directory_path() / "mk_svg_rasterizer_test.png";
    EXPECT_TRUE(SvgRasterizer::SavePng(file, 40, 40, std::vector<uint32_t>(1600, 0xff8000ffu)));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
    // 40 * 41 needs 1640 pixels and only 1600 are given, so the size mismatch must be refused.
    EXPECT_FALSE(SvgRasterizer::SavePng(file, 40, 41, std::vector<uint32_t>(1600, 0u)));
}

#endif

} // namespace
} // namespace mk
