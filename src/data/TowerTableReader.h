#pragma once

#include "data/TowerData.h"
#include "platform/core/Loaded.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// What reading the tower table gives: every row, or an error (naming the resource, the row
// and the fault) and no rows at all.
struct TowerTableResult : LoadStatus {
    std::vector<TowerData> rows; // in row order; empty when error is set
};

// Reads the tower table text: one row per line, fields separated by commas, in the order
// number, towerClass, cost, hp, power, speed, range, towerGrade; fields after the eighth are
// ignored and surrounding white space in a field (a carriage return too) does no harm.
// number, cost, hp, power, speed and range are lenient (a field that does not read gives 0);
// towerClass and towerGrade must be integers naming one of their values. towerType is set to
// number. An empty last line (the table ends with a line feed) is skipped; any other malformed
// row fails the whole read, so the game never starts on half a table. Row k (line k + 1) must
// have number k: positions and numbers index the same stored lists, so a row whose number
// differs from its position is malformed. Error messages name the line and the tower number.
class TowerTableReader {
public:
    static constexpr std::string_view kResourcePath = "TowerData";

    // `text` is what the resource loader gave: nothing means there is no such resource.
    static TowerTableResult Read(const std::optional<std::string>& text,
                                 std::string_view resource = kResourcePath);
    // As Read, with the loader's own error (a refused or missing text) passed on as it is.
    static TowerTableResult Read(const Loaded<std::string>& text,
                                 std::string_view resource = kResourcePath);
    static TowerTableResult ReadText(std::string_view text,
                                     std::string_view resource = kResourcePath);
};

} // namespace mk
