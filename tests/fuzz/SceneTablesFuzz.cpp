// The scene tables reader on any text: it never throws or crashes, and tables it accepts have
// every entry the data object indexes.

#include "FuzzCheck.h"

#include "data/SceneDataTables.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const mk::SceneDataResult result = mk::SceneDataTables::Read(text);
    if (!result.Ok()) {
        MK_FUZZ_CHECK(result.error.rfind("SceneData: ", 0) == 0);
        return 0;
    }
    const mk::SceneDataTables& t = result.tables;
    const auto chapters = static_cast<std::size_t>(mk::SceneDataTables::kChapterCount);
    MK_FUZZ_CHECK(t.StageCount.size() == chapters);
    MK_FUZZ_CHECK(t.cameraMaxSize.size() == chapters);
    MK_FUZZ_CHECK(t.mapSize.size() == chapters);
    MK_FUZZ_CHECK(!t.needTowerCount.empty());
    MK_FUZZ_CHECK(t.towerBottomName.size() == static_cast<std::size_t>(mk::kTowerClassCount));
    for (int stages : t.StageCount) {
        MK_FUZZ_CHECK(stages >= 1);
    }
    MK_FUZZ_CHECK(t.baseTowerData.hp > 0);
    return 0;
}
