// The board reader on any text: it never crashes, every fault is told in text fit for the
// screen and the scene dump (valid UTF-8, no control bytes), and every board it accepts is a
// rectangle with spawn points, a home that is the target, a camera place per candidate, and
// every named cell inside the board.
// fuzz-sources: src/battle/BoardText.cpp

#include "FuzzCheck.h"

#include "battle/BoardText.h"
#include "platform/core/ShownText.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

bool Inside(const mk::BoardText& b, mk::GridCell c) {
    const mk::GridCell lo = b.BottomLeft();
    const mk::GridCell hi = b.TopRight();
    return c.x >= lo.x && c.x <= hi.x && c.y >= lo.y && c.y <= hi.y;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mk::Loaded<mk::BoardText> result = mk::BoardText::Read(text, "boards/Chapter_1");
    if (!result.Ok()) {
        MK_FUZZ_CHECK(result.error.rfind("boards/Chapter_1: ", 0) == 0);
        MK_FUZZ_CHECK(mk::ShownText::Of(result.error, std::numeric_limits<size_t>::max()) ==
                      result.error);
        return 0;
    }
    const mk::BoardText& b = result.value;
    MK_FUZZ_CHECK(b.width > 0 && b.height == static_cast<int>(b.rows.size()));
    for (const std::string& row : b.rows)
        MK_FUZZ_CHECK(static_cast<int>(row.size()) == b.width);
    MK_FUZZ_CHECK(!b.spawns.empty() && b.spawns.size() <= 10);
    MK_FUZZ_CHECK(!b.homes.empty() && b.homes.front() == b.target);
    MK_FUZZ_CHECK(b.homeCamPos.size() == b.homes.size());
    for (mk::GridCell c : b.spawns)
        MK_FUZZ_CHECK(Inside(b, c) && b.At(c) == mk::BoardText::Cell::Spawn);
    for (mk::GridCell c : b.homes)
        MK_FUZZ_CHECK(Inside(b, c) && b.At(c) == mk::BoardText::Cell::Home);
    return 0;
}
