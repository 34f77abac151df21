// The tower table reader on any text: it never crashes, its faults are told in text fit for the
// screen, and what it accepts keeps its rules.

#include "FuzzCheck.h"

#include "data/TowerTableReader.h"
#include "platform/core/ShownText.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mk::TowerTableResult result = mk::TowerTableReader::ReadText(text);
    if (!result.Ok()) {
        MK_FUZZ_CHECK(result.rows.empty());
        MK_FUZZ_CHECK(result.error.rfind("TowerData: ", 0) == 0);
        // Fit for the loading screen and the scene dump: valid UTF-8, no control bytes.
        MK_FUZZ_CHECK(mk::ShownText::Of(result.error, std::numeric_limits<size_t>::max()) ==
                      result.error);
        return 0;
    }
    MK_FUZZ_CHECK(!result.rows.empty());
    for (std::size_t k = 0; k < result.rows.size(); ++k) {
        const mk::TowerData& row = result.rows[k];
        MK_FUZZ_CHECK(row.number == static_cast<int>(k));
        MK_FUZZ_CHECK(static_cast<int>(row.towerType) == row.number);
        MK_FUZZ_CHECK(static_cast<int>(row.towerClass) >= 0 &&
                      static_cast<int>(row.towerClass) < mk::kTowerClassCount);
        MK_FUZZ_CHECK(static_cast<int>(row.towerGrade) >= 0 &&
                      static_cast<int>(row.towerGrade) < mk::kTowerGradeCount);
    }
    return 0;
}
